// The shipped level files as a level designer must keep them: every turn playable as the turn flow
// and the spawners read it, every release a kind the battle builds.

#include <gtest/gtest.h>

#include <algorithm>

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
        }
    }
}
}  // namespace
