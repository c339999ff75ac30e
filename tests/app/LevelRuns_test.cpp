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
    // The coins picked up and the bonus (10 for each full 1000 points), both paid once, at the win.
    EXPECT_EQ(won->gold, won->coinsEarn + won->score / 1000 * 10) << "settled at the win";
    EXPECT_EQ(later->gold, won->gold) << "paid once";

    // The look past the end the campaign runs take: decided as won, still won, nothing left about.
    o.runToFrames = false;
    o.frames = won->frames;
    o.pastEnd = 10;
    const auto looked = RunHeadless(o, error);
    ASSERT_TRUE(looked) << error;
    EXPECT_EQ(looked->decided, "victory");
    EXPECT_EQ(looked->outcome, "victory");
    EXPECT_EQ(looked->enemiesLeft, 0) << "nothing walking or frozen after the last turn";
    EXPECT_GE(looked->gameTime, won->gameTime + 10 - 1e-6) << "beyond the frame limit";
    EXPECT_NE(ToJson(*looked).find("\"decided\":\"victory\",\"enemiesLeft\":0"), std::string::npos);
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
