// The free coins on the home screen: the button's captions, ten videos to a cycle with the wait and
// the refill after the tenth, the payout through the reward dispatch, and the counter's keeper.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/DataManager.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/rewards/StoredTime.h"
#include "tests/game/rewards/HomeRewardRig.h"

namespace {

constexpr const char* kCycleKey = "ZEPRA_NEXT_DAILY_REWARD_TIME";

TEST(FreeCoinRewardUI, FirstStartShowsTenVideosAndActiveOnlyWithALoadedVideo) {
    for (const bool videos : {true, false}) {
        SCOPED_TRACE(videos ? "video loaded" : "no video");
        HomeRewardRig rig;
        rig.Build(videos);
        EXPECT_EQ(rig.Text("CountNumAds"), "10");
        EXPECT_EQ(rig.Text("FreeCoinBtnText"), videos ? "ACTIVE" : "WAIT");
        EXPECT_EQ(rig.Interactable("FreeCoinBtn"), videos);
        EXPECT_FALSE(rig.world->Prefs().HasKey("FreeAdsNumber"));
    }
}

// One video of the cycle: the press, the video watched to its end and closed, the panel paying.
// Returns the coins paid.
int WatchOne(HomeRewardRig& rig, bool lastOfCycle) {
    const int before = rig.Gold();
    rig.Tap("FreeCoinBtn");
    EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 1);
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown("AdOverlay"));
    // While the video plays none is loaded: a due cycle waits. Nothing is spent until it pays.
    EXPECT_EQ(rig.Text("FreeCoinBtnText"), "WAIT");
    EXPECT_FALSE(rig.Interactable("FreeCoinBtn"));
    const int counter = rig.world->Prefs().GetInt("FreeAdsNumber", 10);
    EXPECT_TRUE(rig.Until([&] { return rig.Shown("rewardUI"); }, 5));
    EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 0);
    // The payout counts the video and, after the last of the cycle, starts the wait, in the
    // same save as the coins it owes.
    EXPECT_EQ(rig.world->Prefs().GetInt("FreeAdsNumber"), lastOfCycle ? 10 : counter - 1);
    EXPECT_EQ(rig.world->Prefs().HasKey(kCycleKey), lastOfCycle);
    EXPECT_GT(rig.world->Prefs().GetInt("RewardsOwed"), 0);
    EXPECT_FALSE(rig.Shown("FreeCoinBtn"));  // hidden until the panel closes
    rig.Tap("AdClose");
    EXPECT_TRUE(rig.Until([&] { return !rig.Shown("rewardUI") && rig.Shown("FreeCoinBtn"); }, 10));
    return rig.Gold() - before;
}

TEST(FreeCoinRewardUI, TenVideosMakeACycleThenTheButtonCountsDownADay) {
    HomeRewardRig rig;
    rig.Build();
    std::vector<std::string> counts;
    for (int video = 1; video <= 10; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(rig.Until([&] { return rig.Text("FreeCoinBtnText") == "ACTIVE"; }, 5));
        const int paid = WatchOne(rig, video == 10);
        EXPECT_EQ(paid % 5, 0);
        EXPECT_GE(paid, 5);
        EXPECT_LE(paid, 20);
        counts.push_back(rig.Text("CountNumAds"));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "10"}));
    EXPECT_EQ(rig.world->Prefs().GetInt("FreeAdsNumber"), 10);
    // The wait started with the tenth payout, some seconds ago.
    const auto next = DecodeStoredTime(rig.world->Prefs().GetString(kCycleKey));
    ASSERT_TRUE(next.has_value());
    const std::string caption = rig.Text("FreeCoinBtnText");
    EXPECT_EQ(caption.substr(0, 4), "23:5") << caption;
    EXPECT_FALSE(rig.Interactable("FreeCoinBtn"));
    // A day later the next cycle is open.
    engine::WallClock::Game().Pin(next->instant);
    rig.Frames(1);
    EXPECT_EQ(rig.Text("FreeCoinBtnText"), "ACTIVE");
}

// A counter above ten refuses. One left at 0 (an older build stored it so, with the wait started,
// when killed during the tenth video) is a cycle whose wait is over once the timer is due: the press
// starts the new cycle with its video rather than showing nothing and waiting another day.
TEST(FreeCoinRewardUI, ACounterAboveTenRefusesAndOneAtZeroStartsTheNextCycle) {
    {
        HomeRewardRig rig;
        rig.Build(true, [](engine::PreferenceStore& prefs) { prefs.SetInt("FreeAdsNumber", 12); });
        rig.Tap("FreeCoinBtn");
        EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 0);
        EXPECT_FALSE(rig.Shown("AdOverlay"));
        EXPECT_EQ(rig.Text("CountNumAds"), "12");
    }
    {
        HomeRewardRig rig;
        rig.Build(true, [](engine::PreferenceStore& prefs) { prefs.SetInt("FreeAdsNumber", 0); });
        EXPECT_EQ(rig.Text("FreeCoinBtnText"), "ACTIVE");
        const int paid = WatchOne(rig, false);
        EXPECT_GT(paid, 0);
        EXPECT_EQ(rig.Text("CountNumAds"), "9");
        EXPECT_FALSE(rig.world->Prefs().HasKey(kCycleKey));
    }
}

// A video closed before its end costs nothing: no video of the cycle is spent, nothing is paid,
// and its request ends with it, so the next video (the wheel's) pays only the wheel.
TEST(FreeCoinRewardUI, AVideoClosedEarlySpendsNothingAndLeavesNoRequest) {
    HomeRewardRig rig;
    rig.Build();
    rig.Tap("FreeCoinBtn");
    rig.Frames(1);
    ASSERT_TRUE(rig.Shown("AdOverlay"));
    rig.Tap("AdClose");  // SKIP
    rig.Frames(2);
    EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 0);
    EXPECT_EQ(rig.Text("CountNumAds"), "10");
    EXPECT_EQ(rig.world->Prefs().GetInt("FreeAdsNumber", 10), 10);
    rig.Seconds(3);
    EXPECT_EQ(rig.Gold(), 0);
    EXPECT_FALSE(rig.Shown("rewardUI"));
}

TEST(DataManager, ChangesAreStoredAndAnnouncedAndASecondKeeperGoesAtOnce) {
    HomeRewardRig rig;
    rig.Build(true, [](engine::PreferenceStore& prefs) { prefs.SetInt("FreeAdsNumber", 4); });
    DataManager* keeper = DataManager::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->FreeAdNumber(), 4);
    std::vector<int> heard;
    DataManager::FreeAdNumberUpdated.Subscribe([&](int n) { heard.push_back(n); });
    keeper->RemoveFreeAdNumber(1);
    keeper->AddFreeAdNumber(10);
    EXPECT_EQ(heard, (std::vector<int>{3, 13}));
    EXPECT_EQ(rig.world->Prefs().GetInt("FreeAdsNumber"), 13);

    engine::GameObject& second = rig.world->CreateObject("DataManager2");
    second.AddComponent<DataManager>();
    EXPECT_EQ(rig.world->Find("DataManager2"), nullptr);
    EXPECT_EQ(DataManager::Instance(), keeper);
    rig.Frames(1);
    EXPECT_EQ(keeper->FreeAdNumber(), 13);

    // The home screen again (a scene load): the keeper and its counter carry on.
    StartScene(*rig.world, "Main");
    rig.Frames(2);
    EXPECT_EQ(DataManager::Instance(), keeper);
    EXPECT_EQ(rig.Text("CountNumAds"), "13");
}

}  // namespace
