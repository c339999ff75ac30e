#pragma once
// The ship's hierarchy in a battle scene: "Player_ingame" and everything under it.

namespace engine {
class World;
}
struct BattleScene;

/// Builds the ship into the battle scene being built.
void BuildPlayer(engine::World& world, BattleScene& scene);
