#include "game/scenes/SceneCatalog.h"

#include <charconv>

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LevelMapScene.h"
#include "game/scenes/LoadingScene.h"

namespace {
// A battle scene as a run plays it: its level, then the tunables on its templates.
engine::SceneManager::Builder Battle(int scenesValue) {
    return [scenesValue](engine::World& world) {
        BuildBattleFromContent(world, scenesValue);
        ContentCatalog::ApplyTo(world);
    };
}

std::vector<SceneEntry> MakeTable() {
    std::vector<SceneEntry> table;
    table.push_back({std::string(Scenes::Main), {}, BuildHomeScene});
    // The home screen's start button spells the map with a lower-case l, every other load with an
    // upper-case one: both names lead to the same scene.
    table.push_back(
        {std::string(Scenes::MapLevel), {std::string(Scenes::MapLevelLower)}, BuildLevelMapScene});
    // `scenesValue` is the level number; the endless mode comes after the last level.
    for (int level = 1; level <= Scenes::kLevelCount; ++level)
        table.push_back({Scenes::Level(level), {}, Battle(level)});
    table.push_back({std::string(Scenes::Endless), {}, Battle(Scenes::kLevelCount + 1)});
    table.push_back({std::string(Scenes::Loading), {}, BuildLoadingScene});
    return table;
}
}  // namespace

const std::vector<SceneEntry>& SceneTable() {
    static const std::vector<SceneEntry> table = MakeTable();
    return table;
}

void RegisterScenes(engine::SceneManager& scenes) {
    for (const SceneEntry& entry : SceneTable()) {
        scenes.Register(entry.name, entry.builder);
        for (const std::string& alias : entry.aliases) scenes.AddAlias(alias, entry.name);
    }
}

std::string DefaultScene() {
    // The game starts where a player's does: on the loading scene, then the home screen.
    return std::string(Scenes::Loading);
}

void StartScene(engine::World& world, std::string_view scene) {
    world.Scenes().LoadScene(scene);
    world.Frame(0.0);
    if (TrackingSceneController* t = TrackingSceneController::Instance()) {
        if (scene == Scenes::Endless)
            t->gameState = GameState::EndlessScene;
        else if (scene.starts_with(Scenes::LevelPrefix))
            t->gameState = GameState::AdventureScene;
        else if (world.Scenes().BuildIndexOf(scene) == world.Scenes().BuildIndexOf(Scenes::MapLevel))
            t->gameState = GameState::BeforeStart;
    }
    // A level entered by name is the level chosen, as the map would have stored it: the shop that a
    // replay opens offers this level again.
    if (scene.starts_with(Scenes::LevelPrefix)) {
        const std::string_view digits = scene.substr(Scenes::LevelPrefix.size());
        int number = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec == std::errc() && end == digits.data() + digits.size() && number >= 1 &&
            number <= Scenes::kLevelCount)
            world.Prefs().SetInt(Keys::Level, number - 1);
    }
}

BattleScene BuildBattleFromContent(engine::World& world, int scenesValue) {
    ContentErrors errors;
    const LevelData* level = ContentCatalog::Level(ContentCatalog::SceneOf(scenesValue), errors);
    for (const ContentError& e : errors) world.Log().Write(e.Text());
    return BuildBattleScene(world, BattleSetup{scenesValue, level});
}

void BuildBattleTemplates(engine::World& world) {
    BuildBattleScene(world, BattleSetup{1, nullptr});
}
