// The runner's tuning figures, as the game counts them: checked against what a won level must have
// seen (every enemy of the level file shot down) and pinned for known runs.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessRun.h"
#include "engine/scene/World.h"
#include "game/battle/BattleStats.h"
#include "game/content/ContentCatalog.h"

namespace {
int Releases(const LevelData& level) {
    int n = 0;
    for (const TurnData& t : level.turns)
        for (const SpawnerData& s : t.spawners) n += int(s.waves.size());
    return n;
}

std::string Script(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "e2e" / "scripts" / name).string();
}

TEST(RunFigures, AWonLevelKilledEveryEnemyOfItsFile) {
    for (const char* scene : {"Level1", "Level5", "Level10"}) {  // Level10 ends with a boss
        RunOptions o;
        o.scene = scene;
        o.seed = scene == std::string("Level10") ? 1 : 2;
        o.autoplay = true;
        o.frames = 60 * 60 * 5;
        std::string error;
        const auto run = RunHeadless(o, error);
        ASSERT_TRUE(run) << error;
        SCOPED_TRACE(ToJson(*run));
        ASSERT_EQ(run->outcome, "victory");
        ContentErrors errors;
        const LevelData* level = ContentCatalog::Level(scene, errors);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(run->kills, Releases(*level));
        EXPECT_GT(run->shotsFired, run->kills);
        EXPECT_GT(run->bulletsMax, 0);
        EXPECT_EQ(run->revives, 0);
        EXPECT_NE(ToJson(*run).find("\"kills\":" + std::to_string(run->kills) + ","), std::string::npos);
    }
}

// Exact figures of known runs. They change only when the battle or the counting changes: then
// check the new figures by watching the run (scripts/play with the same options) and pin them again.
TEST(RunFigures, KnownRunsCountWhatTheGameDid) {
    struct Known {
        const char* scene;
        std::uint64_t seed;
        const char* script;  // or the autoplay
        const char* outcome;
        int kills, shotsFired, enemyShots, itemsTaken, bulletsMax;
    };
    for (const Known& k : {Known{"Level1", 1, "level1_hold.txt", "defeat", 4, 81, 0, 0, 5},
                           Known{"Level1", 1, nullptr, "victory", 29, 696, 1, 2, 70},
                           Known{"Level10", 1, nullptr, "victory", 74, 1389, 194, 6, 71}}) {
        RunOptions o;
        o.scene = k.scene;
        o.seed = k.seed;
        o.frames = 60 * 60 * 5;
        if (k.script)
            o.input = Script(k.script);
        else
            o.autoplay = true;
        std::string error;
        const auto run = RunHeadless(o, error);
        ASSERT_TRUE(run) << error;
        SCOPED_TRACE(ToJson(*run));
        EXPECT_EQ(run->outcome, k.outcome);
        EXPECT_EQ(run->kills, k.kills);
        EXPECT_EQ(run->shotsFired, k.shotsFired);
        EXPECT_EQ(run->enemyShots, k.enemyShots);
        EXPECT_EQ(run->itemsTaken, k.itemsTaken);
        EXPECT_EQ(run->bulletsMax, k.bulletsMax);
    }
}

TEST(RunFigures, ARunWithoutInputFiresButKillsNothingAndTakesNothing) {
    RunOptions o;
    o.scene = "Level1";
    o.frames = 60 * 4;  // the first turn is still coming in
    std::string error;
    const auto run = RunHeadless(o, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->kills, 0);
    EXPECT_EQ(run->itemsTaken, 0);
    EXPECT_GT(run->shotsFired, 0) << "the guns fire on their own";
}

// Nothing in a headless run revives yet; the counter is the revive's to raise, and the summary
// reports whatever it holds. A new world starts it from 0 again.
TEST(RunFigures, RevivesAreReportedFromTheGamesCounter) {
    engine::World world;
    RunSummary s;
    Summarise(world, 0, s);
    EXPECT_EQ(s.revives, 0);
    ++BattleStats::revives;
    ++BattleStats::revives;
    Summarise(world, 0, s);
    EXPECT_EQ(s.revives, 2);
    EXPECT_NE(ToJson(s).find("\"revives\":2,"), std::string::npos) << ToJson(s);
    engine::World next;
    EXPECT_EQ(int(BattleStats::revives), 0);
}
}  // namespace
