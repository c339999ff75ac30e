#pragma once
// The turns of a battle: "LevelManager", the turn objects with their spawners and formation.

namespace engine {
class World;
}
struct BattleScene;
struct BattleSetup;

/// Builds the turn flow and the turns of `setup` into the battle scene being built.
void BuildTurns(engine::World& world, BattleScene& scene, const BattleSetup& setup);
