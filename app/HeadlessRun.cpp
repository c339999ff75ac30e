#include "app/HeadlessRun.h"

#include <atomic>
#include <random>

#include "app/Recording.h"
#include "app/WindowRun.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"

namespace {
// The preferences a recording started from, as a file of their own for the replay's world (the
// game may save into it); removed when the run ends.
class ReplayPrefs {
public:
    bool Make(const std::string& hex, std::string& error) {
        static std::atomic<unsigned> count{0};
        const std::string name = "vexmoor-replay-" + std::to_string(std::random_device{}()) + "-" +
                                 std::to_string(count++) + ".prefs";
        file_ = std::filesystem::temp_directory_path() / name;
        if (WritePrefsSnapshot(hex, file_)) return true;
        error = "the recording's prefs line is not hex or " + file_.string() + " cannot be written";
        return false;
    }
    const std::filesystem::path& File() const { return file_; }
    ~ReplayPrefs() {
        if (file_.empty()) return;
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        std::filesystem::remove(file_.string() + ".tmp", ec);
    }

private:
    std::filesystem::path file_;
};
}  // namespace

std::optional<RunSummary> RunHeadless(const RunOptions& given, std::string& error) {
    RunOptions options = given;
    headless::InputScript script;
    if (!LoadInput(options, script, error)) return std::nullopt;
    const headless::ScriptHeader& header = script.Header();
    ReplayPrefs prefs;
    if (!header.prefs.empty() && options.preferences.empty()) {
        if (!prefs.Make(header.prefs, error)) return std::nullopt;
        options.preferences = prefs.File().string();
    }

    engine::WorldConfig config;
    config.seed = options.seed;
    config.preferencesFile = options.preferences;
    engine::World world(config);
    if (!PrepareRun(world, options, error)) return std::nullopt;
    if (header.screenWidth > 0) world.Camera().SetScreenSize(header.screenWidth, header.screenHeight);
    script.onUnfocus = PauseForFocusLoss;

    StartScene(world, options.scene);
    RunSummary summary;
    FixedFrames host(options.dt);
    RunEnd end;
    end.frames = options.frames;
    end.atOutcome = !options.runToFrames;
    RunFrames(world, options, end, script, host, summary);
    if (!header.hash.empty()) {
        summary.recordedHash = header.hash;
        if (options.verify && header.hash != HashText(summary.stateHash))
            summary.failure = options.input + ": the replay reached state " + HashText(summary.stateHash) +
                              ", the recorded game reached " + header.hash;
    }
    return summary;
}
