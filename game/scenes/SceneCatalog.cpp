#include "game/scenes/SceneCatalog.h"

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/BattleScene.h"

namespace {
// A battle scene from its level file, with the tunables of content/ on its templates.
void BuildBattle(engine::World& world, int scenesValue) {
    BuildBattleScene(world, BattleSetup{scenesValue});
    ContentCatalog::ApplyTo(world);
}
}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    // `scenesValue` is the level number; the endless mode comes after the last level.
    for (int level = 1; level <= Scenes::kLevelCount; ++level)
        scenes.Register(Scenes::Level(level), [level](engine::World& world) { BuildBattle(world, level); });
    scenes.Register(std::string(Scenes::Endless),
                    [](engine::World& world) { BuildBattle(world, Scenes::kLevelCount + 1); });
}

std::string DefaultScene() {
    return Scenes::Level(1);
}

void StartScene(engine::World& world, std::string_view scene) {
    world.Scenes().LoadScene(scene);
    world.Frame(0.0);
    if (TrackingSceneController* t = TrackingSceneController::Instance()) {
        if (scene == Scenes::Endless)
            t->gameState = GameState::EndlessScene;
        else if (scene.starts_with(Scenes::LevelPrefix))
            t->gameState = GameState::AdventureScene;
    }
}
