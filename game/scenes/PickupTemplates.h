#pragma once
// The templates of what comes down towards the ship (items, the coin, the lucky clover) and the two
// short effects (pickup, explosion).
//
// The battle scene builds one set (BuildPlayer does) and keeps it on the object "GameManager", so the
// drop code finds it with FindPickupTemplates(world) instead of building its own copies.

#include <array>

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// Pickup and effect templates of a battle.
struct PickupTemplates {
    /// Items by their valueItem: 0, 1, 2 gun families, 3 level up, 4 power mode.
    std::array<engine::ObjectRef, 5> items{};
    /// A coin (CoinController, with a Rigidbody2D); recycled when it falls off the screen.
    engine::ObjectRef coin;
    /// The lucky clover (tag "Clover", with a Rigidbody2D); recycled when it falls off the screen.
    engine::ObjectRef clover;
    /// A burst where something is picked up; recycles itself when its animation ends.
    engine::ObjectRef effectPickup;
    /// An explosion (the ship's or an enemy's); recycles itself when its animation ends.
    engine::ObjectRef effectExplosion;
};

/// Index of each item in PickupTemplates::items, which is also its valueItem.
namespace ItemKind {
inline constexpr int Gun0 = 0;
inline constexpr int Gun1 = 1;
inline constexpr int Gun2 = 2;
inline constexpr int LevelUp = 3;
inline constexpr int Power = 4;
}  // namespace ItemKind

/// Pickup tunables.
namespace PickupTuning {
/// Items glide this many world units per scaled second.
inline constexpr float kItemSpeed = 1.6f;
/// Coins and clovers fall under a fraction of the world's gravity, slow enough to be caught.
inline constexpr float kCoinGravityScale = 0.3f;
inline constexpr float kCloverGravityScale = 0.25f;
/// Seconds of the two effects' animations (scaled).
inline constexpr float kPickupEffectTime = 0.35f;
inline constexpr float kExplosionEffectTime = 0.6f;
}  // namespace PickupTuning

/// Builds the five items, the coin, the clover and the two effects as templates.
PickupTemplates BuildPickupTemplates(engine::World& world);

/// Keeps `templates` on `holder` (the battle's "GameManager") for FindPickupTemplates.
void KeepPickupTemplates(engine::GameObject& holder, const PickupTemplates& templates);

/// The set kept by the active battle scene, or null outside a battle.
const PickupTemplates* FindPickupTemplates(const engine::World& world);
