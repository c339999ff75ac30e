#pragma once
// The templates of enemy fire: the three chicken bullets, the boss's bullet, the chasing bullet and
// a chicken's death effect; and the arming of a formation's shooter with them.
//
// The chasing bullet enters the battle through the boss: a boss pattern may fire it in place of its
// straight bullet (see BossPatternData::chasing), and it then homes on the ship for its lifetime.

#include <array>

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}  // namespace engine
class RandomBulletEnemy;
struct PickupTemplates;
struct ShooterData;

/// Enemy bullet and effect templates of a battle.
struct EnemyFireTemplates {
    /// The chicken bullets: a small quick egg, a drop, a large slow orb.
    std::array<engine::ObjectRef, 3> chickenBullets{};
    /// The boss's straight bullet.
    engine::ObjectRef bossBullet;
    /// The bullet that homes on the ship.
    engine::ObjectRef chasingBullet;
    /// A chicken's death effect (a burst of feathers), spawned by the drop roll.
    engine::ObjectRef chickenDie;
};

/// Enemy fire tunables.
namespace EnemyFireTuning {
/// How long a chasing bullet hunts the ship, and how fast.
inline constexpr float kChaseSeconds = 4.5f;
inline constexpr float kChaseSpeed = 2.4f;
/// Seconds of a chicken's death effect.
inline constexpr float kChickenDieSeconds = 0.5f;
}  // namespace EnemyFireTuning

/// Builds the enemy fire templates; every bullet spawns `playerExplosion` when it destroys the ship.
EnemyFireTemplates BuildEnemyFireTemplates(engine::World& world, const engine::ObjectRef& playerExplosion);

/// Sets up a formation's shooter: its tunables from `data`, its bullets and death effect from `fire`,
/// its drops (gun changes, the level-up item, the power item) from `pickups` when there are any.
void ArmShooter(RandomBulletEnemy& shooter, const ShooterData& data, const EnemyFireTemplates& fire,
                const PickupTemplates* pickups);

/// Gives a shooter its drops: the three gun changes, the level-up item and the power item.
void ArmDrops(RandomBulletEnemy& shooter, const PickupTemplates& pickups);
