#pragma once
// The ship's bullet templates and the gun components that fire them.

#include <array>

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// What a kill leaves behind; every bullet template carries these.
struct KillDrops {
    /// A coin with a Rigidbody2D.
    engine::ObjectRef coin;
    /// The lucky clover (tag "Clover", with a Rigidbody2D).
    engine::ObjectRef clover;
    /// The effect where a boss dies.
    engine::ObjectRef bossDie;
};

/// The bullet templates of the three gun families.
struct PlayerBulletTemplates {
    /// Family 0 (the fan).
    engine::ObjectRef family0;
    /// Family 1 (the rapid straight gun).
    engine::ObjectRef family1;
    /// Family 2, from the lightest to the heaviest.
    std::array<engine::ObjectRef, 4> family2;
};

/// Gun tunables: seconds between volleys of families 0 and 2, and the first-volley gate of family 1
/// (which sets its own rate from the level afterwards).
namespace GunRates {
inline constexpr float Family0 = 0.15f;
inline constexpr float Family1 = 0.1f;
inline constexpr float Family2 = 0.22f;
}  // namespace GunRates

/// Builds the six bullet templates.
PlayerBulletTemplates BuildPlayerBulletTemplates(engine::World& world, const KillDrops& drops);

/// Puts `GunShotStype1`, `GunShotStype2` and `GunShotStype3` on the three gun objects (families 0, 1
/// and 2), firing from `ship` (the object carrying `Player`) with `bullets`.
void ArmGuns(const std::array<engine::GameObject*, 3>& guns, engine::GameObject& ship,
             const PlayerBulletTemplates& bullets);
