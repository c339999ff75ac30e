// The runner's tuning figures, checked against what a won level must have seen: every enemy of the
// level file shot down, bullets fired by both sides, no revive.

#include <gtest/gtest.h>

#include "app/HeadlessRun.h"
#include "game/content/ContentCatalog.h"

namespace {
int Releases(const LevelData& level) {
    int n = 0;
    for (const TurnData& t : level.turns)
        for (const SpawnerData& s : t.spawners) n += int(s.waves.size());
    return n;
}

TEST(RunFigures, AWonLevelKilledEveryEnemyOfItsFile) {
    for (const char* scene : {"Level1", "Level5"}) {
        RunOptions o;
        o.scene = scene;
        o.seed = 2;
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
        EXPECT_LE(run->itemsTaken, run->kills);
        EXPECT_EQ(run->revives, 0);
        EXPECT_NE(ToJson(*run).find("\"kills\":" + std::to_string(run->kills) + ","), std::string::npos);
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
}  // namespace
