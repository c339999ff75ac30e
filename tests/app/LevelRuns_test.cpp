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
    o.frames = won->frames + 700;
    o.pastEnd = 10;
    const auto looked = RunHeadless(o, error);
    ASSERT_TRUE(looked) << error;
    EXPECT_EQ(looked->decided, "victory");
    EXPECT_EQ(looked->outcome, "victory");
    EXPECT_EQ(looked->enemiesLeft, 0) << "nothing walking or frozen after the last turn";
    EXPECT_GE(looked->gameTime, won->gameTime + 10 - 1e-6);
    EXPECT_LT(looked->frames, o.frames) << "the look ended by its own clock";
    EXPECT_NE(ToJson(*looked).find("\"decided\":\"victory\",\"enemiesLeft\":0"), std::string::npos);

    // The frame limit still ends a look that would go on longer (an hour, or past 64 bits of frames).
    o.frames = won->frames + 60;
    o.pastEnd = 3600;
    const auto cut = RunHeadless(o, error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->frames, o.frames);
    EXPECT_EQ(cut->decided, "victory");
}

// Played again, a battle that was decided starts over a few seconds later, as often as the frames
// allow, and the figures count every battle.
TEST(LevelRuns, PlayedAgainEachDecidedBattleStartsOver) {
    RunOptions o;
    o.scene = "Level1";
    o.seed = 1;
    o.autoplay = true;
    o.frames = 6000;
    std::string error;
    const auto once = RunHeadless(o, error);
    ASSERT_TRUE(once) << error;
    ASSERT_EQ(once->outcome, "victory");

    o.again = true;
    o.frames = 2 * (once->frames + 180) + 60;  // two battles, each with its look at the victory screen
    const auto twice = RunHeadless(o, error);
    ASSERT_TRUE(twice) << error;
    EXPECT_EQ(twice->battles, 2);
    EXPECT_EQ(twice->frames, o.frames);
    EXPECT_EQ(twice->kills, 2 * once->kills);
    EXPECT_EQ(twice->outcome, "running") << "the third battle has begun";
    EXPECT_NE(ToJson(*twice).find("\"battles\":2"), std::string::npos);
    EXPECT_EQ(ToJson(*once).find("\"battles\""), std::string::npos);

    // A limit in real time ends it as its frames would, saying so.
    o.frames = 100'000'000;
    o.framesGiven = false;
    o.seconds = 0.3;
    const auto timed = RunHeadless(o, error);
    ASSERT_TRUE(timed) << error;
    EXPECT_EQ(timed->stopped, "time");
    // How far 0.3 s gets depends on the build and the machine's load (a sanitized build on a busy
    // machine may not finish a battle), so only that it ran and stopped early is certain.
    EXPECT_GT(timed->frames, 0);
    EXPECT_LT(timed->frames, o.frames);
    EXPECT_NE(ToJson(*timed).find("\"stopped\":\"time\""), std::string::npos);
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
