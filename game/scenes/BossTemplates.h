#pragma once
// Boss templates: the boss with its health bar over it, its gun object (the pattern cycler, held
// back 4 s after the boss comes in) and one pattern object per bullet pattern; and the boss's death
// effect.
//
//   Boss (tag "boss", MoveEnemy, WaitBossBeginGun)
//   ├── Body            the look
//   ├── HealthBack      "bar.back", the bar's frame
//   ├── HealthBar       HealthBar: the pivot at the bar's left end, scaled with the health left
//   │   └── Fill        "bar.fill"
//   └── ShotBoss        BulletBossControl (inactive until the hold is over)
//       └── Pattern1 …  BossShot each (inactive until the cycler switches them on)

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}  // namespace engine
struct BossData;
struct EnemyFireTemplates;

/// Boss tunables.
namespace BossTuning {
/// Drawn diameter and contact radius of a boss.
inline constexpr float kSize = 2.5f;
inline constexpr float kRadius = 0.95f;
/// The health bar: width and height of the fill, and its height relative to the boss's centre (below
/// it: bosses fly high, where a bar above them would run into the score and level captions).
inline constexpr float kBarWidth = 1.8f;
inline constexpr float kBarHeight = 0.14f;
inline constexpr float kBarOffsetY = -1.45f;
/// Seconds of the death effect.
inline constexpr float kDeathSeconds = 1.4f;
}  // namespace BossTuning

/// Builds the template of the boss `data`, firing the bullets of `fire`; ramming the ship spawns
/// `playerExplosion`.
engine::ObjectRef BuildBossTemplate(engine::World& world, const BossData& data,
                                    const EnemyFireTemplates& fire, const engine::ObjectRef& playerExplosion);

/// Builds the effect played where a boss dies (a large burst that cleans up after itself).
engine::ObjectRef BuildBossDeathEffect(engine::World& world);
