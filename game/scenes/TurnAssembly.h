#pragma once
// The turns of a battle: "LevelManager", the turn objects with their spawners, paths and formation
// container "ChickenHouse", the hunt parent and the zone that takes strays out of play.

namespace engine {
class World;
}
struct BattleScene;
struct BattleSetup;
struct LevelData;
struct EnemyTemplates;
class LevelManager;

/// Builds the battle's collision matrix, the enemy and enemy-fire templates and, when `setup`
/// carries a level, its turn flow and turns into the battle scene being built.
void BuildTurns(engine::World& world, BattleScene& scene, const BattleSetup& setup);

/// Builds the turns of `level` into the scene being built: the object "LevelManager" and one
/// inactive turn object per turn, releasing the kinds of `templates`. Returns the turn flow.
LevelManager& BuildLevel(engine::World& world, const LevelData& level, const EnemyTemplates& templates);

/// Which layers of the battle can touch: the ship meets enemies, enemy bullets and pickups; player
/// bullets meet enemies only; the zones meet enemies, enemy bullets and pickups; nothing else meets.
void SetBattleCollisionMatrix(engine::World& world);

/// Seconds of one full swing of the formation (there and back, both ways).
inline constexpr float kSwayPeriod = 4.0f;
/// Seconds the formation rests on its centre between two swings: long enough for several frames
/// even at full speed, so hunts leave and returning chickens join exactly there.
inline constexpr float kSwayRest = 0.6f;
