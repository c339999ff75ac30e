#pragma once
// Assembly of a battle scene: the battle state on "GameManager", the on-screen display
// "Canvas_InGame" (BattleHud.h), the victory and defeat panels and the pause button.

#include <string>

namespace engine {
class World;
class GameObject;
}  // namespace engine
class GameManagerBehavior;
struct LevelData;

/// What distinguishes one battle scene from another.
struct BattleSetup {
    /// The level number in an adventure scene; any non-zero value in the endless scene.
    int scenesValue = 1;
    /// The turns to play, already read (the scene loader reads them through the content catalog);
    /// none builds every template but no turns. Only used while the scene is built.
    const LevelData* level = nullptr;
};

/// The objects of a battle scene that later stages of the assembly hang their parts on.
struct BattleScene {
    engine::GameObject* gameManagerObject = nullptr;
    GameManagerBehavior* gameManager = nullptr;
    engine::GameObject* canvas = nullptr;
};

/// Builds the battle state and its display into the scene being built.
BattleScene BuildBattleScene(engine::World& world, const BattleSetup& setup);
