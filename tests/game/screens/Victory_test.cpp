#include "game/screens/Victory.h"

#include <algorithm>
#include <climits>

#include "tests/game/screens/ScreenRig.h"

namespace {

struct VictoryWorld : ScreenWorld {
    Victory* victory = nullptr;
    void Win(int score, int seconds, std::string_view scene = "Level1") {
        Start(scene);
        End(true, score, seconds, "panel_Victory");
        victory = Object("panel_Victory").GetComponent<Victory>();
    }
    // Frames until the count is complete, at most `limit`; -1 when it never completes.
    int FramesToComplete(int limit = 5000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (victory->Complete()) return i;
        }
        return -1;
    }
};
struct VictoryScreen : ::testing::Test, VictoryWorld {};

// The worked example, every frame of every phase: S 5000, T 95, so B 4050, Tot 9050, G 50.
TEST_F(VictoryScreen, CountsEveryPhaseUpFrameByFrame) {
    Start();
    SetPref(Keys::GOLD, 1000);
    End(true, 5000, 95, "panel_Victory");
    victory = Object("panel_Victory").GetComponent<Victory>();
    EXPECT_EQ(victory->bonusScore, 4050);
    EXPECT_EQ(victory->totalScore, 9050);
    EXPECT_EQ(victory->GOLDbonus, 50);
    EXPECT_EQ(Pref(Keys::GOLD), 1050) << "the bonus is paid on activation";
    EXPECT_EQ(Pref(Keys::TotalLevelDone), 1);
    EXPECT_EQ(Text("text_Score"), "0");
    EXPECT_FALSE(Shown("text_Time"));

    for (int k = 1; k <= 50; ++k) {
        Frames(1);
        ASSERT_EQ(Figure("text_Score"), 100 * k) << "frame " << k;
        ASSERT_FALSE(Shown("text_Time"));
    }
    for (int k = 1; k <= 95; ++k) {
        Frames(1);
        ASSERT_EQ(Figure("text_Time"), k) << "time frame " << k;
        ASSERT_EQ(Figure("text_Score"), 5000);
        ASSERT_FALSE(Shown("text_Bonus"));
    }
    for (int k = 1; k <= 50; ++k) {
        Frames(1);
        ASSERT_EQ(Figure("text_Bonus"), 81 * k) << "bonus frame " << k;
        ASSERT_EQ(Figure("text_Time"), 95 - k) << "the time is converted";
        ASSERT_FALSE(Shown("text_Total"));
    }
    EXPECT_EQ(Figure("text_Time"), 45);
    for (int k = 1; k <= 91; ++k) {
        Frames(1);
        ASSERT_EQ(Figure("text_Total"), std::min(100 * k, 9050)) << "total frame " << k;
        ASSERT_EQ(Figure("text_Time"), 95);
        ASSERT_EQ(Figure("text_Bonus"), 4050);
    }
    EXPECT_EQ(Figure("text_Total"), 9050) << "the last step lands on the total";
    for (int k = 1; k <= 50; ++k) {
        Frames(1);
        ASSERT_EQ(Figure("text_GOLD"), 1000 + k) << "coin frame " << k;
        ASSERT_FALSE(victory->Complete());
    }
    Frames(1);
    ASSERT_TRUE(victory->Complete());
    EXPECT_EQ(Figure("text_HighScore"), 0) << "the old record on the first completion frame";
    EXPECT_EQ(Pref(Keys::HighScore(1)), 9050);
    EXPECT_EQ(Pref(Keys::BestScoreAll), 9050);
    Frames(1);
    EXPECT_EQ(Figure("text_HighScore"), 9050);
    EXPECT_EQ(Figure("text_Total"), 9050);
    EXPECT_EQ(Figure("text_GOLD"), 1050);
    EXPECT_EQ(Pref(Keys::GOLD), 1050) << "paid once";
}

// Everything a win earns is paid and saved at the win, before the panel: a pause and HOME in the
// second before it, or leaving the panel before its count-up ends, takes nothing back. The total
// counts up to its own figure exactly (2900 + 2550, not 5452 over a BEST of 5450), and the best
// score reported only ever rises.
TEST(VictoryScreens, AWinIsSettledWhenWonWhateverIsPressedNext) {
    struct Case {
        const char* what;
        const char* leave;  // pressed at once: on the pause panel before the victory one, or on it
        int bestBefore;
    };
    const Case cases[] = {
        {"paused and left for the map before the panel", "btn_Home", 0},
        {"the panel left at once by NEXT", "btn_Next", 0},
        {"the panel left at once by BACK", "btn_Back", 0},
        {"a better best score elsewhere is kept", nullptr, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VictoryWorld w;
        w.Start();
        w.SetPref(Keys::GOLD, 100);
        w.SetPref(Keys::BestScoreAll, c.bestBefore);
        w.gm->Score(2900);
        w.gm->time = 35;  // B 2550, Tot 5450
        GameManagerBehavior::CoinsEarn = 40;
        w.gm->Victory();
        EXPECT_EQ(w.Pref(Keys::GOLD), 100 + 40 + 20) << "coins picked up and the bonus";
        EXPECT_EQ(w.Pref(Keys::TotalLevelDone), 1);
        EXPECT_EQ(w.Pref(Keys::HighScore(1)), 5450);
        EXPECT_EQ(w.Pref(Keys::BestScoreAll), std::max(5450, c.bestBefore));
        if (c.leave && std::string_view(c.leave) == "btn_Home") {
            w.Press("PauseBtn");
            w.Press("btn_Home");
            w.Frames(120);
        } else if (c.leave) {
            while (!w.Shown(c.leave)) w.Frames(1);
            w.Press(c.leave);
            w.Frames(120);
        } else {
            while (!w.Shown("panel_Victory")) w.Frames(1);
            w.victory = w.Object("panel_Victory").GetComponent<Victory>();
            ASSERT_GT(w.FramesToComplete(), 0);
            EXPECT_EQ(w.Figure("text_Total"), 5450);
            w.Frames(1);
            EXPECT_EQ(w.Figure("text_HighScore"), 5450) << "the total sits on its own record";
        }
        EXPECT_EQ(w.Pref(Keys::GOLD), 160) << "paid once";
        EXPECT_EQ(w.Pref(Keys::HighScore(1)), 5450);
        EXPECT_EQ(w.Pref(Keys::BestScoreAll), std::max(5450, c.bestBefore));
    }
}

// Every phase ends, whatever its step: quotients of 0 and a total landing exactly on its figure.
TEST(VictoryScreens, EveryCountEndsAndRecordsTheTotal) {
    struct Case {
        const char* what;
        int score, seconds;
    };
    const Case cases[] = {
        {"score below 50", 30, 1},             // steps of 0 for the score and the total
        {"bonus of 1 to 49", 1020, 100},       // B = 20
        {"coin bonus below 40", 3000, 10},     // G = 30
        {"total landing exactly", 5000, 100},  // Tot = 9000 = 90 steps of 100
        {"no score, no time", 0, 0},           // a total of 0
        {"negative total", 100, 100},          // Tot = -800: the total count is skipped
        {"near the top of the range", INT_MAX - 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VictoryWorld w;
        w.Win(c.score, c.seconds);
        ASSERT_GT(w.FramesToComplete(), 0) << "the count never completed";
        // Same total in one formula: score + (score - 10 * seconds). It is worked out in 64 bits
        // because doubling a score near INT_MAX does not fit in an int; the expected value then
        // stops at INT_MAX.
        const long long total = 2LL * c.score - 10LL * c.seconds;
        const int expected = total > INT_MAX ? INT_MAX : int(total);
        EXPECT_EQ(w.victory->totalScore, expected);
        EXPECT_EQ(w.Pref(Keys::BestScoreAll), expected);
        // For the total of -800 the level record stays at its default of 0, while BestScoreAll
        // takes the negative value.
        EXPECT_EQ(w.Pref(Keys::HighScore(1)), expected > 0 ? expected : 0) << "a record is only raised";
        EXPECT_EQ(w.Figure("text_Bonus"), w.victory->bonusScore);
        EXPECT_EQ(w.Figure("text_Time"), c.seconds);
        EXPECT_EQ(w.Figure("text_GOLD"), w.Pref(Keys::GOLD));
    }
}

TEST_F(VictoryScreen, ASlowLevelShowsItsNegativeBonusWhenTheTotalCounts) {
    Win(1000, 150);  // B = -500, Tot = 500
    EXPECT_EQ(victory->bonusScore, -500);
    while (!Shown("text_Total")) Frames(1);
    EXPECT_EQ(Figure("text_Bonus"), -500);
    EXPECT_EQ(Figure("text_Time"), 150);
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_EQ(Pref(Keys::HighScore(1)), 500);
}

TEST_F(VictoryScreen, AnOldLevelUnlocksNothingAndAWeakerTotalKeepsTheRecord) {
    Start();
    SetPref(Keys::TotalLevelDone, 5);
    SetPref(Keys::HighScore(1), 20000);
    End(true, 900, 10, "panel_Victory");  // below 1000: no coin bonus
    victory = Object("panel_Victory").GetComponent<Victory>();
    EXPECT_EQ(victory->GOLDbonus, 0);
    ASSERT_GT(FramesToComplete(), 0);
    Frames(1);
    EXPECT_EQ(Pref(Keys::TotalLevelDone), 5);
    EXPECT_EQ(Pref(Keys::HighScore(1)), 20000);
    EXPECT_EQ(Figure("text_HighScore"), 20000);
    EXPECT_EQ(Pref(Keys::BestScoreAll), 1700) << "overwritten without comparing";
}

TEST_F(VictoryScreen, AnEndlessWinKeepsTheMapAndItsOwnRecordAndShowsItsCoins) {
    Start("Endless");
    GameManagerBehavior::CoinsEarn = 57;
    const int before = Pref(Keys::GOLD);
    End(true, 2000, 20, "panel_Victory");
    victory = Object("panel_Victory").GetComponent<Victory>();
    // A win pays every coin picked up (a loss a tenth): the panel shows what was paid, not 5.
    EXPECT_EQ(Text("CoinsEarnText"), "57");
    EXPECT_EQ(Pref(Keys::GOLD) - before, 57 + 20) << "the coins and the bonus of a 2000 score";
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_EQ(Pref(Keys::TotalLevelDone), 0) << "the map has 23 levels";
    EXPECT_EQ(Pref(Keys::HighScoreEndless), 3800);
    EXPECT_FALSE(world.Prefs().HasKey(Keys::HighScore(Scenes::kLevelCount + 1)));
}

}  // namespace
