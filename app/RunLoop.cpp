#include "app/RunLoop.h"

#include <algorithm>

#include "app/Autoplay.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/SceneCatalog.h"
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

bool PrepareRun(engine::World& world, const RunOptions& options, headless::InputScript& script,
                std::string& error) {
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
    return options.input.empty() || script.Load(options.input, error);
}

std::int64_t RunFrames(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary) {
    Autoplay autoplay;
    std::int64_t frame = 0;
    while (frame < end.frames && host.BeginFrame(world, frame)) {
        const double dt = host.FrameTime(frame);
        script.Apply(frame, world);
        if (options.autoplay) autoplay.Step(world, dt);
        world.Frame(dt);
        summary.bulletsMax = std::max(summary.bulletsMax, BulletsInPlay(world));
        const bool hostGoesOn = host.EndFrame(world, frame, dt);
        ++frame;
        if (!hostGoesOn || (end.atOutcome && Outcome(world) != "running")) break;
    }
    summary.scene = options.scene;
    summary.seed = options.seed;
    Summarise(world, frame, summary);
    return frame;
}
