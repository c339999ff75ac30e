// The shipped level files as a level designer must keep them: every turn playable as the turn flow
// and the spawners read it, every release a kind the battle builds, every formation within reach of
// the guns; and the campaign as a whole: a rising curve, all seven paths, hunts, lone hunts, stones,
// the chasing bullet, five different bosses using the fourteen patterns, a long endless mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/enemies/ChickenControl.h"
#include "game/scenes/EnemyTemplates.h"

namespace {
float Length(const std::vector<engine::Vector2>& path) {
    float sum = 0;
    for (std::size_t k = 1; k < path.size(); ++k) sum += engine::Vector3::Distance(path[k - 1], path[k]);
    return sum;
}

int Chickens(const TurnData& turn) {
    int n = 0;
    for (const SpawnerData& s : turn.spawners) n += int(s.waves.size());
    return n;
}

std::vector<std::string> AllScenes() {
    std::vector<std::string> scenes;
    for (int n = 1; n <= Scenes::kLevelCount; ++n) scenes.push_back(Scenes::Level(n));
    scenes.emplace_back(Scenes::Endless);
    return scenes;
}

const LevelData& Shipped(const std::string& scene) {
    ContentCatalog::SetDirectory({});
    ContentErrors errors;
    const LevelData* level = ContentCatalog::Level(scene, errors);
    if (!level) {
        ADD_FAILURE() << scene << " does not load";
        static const LevelData none;
        return none;
    }
    return *level;
}

TEST(ShippedLevels, EveryTurnIsWellFormed) {
    engine::World world;
    const EnemyTemplates templates = BuildEnemyTemplates(world);
    for (const std::string& scene : AllScenes()) {
        const LevelData& level = Shipped(scene);
        for (std::size_t t = 0; t < level.turns.size(); ++t) {
            const TurnData& turn = level.turns[t];
            const std::string where = scene + " turn " + std::to_string(t + 1);
            const int n = Chickens(turn);
            EXPECT_GE(turn.formation.slots, std::max(ChickenControl::kHuntSlots, n)) << where;
            EXPECT_LT(n, ChickenControl::kMaxFormation) << where << ": a larger formation never hunts";
            float settled = 0, lastArrival = 0;
            for (const SpawnerData& s : turn.spawners) {
                for (const ReleaseData& r : s.waves) {
                    const bool boss = std::any_of(level.bosses.begin(), level.bosses.end(),
                                                  [&](const BossData& b) { return b.kind == r.enemy; });
                    EXPECT_TRUE(templates.ByKind(r.enemy) || boss) << where << ": " << r.enemy;
                }
                if (s.loop || s.huntAlone) continue;
                const auto& path = s.waypoints[std::size_t(s.waves.back().numberWave - 1)];
                const float arrival = s.timeBeginWaves + s.timeSpawn * float(s.waves.size() - 1) +
                                      Length(path) / s.speedChicken;
                float& latest = s.lastSpawnChicken ? lastArrival : settled;
                latest = std::max(latest, arrival);
            }
            // The last chicken's arrival starts the sway; a row still coming in would be off its slots.
            EXPECT_GE(lastArrival, settled) << where;
            // Where chickens park, the ship's bullets reach them (they go no higher than y 5.1) and
            // the sway keeps them on the screen.
            for (const SpawnerData& s : turn.spawners)
                for (const ReleaseData& r : s.waves) {
                    if (s.loop) continue;
                    const engine::Vector2 slot = s.waypoints[std::size_t(r.numberWave - 1)].back();
                    EXPECT_LE(slot.y, 4.6f) << where;
                    EXPECT_LE(std::fabs(slot.x) + turn.formation.sway, 3.3f) << where;
                }
        }
    }
}

struct Campaign {
    int turns = 0;
    int enemies = 0;
    int health = 0;  // summed over releases, by the health the spawner gives
    bool hunts = false, loneHunts = false, stones = false, chasing = false;
};

Campaign Measure(const LevelData& level) {
    Campaign c;
    c.turns = int(level.turns.size());
    for (const TurnData& t : level.turns) {
        c.hunts = c.hunts || t.formation.checkHunt;
        for (const SpawnerData& s : t.spawners) {
            c.enemies += int(s.waves.size());
            c.health += int(s.waves.size()) * s.HeathChicken;
            c.loneHunts = c.loneHunts || s.huntAlone;
            for (const ReleaseData& r : s.waves) c.stones = c.stones || r.enemy == EnemyKinds::Stone;
        }
    }
    for (const BossData& b : level.bosses)
        for (const BossPatternData& p : b.patterns) c.chasing = c.chasing || p.chasing;
    return c;
}

TEST(ShippedLevels, TheCampaignRisesAndUsesEverythingTheBattleOffers) {
    std::set<int> paths, patterns;
    std::set<std::string> bossKinds;
    bool hunts = false, loneHunts = false, stones = false, chasing = false;
    std::vector<Campaign> levels;
    for (int n = 1; n <= Scenes::kLevelCount; ++n) {
        const LevelData& level = Shipped(Scenes::Level(n));
        const Campaign c = Measure(level);
        levels.push_back(c);
        hunts |= c.hunts, loneHunts |= c.loneHunts, stones |= c.stones, chasing |= c.chasing;
        for (const TurnData& t : level.turns)
            for (const SpawnerData& s : t.spawners)
                for (const ReleaseData& r : s.waves) paths.insert(r.numberWave);
        // Bosses at levels 5, 10, 15, 20 and 23, as the last turn, one of a kind each.
        const bool bossLevel = n == 5 || n == 10 || n == 15 || n == 20 || n == 23;
        ASSERT_EQ(level.bosses.size(), bossLevel ? 1u : 0u) << n;
        if (!bossLevel) continue;
        const BossData& boss = level.bosses[0];
        EXPECT_TRUE(bossKinds.insert(boss.kind).second) << n << ": " << boss.kind << " again";
        const SpawnerData& last = level.turns.back().spawners[0];
        EXPECT_EQ(last.waves[0].enemy, boss.kind) << n << ": the boss comes last";
        for (const BossPatternData& p : boss.patterns) patterns.insert(p.valueStypeGun);
    }
    EXPECT_EQ(paths, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(patterns.size(), 14u) << "every boss pattern somewhere in the campaign";
    EXPECT_TRUE(hunts && loneHunts && stones && chasing);

    // Level 1: a few turns of weak chickens; then longer and tougher, level after level.
    EXPECT_LE(levels[0].turns, 3);
    EXPECT_LE(levels[0].health, levels[0].enemies) << "one hit each";
    for (std::size_t k = 4; k < levels.size(); k += 4) {
        EXPECT_GE(levels[k].turns, levels[k - 4].turns) << "level " << k + 1;
        EXPECT_GT(levels[k].health, levels[k - 4].health) << "level " << k + 1;
    }
    EXPECT_GT(levels.back().enemies, 5 * levels.front().enemies);
}

TEST(ShippedLevels, TheEndlessModeIsALongRunThatKeepsRising) {
    const LevelData& endless = Shipped(std::string(Scenes::Endless));
    ASSERT_GE(endless.turns.size(), 50u);
    auto strength = [](const TurnData& t) {
        int health = 0;
        for (const SpawnerData& s : t.spawners) health += int(s.waves.size()) * s.HeathChicken;
        return health;
    };
    // Compared decade by decade: single turns vary (a boss, a small ring), the run rises.
    std::vector<int> decades;
    for (std::size_t k = 0; k + 10 <= endless.turns.size(); k += 10) {
        int sum = 0;
        for (std::size_t j = k; j < k + 10; ++j) sum += strength(endless.turns[j]);
        decades.push_back(sum);
    }
    for (std::size_t k = 1; k < decades.size(); ++k)
        EXPECT_GT(decades[k], decades[k - 1]) << "decade " << k + 1;
}
}  // namespace
