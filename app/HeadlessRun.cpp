#include "app/HeadlessRun.h"

#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"

std::optional<RunSummary> RunHeadless(const RunOptions& options, std::string& error) {
    engine::WorldConfig config;
    config.seed = options.seed;
    config.preferencesFile = options.preferences;
    engine::World world(config);
    headless::InputScript script;
    if (!PrepareRun(world, options, script, error)) return std::nullopt;

    StartScene(world, options.scene);
    RunSummary summary;
    FixedFrames host(options.dt);
    RunEnd end;
    end.frames = options.frames;
    end.atOutcome = !options.runToFrames;
    RunFrames(world, options, end, script, host, summary);
    return summary;
}
