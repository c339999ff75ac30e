#include "app/HeadlessRun.h"

#include "app/Autoplay.h"

#include <cstdio>
#include <sstream>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/StateHash.h"

namespace {
std::string Outcome(const GameManagerBehavior* gm) {
    if (!gm || !gm->gameOver) return "running";
    return gm->checkDefeat == 1 ? "defeat" : "victory";
}

GameManagerBehavior* Battle(engine::World& world) {
    engine::GameObject* o = world.Find(Objects::GameManager);
    return o ? o->GetComponent<GameManagerBehavior>() : nullptr;
}
}  // namespace

std::optional<RunSummary> RunHeadless(const RunOptions& options, std::string& error) {
    engine::WorldConfig config;
    config.seed = options.seed;
    config.preferencesFile = options.preferences;
    engine::World world(config);
    RegisterScenes(world.Scenes());
    if (world.Scenes().BuildIndexOf(options.scene) < 0) {
        error = "no scene named \"" + options.scene + "\" (see --list-scenes)";
        return std::nullopt;
    }
    ContentErrors contentErrors;  // a bad level file is an error of the run, not a battle without turns
    ContentCatalog::Level(options.scene, contentErrors);
    if (!contentErrors.empty()) {
        for (const ContentError& e : contentErrors) error += (error.empty() ? "" : "\n") + e.Text();
        return std::nullopt;
    }
    headless::InputScript script;
    if (!options.input.empty() && !script.Load(options.input, error)) return std::nullopt;

    StartScene(world, options.scene);
    RunSummary s;
    s.scene = options.scene;
    s.seed = options.seed;
    Autoplay autoplay;
    std::int64_t frame = 0;
    for (; frame < options.frames; ++frame) {
        script.Apply(frame, world);
        if (options.autoplay) autoplay.Step(world, options.dt);
        world.Frame(options.dt);
        if (!options.runToFrames && Outcome(Battle(world)) != "running") {
            ++frame;
            break;
        }
    }
    GameManagerBehavior* gm = Battle(world);
    s.frames = frame;
    s.gameTime = world.Time().GameTime();
    s.outcome = Outcome(gm);
    if (gm) {
        s.score = gm->Score();
        s.time = gm->TIME();
        s.wave = gm->Wave();
    }
    s.coinsEarn = GameManagerBehavior::CoinsEarn;
    s.gold = world.Prefs().GetInt(Keys::GOLD);
    s.stateHash = headless::StateHash(world);
    return s;
}

std::string ToJson(const RunSummary& s) {
    std::ostringstream out;
    char gameTime[32];
    std::snprintf(gameTime, sizeof gameTime, "%.4f", s.gameTime);
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(s.stateHash));
    out << "{\"scene\":\"" << s.scene << "\",\"seed\":" << s.seed << ",\"frames\":" << s.frames
        << ",\"gameTime\":" << gameTime << ",\"outcome\":\"" << s.outcome << "\",\"score\":" << s.score
        << ",\"time\":" << s.time << ",\"wave\":" << s.wave << ",\"coinsEarn\":" << s.coinsEarn
        << ",\"gold\":" << s.gold << ",\"stateHash\":\"" << hash << "\"}";
    return out.str();
}
