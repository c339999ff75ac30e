/*
 * Loses battles on purpose in a test world and checks what the defeat panel then shows, stores and
 * lets the player do. DefeatWorld::Lose takes the ship away, ends the battle and keeps the panel's
 * component; the tests then step frames and read labels, preferences and static flags. Stored
 * records and a bought revive have to be in place before Lose, because the loss and the panel's
 * first frame already act on them. Table-driven tests build a new DefeatWorld per case, while the
 * fixture tests inherit one.
 */
#include "game/screens/Defeat.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/battle/BattleStats.h"
#include "game/battle/LevelManager.h"
#include "game/sound/FXSound.h"
#include "tests/game/screens/ScreenRig.h"

namespace {

struct DefeatWorld : ScreenWorld {
    // Null until the first Lose, so FramesToComplete may be called only after it.
    Defeat* defeat = nullptr;
    void Lose(int score, int seconds, std::string_view scene = "Level1") {
        // A test may call Start itself to prepare preferences, and a second Lose stays in the same
        // scene load; in both cases the scene argument is ignored.
        if (!gm) Start(scene);
        // The ship is lost as an enemy's hit loses it.
        if (engine::GameObject* ship = world.Find(Objects::PlayerIngame)) ship->SetActive(false);
        End(false, score, seconds, "panel_Defeat");
        defeat = Object("panel_Defeat").GetComponent<Defeat>();
        Frames(1);  // the panel's first frame shows whether the revive can be had
    }
    // Checks before stepping, so 1 means complete with no frame run, and a result of n means n - 1
    // frames were run. After limit frames without completion it gives -1.
    int FramesToComplete(int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            if (defeat->Complete()) return i;
            Frames(1);
        }
        return -1;
    }
    bool EffectsPlaying() { return FXSound::THIS->fxSound->IsPlaying(); }
};
struct DefeatScreen : ::testing::Test, DefeatWorld {};

TEST(DefeatScreens, CountsUpAndShowsTheRecordByMode) {
    struct Case {
        const char* what;
        const char* scene;
        // A storedRecord of -1 means the key is never written, unlike a stored 0.
        int score, seconds, storedRecord;
        int shownRecord;
    };
    const Case cases[] = {
        {"adventure: the level's record, unchanged", "Level1", 2400, 49, 9000, 9000},
        {"adventure: score below 50 still completes", "Level1", 30, 3, 0, 0},
        {"endless: a better score becomes the record", "Endless", 2400, 70, 1000, 2400},
        {"endless: a weaker score keeps it", "Endless", 2400, 70, 5000, 5000},
        {"endless: the first record", "Endless", 300, 20, -1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefeatWorld w;
        w.Start(c.scene);
        const bool endless = std::string_view(c.scene) == "Endless";
        const std::string key = endless ? std::string(Keys::HighScoreEndless) : Keys::HighScore(1);
        if (c.storedRecord >= 0) w.SetPref(key, c.storedRecord);
        w.SetPref(Keys::BestScoreAll, 2000);
        w.Lose(c.score, c.seconds, c.scene);
        EXPECT_EQ(w.Text("text_HighScore"), "0");
        // Kept at the loss, before the count-up the player may leave.
        EXPECT_EQ(w.Pref(key, -1), endless ? c.shownRecord : c.storedRecord);
        // The figures below are final only once the count-up is complete, so a timeout ends the
        // test here.
        ASSERT_GT(w.FramesToComplete(), 0);
        EXPECT_EQ(w.Figure("text_Score"), c.score);
        EXPECT_EQ(w.Figure("text_Time"), c.seconds);
        EXPECT_EQ(w.Figure("text_Total"), c.score);
        EXPECT_EQ(w.Figure("text_HighScore"), c.shownRecord);
        EXPECT_EQ(w.Pref(key), endless ? c.shownRecord : c.storedRecord) << "a defeat never lowers a record";
        // Starting from 2000, an endless 2400 raises it to 2400 and an endless 300 leaves it; an
        // adventure score of 2400 leaves it too.
        EXPECT_EQ(w.Pref(Keys::BestScoreAll), endless ? std::max(2000, c.score) : 2000)
            << "the best score reported, never a worse one";
        EXPECT_FALSE(w.EffectsPlaying()) << "the count-up sound ends";
    }
}

TEST_F(DefeatScreen, AScoreOfZeroStopsWithTheRecordAtZero) {
    Start();
    SetPref(Keys::HighScore(1), 700);
    Lose(0, 12);
    // Here -1 is the expected result, hence the short limit: the time still reaches 12, but the
    // record label stays at 0 despite the stored 700.
    EXPECT_EQ(FramesToComplete(300), -1);
    EXPECT_EQ(Text("text_HighScore"), "0");
    EXPECT_EQ(Text("text_Total"), "0");
    EXPECT_EQ(Figure("text_Time"), 12);
    EXPECT_FALSE(EffectsPlaying());
}

TEST_F(DefeatScreen, ARevivePutsTheShipBackAndTheBattleGoesOn) {
    Start();
    LevelManager::CheckBuyHeath = 1;
    const int wave = gm->Wave();
    Lose(1200, 30);
    Frames(200);
    EXPECT_TRUE(Button("btn_TakeHeath").interactable) << "a bought revive";
    Press("btn_TakeHeath");
    EXPECT_EQ(LevelManager::CheckBuyHeath, 0) << "used up";
    EXPECT_FALSE(gm->gameOver);
    EXPECT_FALSE(Shown("panel_Defeat"));
    engine::GameObject& ship = Object(Objects::PlayerIngame);
    EXPECT_FLOAT_EQ(ship.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(ship.Position().y, -3.0f);
    EXPECT_EQ(BattleStats::revives, 1);
    EXPECT_EQ(gm->Score(), 1200) << "the battle goes on where it stood";
    EXPECT_EQ(gm->Wave(), wave);
    EXPECT_EQ(defeat->text_Score->Text(), "0");
    EXPECT_FALSE(defeat->text_Total->Object().ActiveSelf());
    Frames(1);
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 0);

    // A second defeat in the same scene load: counted afresh, and no revive any more.
    Lose(1500, 40);
    // The spent revive hides the button altogether, whereas one that is merely unavailable leaves
    // it shown but not interactable.
    EXPECT_FALSE(Shown("btn_TakeHeath"));
    ASSERT_GT(FramesToComplete(), 0);
    EXPECT_EQ(Figure("text_Total"), 1500);
}

TEST_F(DefeatScreen, WithoutAVideoOrABoughtReviveTheButtonIsGreyAndRefuses) {
    Lose(800, 20);
    EXPECT_FALSE(Button("btn_TakeHeath").interactable);
    Button("btn_TakeHeath").Click();  // a tap passes a locked button by; its handler refuses as well
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(Defeat::isTakeHeath, 0);
    EXPECT_TRUE(Shown("panel_Defeat"));
}

TEST_F(DefeatScreen, AVideoPayoutRevivesOnceAndSettlesItsFlag) {
    Lose(800, 20);
    // Setting the flag and calling the callback directly stands for a finished video, so no
    // advertisement has to run.
    Defeat::isTakeHeath = 1;  // the revive asked for a video
    defeat->CallBackAfterWatchRewarded();
    EXPECT_EQ(Defeat::isTakeHeath, 0);
    EXPECT_FALSE(gm->gameOver);
    EXPECT_EQ(BattleStats::revives, 1);
    Lose(900, 25);
    Defeat::isTakeHeath = 1;  // a late payout of an older request
    defeat->CallBackAfterWatchRewarded();
    // The flag is cleared even when the payout is refused, so it cannot linger as a pending
    // request.
    EXPECT_EQ(Defeat::isTakeHeath, 0);
    EXPECT_TRUE(gm->gameOver) << "one revive per scene load";
    EXPECT_EQ(BattleStats::revives, 1);
}

TEST(EndlessCoins, TheResultPanelsShowATenthOfTheCoinsPickedUp) {
    // The tenth is cut off, not rounded: 57 shows 5 and 9 shows 0.
    for (auto [picked, shown] : {std::pair{57, "5"}, std::pair{9, "0"}}) {
        DefeatWorld w;
        w.Start("Endless");
        GameManagerBehavior::CoinsEarn = picked;
        w.Lose(100, 5, "Endless");
        EXPECT_EQ(w.Text("CoinsEarnText"), shown);
    }
}

}  // namespace
