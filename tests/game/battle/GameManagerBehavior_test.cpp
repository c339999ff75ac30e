/*
 * Plays a battle scene in simulated frames and checks what the game manager makes of it: the
 * clock, the wave banners, the outcome, the coins paid into gold, the first-run preferences and
 * the battle music. Build assembles the scene and sets the mode; the first frame then resets the
 * battle and zeroes the coins, so a test that needs coins sets CoinsEarn after that frame.
 * CoinsEarn is static and the mode sits behind a global instance, so neither belongs to one
 * fixture. A payout is made at once, while the victory panel needs further frames.
 */
#include "game/battle/GameManagerBehavior.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/Music.h"
#include "platform/headless/RecordingPlatform.h"

namespace {
// 1/60 has no exact binary form, so sixty frames may add up to slightly less than a second. Waits
// of 61 or 121 frames land safely past the mark.
constexpr double kFrame = 1.0 / 60.0;

// A battle scene built the way the scene loader builds it, in a given game mode.
struct Battle : ::testing::Test {
    // Declared before the world that is told to use it, so it is destroyed after that world.
    headless::RecordingPlatform device;
    engine::World world;
    GameManagerBehavior* gm = nullptr;

    // The mode is written after EndBuild, once the scene's controller exists, and before the first
    // frame, so the manager's reset already runs in the wanted mode.
    void Build(GameState mode, int scenesValue = 3) {
        world.Platform().Use(device);
        world.BeginBuild();
        gm = BuildBattleFromContent(world, scenesValue).gameManager;
        world.EndBuild();
        TrackingSceneController::Instance()->gameState = mode;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    bool Shown(const engine::Ref<engine::Label>& l) { return l->Object().ActiveInHierarchy(); }
    int Gold() { return world.Prefs().GetInt(Keys::GOLD); }
};

TEST_F(Battle, StartResetsTheBattleAndCountsSecondsFromTheFirstFrame) {
    Build(GameState::AdventureScene, 7);
    GameManagerBehavior::CoinsEarn = 9;
    Frames(1);
    EXPECT_EQ(gm->Level_Infor->Text(), "LEVEL 7");
    EXPECT_EQ(gm->Score(), 0);
    EXPECT_EQ(gm->Power(), 1);
    EXPECT_EQ(gm->powerText->Text(), "POWER 1/12");
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 0);
    EXPECT_EQ(gm->TIME(), 1);  // onesecond starts at 0, so the first frame ticks
    // The first tick came on frame 1. These 61 frames add about 1.02 s, enough for the second tick
    // and too little for a third.
    Frames(61);
    EXPECT_EQ(gm->TIME(), 2);
    EXPECT_EQ(device.sleepTimeout, engine::Device::kNeverSleep);
}

TEST_F(Battle, TimeStandsStillWhileTheBattleIsOverAndTheCoinsAreLostAfterARevive) {
    Build(GameState::AdventureScene);
    Frames(1);
    GameManagerBehavior::CoinsEarn = 5;
    gm->Defeat();
    int t = gm->TIME();
    // Two seconds' worth of frames, which would add two ticks if the clock still ran.
    Frames(120);
    EXPECT_EQ(gm->TIME(), t);
    EXPECT_TRUE(gm->panel_Defeat->ActiveInHierarchy());
    EXPECT_FALSE(gm->PauseBtn->ActiveInHierarchy());
    EXPECT_EQ(Gold(), 0);  // an adventure defeat pays nothing

    gm->gameOver = false;  // what a revive does
    Frames(1);
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 0);
    EXPECT_EQ(gm->CoinText->Text(), "0");
    Frames(60);
    EXPECT_EQ(gm->TIME(), t + 1);
    // Set after the frame that clears the coins. Gold then reads 4, not 9, which shows that the 5
    // coins from before the defeat are gone.
    GameManagerBehavior::CoinsEarn = 4;
    gm->Victory();
    EXPECT_EQ(Gold(), 4);
}

TEST_F(Battle, TheOutcomeIsFinalUntilTheReviveReopensALostBattle) {
    Build(GameState::EndlessScene);
    Frames(1);
    GameManagerBehavior::CoinsEarn = 20;
    gm->Victory();
    EXPECT_EQ(Gold(), 20);
    // An endless defeat pays a tenth, so if this call counted, gold would go from 20 to 22.
    gm->Defeat();  // a late hit
    EXPECT_EQ(gm->result, GameManagerBehavior::Result::Won);
    EXPECT_EQ(gm->checkDefeat, 0);
    EXPECT_EQ(Gold(), 20) << "no second payout";
    EXPECT_FALSE(gm->ReopenAfterDefeat()) << "a won battle is not reopened";
    // 1.5 s, longer than the one second the victory panel waits, so a panel still on its way would
    // be up by now.
    Frames(90);
    EXPECT_TRUE(gm->panel_Victory->ActiveInHierarchy());
    EXPECT_FALSE(gm->panel_Defeat->ActiveInHierarchy());
}

TEST_F(Battle, ADefeatStaysADefeatAndTheReviveLetsTheBattleBeDecidedAgain) {
    Build(GameState::AdventureScene);
    Frames(1);
    gm->Defeat();
    gm->Victory();
    // Wave with the turn total as its index ends the battle in victory, so this second route must
    // respect the earlier defeat as well as a direct Victory call does.
    gm->Wave(gm->maxwave);  // the turn flow's way to the victory
    EXPECT_EQ(gm->result, GameManagerBehavior::Result::Lost);
    Frames(90);
    EXPECT_FALSE(gm->panel_Victory->ActiveInHierarchy());
    EXPECT_TRUE(gm->panel_Defeat->ActiveInHierarchy());

    EXPECT_TRUE(gm->ReopenAfterDefeat());
    EXPECT_FALSE(gm->gameOver);
    // The first call has already reopened the battle, so there is no defeat left to undo and the
    // second is refused.
    EXPECT_FALSE(gm->ReopenAfterDefeat()) << "only once per defeat";
    Frames(1);
    gm->Victory();
    EXPECT_EQ(gm->result, GameManagerBehavior::Result::Won);
    EXPECT_TRUE(gm->gameOver);
}

TEST_F(Battle, WaveBannersForThreeTurnsThenVictoryWithoutABanner) {
    Build(GameState::AdventureScene);
    Frames(1);
    gm->MaxWave(3);
    EXPECT_EQ(gm->waveMax->Text(), "/3");
    // Wave takes an index from 0 while the label counts from 1. With a total of 3, indexes 0 and 1
    // show WAVE 1 and WAVE 2, index 2 shows the final banner, and index 3 is the victory.
    gm->Wave(0);
    EXPECT_TRUE(Shown(gm->waveLabel));
    EXPECT_EQ(gm->waveLabel->Text(), "WAVE 1");
    EXPECT_TRUE(Shown(gm->waveMax));
    Frames(121);  // the banner hides after 2 scaled seconds
    EXPECT_FALSE(Shown(gm->waveLabel));
    EXPECT_FALSE(Shown(gm->waveMax));
    gm->Wave(1);
    EXPECT_EQ(gm->waveLabel->Text(), "WAVE 2");
    Frames(121);
    gm->Wave(2);
    EXPECT_FALSE(Shown(gm->waveLabel));
    EXPECT_TRUE(Shown(gm->finalwave));
    Frames(121);
    EXPECT_FALSE(Shown(gm->finalwave));

    GameManagerBehavior::CoinsEarn = 12;
    // Gold already saved must be added to, not replaced: 30 + 12 = 42.
    world.Prefs().SetInt(Keys::GOLD, 30);
    gm->Wave(3);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_FALSE(Shown(gm->finalwave));
    EXPECT_FALSE(Shown(gm->waveLabel));
    EXPECT_EQ(Gold(), 42);
    EXPECT_FALSE(gm->panel_Victory->ActiveInHierarchy());
    Frames(61);  // one scaled second later the panel shows
    EXPECT_TRUE(gm->panel_Victory->ActiveInHierarchy());
    EXPECT_FALSE(gm->PauseBtn->ActiveInHierarchy());
}

TEST_F(Battle, OneTurnShowsTheLastWaveBannerAtOnce) {
    Build(GameState::AdventureScene);
    Frames(1);
    // With a total of 1, index 0 is already the last turn, so the numbered banner is skipped.
    gm->MaxWave(1);
    gm->Wave(0);
    EXPECT_TRUE(Shown(gm->finalwave));
    EXPECT_FALSE(Shown(gm->waveLabel));
}

TEST_F(Battle, EndlessBannerHasNoTotal) {
    Build(GameState::EndlessScene, 24);
    Frames(1);
    EXPECT_EQ(gm->Level_Infor->Text(), "ENDLESS MODE");
    gm->MaxWave(60);
    gm->Wave(4);
    EXPECT_EQ(gm->waveLabel->Text(), "WAVE 5");
    EXPECT_FALSE(Shown(gm->waveMax));
}

TEST_F(Battle, EndlessDefeatPaysATenthAdventureDefeatNothing) {
    struct Case {
        GameState mode;
        int coins;
        int paid;
    };
    // The tenth is rounded down: 19 coins pay 1 and 9 pay 0. The adventure case uses 19 as well,
    // so its 0 comes from the mode and not from rounding.
    for (Case c : {Case{GameState::EndlessScene, 19, 1}, Case{GameState::EndlessScene, 9, 0},
                   Case{GameState::AdventureScene, 19, 0}}) {
        // A new world for each case starts without gold from the one before, and that world is
        // gone before the next is built.
        engine::World w;
        w.BeginBuild();
        auto* g = BuildBattleFromContent(w, 5).gameManager;
        w.EndBuild();
        TrackingSceneController::Instance()->gameState = c.mode;
        w.Frame(kFrame);
        GameManagerBehavior::CoinsEarn = c.coins;
        g->Defeat();
        EXPECT_EQ(w.Prefs().GetInt(Keys::GOLD), c.paid) << "coins " << c.coins;
        EXPECT_EQ(g->checkDefeat, 1);
    }
}

TEST_F(Battle, GoldSaturatesInsteadOfOverflowing) {
    Build(GameState::AdventureScene);
    Frames(1);
    // Only 3 of the 10 coins fit below INT_MAX. A plain int addition would overflow, which is
    // undefined behaviour in C++.
    world.Prefs().SetInt(Keys::GOLD, INT_MAX - 3);
    GameManagerBehavior::CoinsEarn = 10;
    gm->Victory();
    EXPECT_EQ(Gold(), INT_MAX);
}

// The first-run values are written at start-up, whichever scene the game starts in, and only once:
// a returning player's switches stay as they were.
TEST_F(Battle, FirstRunDefaultsAreWrittenOnceWhateverTheFirstScene) {
    struct Case {
        int scenesValue;
        int firstOnApp;
        bool written;
    };
    for (Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{4, 0, true}, Case{4, 1, false}}) {
        engine::World w;
        // Must come before the build: no frame is run here, so the defaults are written while the
        // scene is being built.
        if (c.firstOnApp) w.Prefs().SetInt(Keys::FirstOnApp, 1);
        w.BeginBuild();
        BuildBattleFromContent(w, c.scenesValue);
        w.EndBuild();
        EXPECT_EQ(w.Prefs().GetInt(Keys::Music) == 1 && w.Prefs().GetInt(Keys::Sound) == 1, c.written)
            << "scenesValue " << c.scenesValue << " FirstOnApp " << c.firstOnApp;
        EXPECT_EQ(w.Prefs().GetInt(Keys::FirstOnApp), 1);
    }
}

TEST_F(Battle, EveryActivationStartsARandomBattleTrackLooping) {
    Build(GameState::AdventureScene);
    auto* source = Music::THIS.Get()->musicAudioSource.Get();
    std::set<const engine::AudioClip*> seen;
    // Each switch off and on picks a track again. If the three are equally likely, the chance that
    // 40 picks miss one of them is below one in a million.
    for (int i = 0; i < 40; ++i) {
        gm->Object().SetActive(false);
        gm->Object().SetActive(true);
        ASSERT_TRUE(source->IsPlaying());
        EXPECT_TRUE(source->loop);
        seen.insert(source->clip.get());
    }
    std::set<const engine::AudioClip*> battle;
    for (int i = 2; i <= 4; ++i) battle.insert(Music::THIS.Get()->music[std::size_t(i)].get());
    // Comparing whole sets works both ways: each of the tracks 2 to 4 came up, and no other clip
    // did.
    EXPECT_EQ(seen, battle);
}

TEST_F(Battle, ASecondGameModeHolderLeavesTheRunningModeAlone) {
    Build(GameState::EndlessScene);
    world.BeginBuild();
    // Shares its name with the first holder, so the lookup by name below also shows which of the
    // two the world finds. The reference serves only for comparing addresses.
    auto& second = world.CreateObject("TrackingSceneController").AddComponent<TrackingSceneController>();
    world.EndBuild();
    Frames(1);
    EXPECT_EQ(TrackingSceneController::Instance()->gameState, GameState::EndlessScene);
    EXPECT_NE(TrackingSceneController::Instance(), &second);
    EXPECT_EQ(world.Find("TrackingSceneController"), &TrackingSceneController::Instance()->Object());
}

}  // namespace
