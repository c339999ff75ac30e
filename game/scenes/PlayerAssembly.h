#pragma once
// The ship's hierarchy in a battle scene: "Player_ingame" and everything under it, with the pickup
// templates its shower and the drops use.

#include <array>

#include "engine/core/Vector.h"
#include "game/scenes/PickupTemplates.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
struct BattleScene;
class Player;

/// Where the ship stands when a battle begins.
inline constexpr engine::Vector3 kShipStart{0.0f, -3.0f, -2.0f};

/// The objects of the ship that other stages of the assembly arm or look at.
struct PlayerParts {
    /// "Player_ingame", the object the drag moves.
    engine::GameObject* root = nullptr;
    /// The object tagged "Player" with the collider and `Player`.
    engine::GameObject* ship = nullptr;
    Player* player = nullptr;
    /// Gun objects of families 0, 1, 2 (only family 0 active); the gun components go on these.
    std::array<engine::GameObject*, 3> guns{};
    engine::GameObject* shield = nullptr;
    engine::GameObject* flyPower = nullptr;
    /// The "touch to fight" hint.
    engine::GameObject* pauseObj = nullptr;
};

/// Builds "Player_ingame" at kShipStart; the hint goes on `hud` (or under the ship without one).
PlayerParts BuildPlayerShip(engine::World& world, const PickupTemplates& pickups, engine::GameObject* hud);

/// Builds the ship and the pickup templates into the battle scene being built; the templates are kept
/// on "GameManager" (see FindPickupTemplates).
void BuildPlayer(engine::World& world, BattleScene& scene);
