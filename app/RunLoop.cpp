#include "app/RunLoop.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Autoplay.h"
#include "app/MenuAutoplay.h"
#include "app/Recording.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/LocalServices.h"
#include "platform/headless/InputScript.h"

namespace {
// Bullets of both sides in play now: the one figure measured from outside the game.
int BulletsInPlay(engine::World& world) {
    int bullets = 0;
    for (const engine::Collider2D* c : world.Physics().Colliders()) {
        const int layer = c->Object().Layer();
        if (layer == Layers::PlayerBullets || layer == Layers::EnemyBullets) ++bullets;
    }
    return bullets;
}
}  // namespace

namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}
}  // namespace

void StopRunsOnSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool RunStopRequested() {
    return stopRequested != 0;
}

bool LoadInput(RunOptions& options, headless::InputScript& script, std::string& error) {
    if (options.input.empty()) return true;
    if (!script.Load(options.input, error)) return false;
    const headless::ScriptHeader& header = script.Header();
    if (options.verify) {
        if (header.version.empty()) {
            error = options.input + ": not a recording (no version line), nothing to verify";
            return false;
        }
        if (const std::string differs = CheckRecordedBuild(header); !differs.empty()) {
            error = options.input + ": " + differs;
            return false;
        }
    }
    if (!header.scene.empty()) options.scene = header.scene;
    if (header.seed) options.seed = *header.seed;
    if (header.frames) {  // the recorded game went on past the battle's end, and so does its replay
        if (!options.framesGiven || options.verify) options.frames = *header.frames;
        options.runToFrames = true;
    }
    return true;
}

bool PrepareRun(engine::World& world, const RunOptions& options, std::string& error) {
    if (options.now.empty() && options.systemClock) {
        engine::WallClock::Game().UseSystemTime();
    } else if (options.now.empty()) {
        engine::WallClock::Game().Pin(*engine::ParseIsoInstant(kHeadlessNow));
    } else if (const auto now = engine::ParseIsoInstant(options.now)) {
        engine::WallClock::Game().Pin(*now);
    } else {
        error = "--now: not an ISO 8601 instant with an offset: " + options.now;
        return false;
    }
    RegisterScenes(world.Scenes());
    if (world.Scenes().BuildIndexOf(options.scene) < 0) {
        error = "no scene named \"" + options.scene + "\" (see --list-scenes)";
        return false;
    }
    ContentErrors contentErrors;  // a bad level file is an error of the run, not a battle without turns
    ContentCatalog::Level(options.scene, contentErrors);
    if (!contentErrors.empty()) {
        for (const ContentError& e : contentErrors) error += (error.empty() ? "" : "\n") + e.Text();
        return false;
    }
    return true;
}

// The locals of one run of frames, kept between the page's frames.
struct FrameSteps::State {
    State(engine::World& w, const RunOptions& o, const RunEnd& e, headless::InputScript& sc, FrameHost& h,
          RunSummary& su, LocalServices* se)
        : world(w), options(o), end(e), script(sc), host(h), summary(su), services(se) {}
    engine::World& world;
    const RunOptions& options;
    const RunEnd& end;
    headless::InputScript& script;
    FrameHost& host;
    RunSummary& summary;
    LocalServices* services;
    Autoplay autoplay;
    MenuAutoplay menus;
    bool autoplaying = false;
    // A run that starts in the menus goes on through every battle it reaches.
    bool throughMenus = false;
    std::int64_t frame = 0;
    // Looking past the end has its own clock (and a cap in frames, in case game time stands still);
    // the frame limit ends the run in any case.
    double decidedAt = 0;
    std::int64_t pastEndCap = RunEnd::kNoLimit;
    // Playing again: real seconds played since the battle was decided (negative: not decided yet).
    double sinceDecided = -1;
    std::chrono::steady_clock::time_point started, nextProgress;
    bool over = false;
    // With VEXMOOR_EVENTS set, what a test driving a real window waits on, instead of guessing with
    // sleeps, is said on standard error, each line ending "at frame N": each scene a frame ends in,
    // once, as it changes; the pointer going down and up as the game sees it; the button a tap
    // clicked; and a tick every kTickFrames frames, to wait a while of the game's own time.
    static constexpr std::int64_t kTickFrames = 30;
    bool sayScenes = std::getenv("VEXMOOR_EVENTS") != nullptr;
    std::string sceneSaid;
    std::uint64_t clicksSaid = 0;
};

FrameSteps::FrameSteps(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary,
                       LocalServices* services)
    : s_(std::make_unique<State>(world, options, end, script, host, summary, services)) {
    State& s = *s_;
    s.autoplaying = options.autoplay;
    script.onAutoplay = [&s](engine::World&) { s.autoplaying = true; };
    s.throughMenus = MenuAutoplay::IsMenuScene(options.scene);
    if (end.again) summary.battles = 0;
    s.started = std::chrono::steady_clock::now();
    s.nextProgress = s.started + Seconds(end.progressEvery);
}

FrameSteps::~FrameSteps() {
    s_->script.onAutoplay = nullptr;
}

std::int64_t FrameSteps::Frames() const {
    return s_->frame;
}

void FrameSteps::SayEvents(engine::World& world) {
    State& s = *s_;
    const auto say = [&](const std::string& what) {
        std::cerr << "vexmoor: " << what << " at frame " << s.frame << std::endl;
    };
    if (world.Scenes().ActiveSceneName() != s.sceneSaid) {
        s.sceneSaid = world.Scenes().ActiveSceneName();
        say("scene " + s.sceneSaid);
    }
    // A click before the lift that made it: whoever sees the lift has the click to read.
    if (world.ClickCount() != s.clicksSaid) {
        s.clicksSaid = world.ClickCount();
        say("click " + world.LastClicked());
    }
    const engine::InputState& input = world.Input();
    if (input.PointerWentDown()) say("pointer down");
    if (input.PointerWentUp()) say("pointer up");
    if (s.frame % State::kTickFrames == 0) say("tick");
}

bool FrameSteps::More() {
    State& s = *s_;
    if (s.frame >= s.end.frames || s.frame >= s.pastEndCap) return false;
    if (RunStopRequested()) {
        s.summary.stopped = "signal";
        return false;
    }
    // The clock is read every 256 frames: a headless frame takes microseconds.
    if ((s.end.realSeconds > 0 || s.end.progressEvery > 0) && s.frame % 256 == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (s.end.realSeconds > 0 && now - s.started >= Seconds(s.end.realSeconds)) {
            s.summary.stopped = "time";
            return false;
        }
        if (s.end.progressEvery > 0 && now >= s.nextProgress) {
            s.nextProgress = now + Seconds(s.end.progressEvery);
            std::cerr << "vexmoor: progress frame " << s.frame << " battles "
                      << std::max(s.summary.battles, 0) << " scene " << s.world.Scenes().ActiveSceneName()
                      << "\n";
        }
    }
    return true;
}

bool FrameSteps::Step() {
    State& s = *s_;
    if (s.over) return false;
    if (!More() || !s.host.BeginFrame(s.world, s.frame)) return Stop();
    engine::World& world = s.world;
    double dt = s.host.FrameTime(s.frame);
    s.script.Apply(s.frame, world);
    if (const auto recorded = s.script.FrameTime()) dt = *recorded;
    if (s.autoplaying) {
        if (s.throughMenus)
            s.menus.Step(world, dt);
        else
            s.autoplay.Step(world, dt);
    }
    if (s.services) s.services->Frame(world, dt);
    engine::WallClock::Game().Advance(dt);  // a pinned clock keeps pace with the run
    world.Frame(dt);
    s.script.AfterFrame(world);
    if (s.frame == 0) engine::StartupTimeline::Mark("first frame drawn");
    s.summary.bulletsMax = std::max(s.summary.bulletsMax, BulletsInPlay(world));
    if (s.sayScenes) SayEvents(world);
    const bool hostGoesOn = s.host.EndFrame(world, s.frame, dt);
    if (s.frame == 0) {
        engine::StartupTimeline::Mark("first frame shown");
        engine::StartupTimeline::Print(world.Scenes().ActiveSceneName());
    }
    ++s.frame;
    if (!hostGoesOn) return Stop();
    const RunEnd& end = s.end;
    if (end.again) {
        if (s.sinceDecided < 0 && Outcome(world) != "running") {
            s.sinceDecided = 0;
            ++s.summary.battles;
        } else if (s.sinceDecided >= 0 && (s.sinceDecided += dt) >= RunEnd::kAgainAfter) {
            s.sinceDecided = -1;
            StartScene(world, s.options.scene);
            s.autoplay = Autoplay();  // what it followed went with the scene
        }
    } else if (end.pastEnd > 0) {
        if (s.summary.decided.empty() && Outcome(world) != "running") {
            s.summary.decided = Outcome(world);
            s.decidedAt = world.Time().GameTime();
            // The options bound pastEnd (and so this product) well inside 64 bits.
            s.pastEndCap = s.frame + std::int64_t(end.pastEnd * 600);
        }
        if (!s.summary.decided.empty() && world.Time().GameTime() >= s.decidedAt + end.pastEnd) return Stop();
    } else if (end.atOutcome && !s.throughMenus && Outcome(world) != "running") {
        return Stop();
    }
    return true;
}

bool FrameSteps::Stop() {
    State& s = *s_;
    if (s.over) return false;
    s.over = true;
    // The scene the run ended in (a run through the menus moves on).
    s.summary.scene =
        s.world.Scenes().ActiveSceneName().empty() ? s.options.scene : s.world.Scenes().ActiveSceneName();
    s.summary.seed = s.options.seed;
    for (const headless::PressResult& p : s.script.Presses()) {
        JsonObject press;
        press.Add("frame", p.frame).Add("press", p.target);
        if (p.reached.empty())
            press.AddNull("reached");
        else
            press.Add("reached", p.reached);
        if (p.refused) press.Add("refused", true);
        s.summary.presses += (s.summary.presses.empty() ? "" : ",") + press.Text();
    }
    Summarise(s.world, s.frame, s.summary);
    return false;
}

std::int64_t RunFrames(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary,
                       LocalServices* services) {
    FrameSteps steps(world, options, end, script, host, summary, services);
    while (steps.Step()) {
    }
    return steps.Frames();
}
