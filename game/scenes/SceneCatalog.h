#pragma once
// Every scene of the build, in build order, and how a run starts in one of them.
//
// Build order: the home screen "Main" (build index 0, where the loading scene leads), the level map
// "Map_Level" (also reached as "Map_level"), the battles "Level1" … "Level23", "Endless", and the
// loading scene "Loading", where the game starts.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {
class World;
}  // namespace engine
struct BattleScene;

/// One scene of the build.
struct SceneEntry {
    std::string name;
    /// Other names that load the same scene.
    std::vector<std::string> aliases;
    engine::SceneManager::Builder builder;
};

/// Every scene, in build order.
const std::vector<SceneEntry>& SceneTable();
/// Registers every scene of SceneTable() with its builder and aliases, in build order.
void RegisterScenes(engine::SceneManager& scenes);
/// The scene a run starts in when none is named.
std::string DefaultScene();
/// Loads `scene` at once (one empty frame) and sets the game mode (and, for a level, the level chosen
/// under "Level") that the menus would have set for it.
void StartScene(engine::World& world, std::string_view scene);

/// Builds the battle scene of `scenesValue` (1 to 23 the levels, anything else the endless mode)
/// into the scene being built, its level read through the content catalog (problems go to the
/// world's log, and a bad level builds no turns). The tunables are not applied.
BattleScene BuildBattleFromContent(engine::World& world, int scenesValue);
/// Builds a battle scene without any level into the scene being built: every template the tunables
/// can name, and no turns. What the content check applies the tunables to.
void BuildBattleTemplates(engine::World& world);
