// Real levels run headless where they once went wrong.

#include <gtest/gtest.h>

#include "app/HeadlessRun.h"

namespace {

// Level9 with seed 1 is won while enemies of its last turn may still be about; ten seconds later the
// run must still read as won.
TEST(LevelRuns, ALevelRunPastItsVictoryStaysWon) {
    RunOptions o;
    o.scene = "Level9";
    o.seed = 1;
    o.autoplay = true;
    o.frames = 6000;
    std::string error;
    const auto won = RunHeadless(o, error);
    ASSERT_TRUE(won) << error;
    ASSERT_EQ(won->outcome, "victory");

    o.runToFrames = true;
    o.frames = won->frames + 600;
    const auto later = RunHeadless(o, error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->outcome, "victory");
    EXPECT_EQ(later->score, won->score);
    // The coins picked up once, then the victory screen's bonus once: 10 for each full 1000 points.
    EXPECT_EQ(later->gold, won->gold + won->score / 1000 * 10) << "paid once";
}

// Level2, seed 3, untouched: a dive launched on a chicken still coming in used to leave it standing
// still for good, and the turn could never end.
TEST(LevelRuns, NoChickenFreezesAfterADiveLaunchedOnItsWayIn) {
    RunOptions o;
    o.scene = "Level2";
    o.seed = 3;
    o.frames = 60 * 300;
    std::string error;
    const auto s = RunHeadless(o, error);
    ASSERT_TRUE(s) << error;
    EXPECT_NE(s->outcome, "running") << "after five minutes, at wave " << s->wave;
}

}  // namespace
