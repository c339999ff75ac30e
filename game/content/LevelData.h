#pragma once
// What a level designer tunes, level by level: the turns; for each turn its spawners (release list,
// the seven paths, timings, speed, health, flags), its formation controller and the size of its slot
// table. The fields carry the names of the component fields they fill (SpawnChicken, ChickenControl),
// so a level file maps onto them one to one.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

/// Names of the enemy kinds that level data releases (also their look names); a boss goes by the
/// `kind` of its BossData ("boss.hen", ...).
namespace EnemyKinds {
inline constexpr std::string_view ChickenRed = "chicken.red";
inline constexpr std::string_view ChickenBlue = "chicken.blue";
inline constexpr std::string_view ChickenGreen = "chicken.green";
inline constexpr std::string_view Stone = "stone";
}  // namespace EnemyKinds

/// One entry of a spawner's release list.
struct ReleaseData {
    /// The enemy kind to release (an EnemyKinds name: "chicken.red", "stone", ...).
    std::string enemy;
    /// The path it follows, 1 to 7; any other value keeps the path its template carries.
    int numberWave = 0;
};

/// One spawner of a turn (SpawnChicken).
struct SpawnerData {
    /// Number of paths a spawner offers.
    static constexpr int kPaths = 7;

    /// The release list, in release order.
    std::vector<ReleaseData> waves;
    /// Paths 1 to 7 (`waypoints` … `waypoints7`): world points visited in order, at least two each;
    /// a path no entry uses may stay empty.
    std::array<std::vector<engine::Vector2>, kPaths> waypoints;
    /// Seconds from the turn's start to the first release.
    float timeBeginWaves = 0.5f;
    /// Seconds between two releases.
    float timeSpawn = 0.5f;
    /// Speed of every released enemy, world units per second.
    float speedChicken = 2.0f;
    /// Health of a released enemy whose kind has none of its own.
    int HeathChicken = 1;
    /// This spawner's last release completes the turn (exactly one spawner per turn).
    bool lastSpawnChicken = false;
    /// Released enemies walk their path in a loop.
    bool loop = false;
    /// Released enemies run at the ship again and again from the end of their path.
    bool huntAlone = false;
};

/// The formation's shooter (RandomBulletEnemy on the container): its fire and its drop odds.
struct ShooterData {
    /// Seconds between two fire decisions.
    float timeSpawnBullet = 1.2f;
    /// Range of a chicken bullet's speed, world units per second.
    float minSpeedBullet = 2.0f;
    float maxSpeedBullet = 3.2f;
    /// Chance of a shot per decision, in percent.
    int rateSpawn = 35;
    /// A kill drops an item or a gun change when a roll 0..99 is not above this.
    int rateSpawnItem = 7;
    /// A kill drops a power item when a roll 0..99 is not above this (while under the cap).
    int rateSpawnPower = 2;
    /// Most power items the formation drops.
    int MaxPowerSpawn = 1;
};

/// The formation of a turn: its controller (ChickenControl) and its container.
struct FormationData {
    /// Chickens leave the formation on hunts.
    bool checkHunt = true;
    /// The formation's chickens fire.
    bool willSpawnBullet = true;
    /// Seconds one hunt's parabola lasts.
    float timeHunt = 1.5f;
    /// Seconds from the last release to the first hunt.
    float timeBeginHunt = 2.0f;
    /// Vertical factor of the hunt's fall (1 with `HeSoElapse_time` 1 falls exactly on the ship's spot).
    float HeSovy = 0.1f;
    /// Time factor of the hunt's fall.
    float HeSoElapse_time = 2.0f;
    /// Size of the slot table (at least 35, and at least one slot per chicken).
    int slots = 35;
    /// Half width of the container's sway once the formation is complete, world units.
    float sway = 0.6f;
    /// The formation's fire and drops.
    ShooterData shooter;
};

/// One of a boss's bullet patterns (a pattern object with BossShot), in cycle order.
struct BossPatternData {
    /// The pattern, 1 to 14.
    int valueStypeGun = 1;
    /// A volley (or a sweep) is due when more than this many seconds have passed since the last.
    float fireRate = 1.0f;
    /// Bullet speed, world units per second.
    float speedBullet = 3.0f;
    /// Volleys (or sweeps) per series before the cycler moves on.
    int totalBullet = 3;
    /// Fire the chasing bullet instead of the straight one.
    bool chasing = false;
};

/// A boss kind: released by a spawner like any enemy (a ReleaseData naming `kind`), it takes the
/// path it is given, holds its guns 4 s and then cycles its patterns until its health runs out.
struct BossData {
    /// The name release entries use ("boss.hen", ...); also picks its look.
    std::string kind;
    /// Health (a hit takes the bullet's damage).
    int Heath = 200;
    /// Score for the kill.
    int scoreBonus = 5000;
    /// At least one.
    std::vector<BossPatternData> patterns;
};

/// One turn of a battle.
struct TurnData {
    std::vector<SpawnerData> spawners;
    FormationData formation;
};

/// One battle scene's content.
struct LevelData {
    /// For messages and tests.
    std::string name;
    /// In play order; at least one.
    std::vector<TurnData> turns;
    /// The boss kinds the turns release.
    std::vector<BossData> bosses;
};
