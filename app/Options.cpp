/*
 * Turns the command line into an AppOptions. ParseOptions builds a CLI11 app, DefineOptions ties
 * each option to a field of the caller's struct, and the validators look at the raw text before
 * CLI11 converts it, so a bad value is refused before it reaches its field. Options left out keep
 * the values their fields already had. Whether a size, a frame count or full screen was asked for
 * at all is read from the app once parsing has succeeded.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/WallClock.h"
#include "engine/time/Clock.h"
#include "platform/headless/InputScript.h"

namespace {
// Plain refusals, one line each, naming the option: a run must not hang on a frame time, wrap a
// seed or print a bound with hundreds of digits.
constexpr std::int64_t kMaxFrames = headless::kMaxFrames;

bool AllDigits(const std::string& s) {
    // The empty check is needed because all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A finite number of seconds from `min` (above it when `aboveMin`) to `max`: NaN, infinities and
// numbers past the ends are refused, so that no later conversion to frames can overflow.
CLI::Validator SecondsIn(double min, bool aboveMin, double max) {
    // Writes a bound without trailing zeros: 3600 becomes "3600.000000", then "3600.", then
    // "3600". The erase stops at the decimal point, so zeros of the whole part stay.
    auto text = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    const std::string range =
        (aboveMin ? "above " : "from ") + text(min) + (aboveMin ? " and at most " : " to ") + text(max);
    // Captures by copy, since the validator outlives this call. An empty string returned means the
    // value is accepted.
    return CLI::Validator(
        [=](std::string& s) -> std::string {
            double v = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // from_chars stops at the first character it cannot use, so the end check refuses
            // "1.5s". It also reads "nan" and "inf" as numbers, and NaN would pass both range
            // comparisons, hence isfinite.
            if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < min ||
                (aboveMin && v == min) || v > max)
                return "must be a number of seconds " + range + ", not \"" + s + "\"";
            return {};
        },
        "SECONDS " + range);
}

const CLI::Validator kFrameTime =
    SecondsIn(engine::Clock::kMinFrameTime, false, engine::Clock::kMaxFrameTime);

// A whole number in decimal digits from 0 to `max` (a sign, a fraction or an exponent is refused).
CLI::Validator WholeNumber(std::uint64_t max, std::string description) {
    return CLI::Validator(
        [max](std::string& s) -> std::string {
            std::uint64_t v = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // A number too large for 64 bits comes back as an error in ec instead of wrapping:
            // 18446744073709551616 is refused, not taken as 0.
            if (!AllDigits(s) || ec != std::errc{} || end != s.data() + s.size() || v > max)
                return "must be a whole number from 0 to " + std::to_string(max) + ", not \"" + s + "\"";
            return {};
        },
        std::move(description));
}

const CLI::Validator kSeed = WholeNumber(UINT64_MAX, "0 to 2^64-1");
// The help text spells the bound out by hand while the check uses kMaxFrames, so the two must be
// changed together.
const CLI::Validator kFrames = WholeNumber(kMaxFrames, "0 to 100000000");

const CLI::Validator kFile(
    [](std::string& s) -> std::string {
        std::error_code ec;
        // Only a folder is refused. A path that does not exist passes, because --record and
        // --screenshot name files still to be written; with ec, a failed lookup counts as no
        // folder instead of throwing.
        if (std::filesystem::is_directory(s, ec)) return "\"" + s + "\" is a folder, not a file";
        return {};
    },
    "FILE");

// One line an option: name, where it goes, what it means (and its check, if any).
void DefineOptions(CLI::App& app, AppOptions& o) {
    // CLI11 keeps references to these fields and fills them while parsing, so `o` must outlive the
    // parse.
    RunOptions& run = o.run;
    WindowOptions& window = o.window;
    app.add_flag("--headless", o.headless,
                 "Run without a window, as fast as possible, and print a JSON summary");
    app.add_option("--scene", run.scene, "Scene to start in (see --list-scenes)");
    app.add_option("--seed", run.seed, "Seed of the random numbers")->check(kSeed);
    app.add_option("--dt", run.dt, "Fixed seconds per frame in headless runs")->check(kFrameTime);
    app.add_option("--frames", run.frames, "Frames to run at most")->check(kFrames);
    app.add_option("--input", run.input,
                   "Input script: one event a line, FRAME then: down|move|up [X Y] (world units), back, "
                   "press BUTTON-NAME, key down|up KEY (left right up down w a s d p space tab enter "
                   "shift), pad down|up BUTTON (a b x y start back dpad-up dpad-down dpad-left dpad-right "
                   "lb rb), pad stick X Y (-1..1, y down), pad reset, autoplay")
        ->check(kFile);
    app.add_option("--prefs", run.preferences, "Preference file for a headless run (default: in memory)")
        ->check(kFile);
    app.add_flag("--run-to-frames", run.runToFrames, "Keep running after the battle ends");
    // The upper bound also keeps the frame cap in FrameSteps::Step small: 3600 seconds times 600
    // is 2160000 frames.
    app.add_option("--past-end", run.pastEnd,
                   "Headless: go on SECONDS of game time after the outcome (within --frames), then report "
                   "it and the enemies left")
        ->check(SecondsIn(0, false, 3600));
    app.add_flag("--again", run.again, "Headless: start the scene again each time its battle is decided");
    // Zero is refused because FrameSteps::More heeds a real-time limit only when it is above 0.
    // The longest run is a week, 604800 seconds.
    app.add_option("--seconds", run.seconds,
                   "Headless: stop after SECONDS of real time, as at the end (save, summary); with it "
                   "--frames bounds the run only when given")
        ->check(SecondsIn(0, true, 7 * 24 * 3600));
    app.add_option("--progress", run.progress,
                   "Headless: a progress line on stderr every SECONDS of real time")
        ->check(SecondsIn(0, true, 3600));
    app.add_flag("--autoplay", run.autoplay, "Let the autoplay drag the ship");
    app.add_option("--record", run.record, "Window: write the game played to FILE, to replay with --input")
        ->check(kFile);
    app.add_flag("--verify", run.verify,
                 "Replaying a recording: fail unless this build made it and the replay reaches its state");
    app.add_option(
           "--now", run.now,
           std::string(
               "Start the wall clock at INSTANT (2026-12-24T22:00:00+01:00, ...Z); headless runs start at ") +
               kHeadlessNow + " without it, the window reads the system clock")
        ->check([](const std::string& s) {
            // Only checks that the text parses; the field keeps the text, and PrepareRun parses it
            // again to pin the clock.
            return engine::ParseIsoInstant(s) ? std::string() : "not an ISO 8601 instant with an offset";
        });
    app.add_flag("--list-scenes", o.listScenes, "Print the scene names in build order");
    app.add_option("--content", o.contentDir,
                   "Folder of the level and tunable files (default: the source tree's)");
    app.add_flag("--check-content", o.checkContent,
                 "Check every content file, print each problem, fail if any");
    app.add_option("--screenshot", window.screenshot,
                   "Write frame --frames as a PNG (with --headless: drawn off-screen, no display needed)")
        ->check(kFile);
    app.add_option("--width", window.width, "Window width in pixels (default: as the window was last left)")
        ->check(CLI::Range(90, 8192));
    app.add_option("--height", window.height, "Window height in pixels")->check(CLI::Range(160, 8192));
    app.add_flag("--fullscreen", window.fullscreen, "Start in full screen (F11 switches)");
    app.add_option("--ads", run.ads,
                   "Advertisements: fill (they load), fail (every load fails) or off (none)")
        ->check(CLI::IsMember({"fill", "fail", "off"}));
    app.add_option("--ad-delay", run.adDelay,
                   "Seconds from an advertisement's load to its outcome (default 1)")
        ->check(SecondsIn(0, false, 3600));
    app.add_option("--signin", run.signin, "Game-services sign-in: ok or fail")
        ->check(CLI::IsMember({"ok", "fail"}));
    app.add_option(
        "--data-dir", run.dataDir,
        "Persistent data folder: screenshots, leaderboards (headless default: a fresh temporary one)");
    app.add_flag("--dump-ui", run.dumpUi,
                 "Add every active label and button of the last frame to the summary");
    app.add_flag("--services-panel", run.servicesPanel,
                 "Show a panel of buttons that try each platform service (ads, leaderboards, share)");
}
}  // namespace

int ParseOptions(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"Vexmoor: a portrait vertical shooter"};
    DefineOptions(app, options);
    // A mistake is one line that names the option, not a paragraph.
    app.failure_message(
        [](const CLI::App*, const CLI::Error& e) { return "vexmoor: " + std::string(e.what()) + "\n"; });
    // CLI11 reports --help by throwing too. app.exit prints the help and returns 0, or prints the
    // one-line failure message and returns a nonzero code; neither is -1, which tells the caller
    // to go on.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // Counted after the parse, as a field holding its default looks the same whether or not the
    // option was typed. LoadInput needs the difference: without --verify, a --frames that was
    // given wins over the recording's own count.
    options.run.framesGiven = app.count("--frames") > 0;
    options.window.sizeGiven = app.count("--width") > 0 || app.count("--height") > 0;
    options.window.fullscreenGiven = app.count("--fullscreen") > 0;
    return -1;
}
