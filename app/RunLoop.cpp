#include "app/RunLoop.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>

#include "app/Autoplay.h"
#include "app/MenuAutoplay.h"
#include "app/Recording.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/WallClock.h"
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

std::int64_t RunFrames(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary,
                       LocalServices* services) {
    Autoplay autoplay;
    MenuAutoplay menus;
    bool autoplaying = options.autoplay;
    script.onAutoplay = [&autoplaying](engine::World&) { autoplaying = true; };
    // A run that starts in the menus goes on through every battle it reaches.
    const bool throughMenus = MenuAutoplay::IsMenuScene(options.scene);
    std::int64_t frame = 0;
    // Looking past the end has its own clock (and a cap in frames, in case game time stands still);
    // the frame limit ends the run in any case.
    double decidedAt = 0;
    std::int64_t pastEndCap = RunEnd::kNoLimit;
    // Playing again: real seconds played since the battle was decided (negative: not decided yet).
    double sinceDecided = -1;
    if (end.again) summary.battles = 0;
    using Steady = std::chrono::steady_clock;
    const Steady::time_point started = Steady::now();
    Steady::time_point nextProgress = started + Seconds(end.progressEvery);
    auto more = [&] {
        if (frame >= end.frames || frame >= pastEndCap) return false;
        if (RunStopRequested()) {
            summary.stopped = "signal";
            return false;
        }
        // The clock is read every 256 frames: a headless frame takes microseconds.
        if ((end.realSeconds > 0 || end.progressEvery > 0) && frame % 256 == 0) {
            const Steady::time_point now = Steady::now();
            if (end.realSeconds > 0 && now - started >= Seconds(end.realSeconds)) {
                summary.stopped = "time";
                return false;
            }
            if (end.progressEvery > 0 && now >= nextProgress) {
                nextProgress = now + Seconds(end.progressEvery);
                std::cerr << "vexmoor: progress frame " << frame << " battles "
                          << std::max(summary.battles, 0) << " scene " << world.Scenes().ActiveSceneName()
                          << "\n";
            }
        }
        return true;
    };
    while (more() && host.BeginFrame(world, frame)) {
        double dt = host.FrameTime(frame);
        script.Apply(frame, world);
        if (const auto recorded = script.FrameTime()) dt = *recorded;
        if (autoplaying) {
            if (throughMenus)
                menus.Step(world, dt);
            else
                autoplay.Step(world, dt);
        }
        if (services) services->Frame(world, dt);
        engine::WallClock::Game().Advance(dt);  // a pinned clock keeps pace with the run
        world.Frame(dt);
        script.AfterFrame(world);
        if (frame == 0) engine::StartupTimeline::Mark("first frame drawn");
        summary.bulletsMax = std::max(summary.bulletsMax, BulletsInPlay(world));
        const bool hostGoesOn = host.EndFrame(world, frame, dt);
        if (frame == 0) {
            engine::StartupTimeline::Mark("first frame shown");
            engine::StartupTimeline::Print(world.Scenes().ActiveSceneName());
        }
        ++frame;
        if (!hostGoesOn) break;
        if (end.again) {
            if (sinceDecided < 0 && Outcome(world) != "running") {
                sinceDecided = 0;
                ++summary.battles;
            } else if (sinceDecided >= 0 && (sinceDecided += dt) >= RunEnd::kAgainAfter) {
                sinceDecided = -1;
                StartScene(world, options.scene);
                autoplay = Autoplay();  // what it followed went with the scene
            }
        } else if (end.pastEnd > 0) {
            if (summary.decided.empty() && Outcome(world) != "running") {
                summary.decided = Outcome(world);
                decidedAt = world.Time().GameTime();
                // The options bound pastEnd (and so this product) well inside 64 bits.
                pastEndCap = frame + std::int64_t(end.pastEnd * 600);
            }
            if (!summary.decided.empty() && world.Time().GameTime() >= decidedAt + end.pastEnd) break;
        } else if (end.atOutcome && !throughMenus && Outcome(world) != "running") {
            break;
        }
    }
    // The scene the run ended in (a run through the menus moves on).
    summary.scene =
        world.Scenes().ActiveSceneName().empty() ? options.scene : world.Scenes().ActiveSceneName();
    summary.seed = options.seed;
    for (const headless::PressResult& p : script.Presses()) {
        JsonObject press;
        press.Add("frame", p.frame).Add("press", p.target);
        if (p.reached.empty())
            press.AddNull("reached");
        else
            press.Add("reached", p.reached);
        if (p.refused) press.Add("refused", true);
        summary.presses += (summary.presses.empty() ? "" : ",") + press.Text();
    }
    Summarise(world, frame, summary);
    return frame;
}
