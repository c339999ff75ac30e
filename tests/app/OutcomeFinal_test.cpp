// A real level played past its victory: Level9 with seed 1 is won at frame 4774 while enemies of its
// last turn can still be about; ten seconds later the run must still read as won.

#include <gtest/gtest.h>

#include "app/HeadlessRun.h"

namespace {

TEST(OutcomeFinal, ALevelRunPastItsVictoryStaysWon) {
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
    EXPECT_EQ(later->gold, won->gold) << "paid once";
}

}  // namespace
