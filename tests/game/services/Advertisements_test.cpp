#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/rewards/PrizeWheel.h"
#include "game/scenes/ServiceObjects.h"
#include "game/screens/Defeat.h"
#include "game/screens/EscapeEvent.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/services/ConfigController.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/RewardDispatch.h"
#include "support/LockStepAds.h"

namespace {

LocalAdSettings Stepped(bool fill = true) {
    LocalAdSettings s;
    s.fill = fill;
    s.failMessage = "No fill";
    s.lockStep = true;
    s.interstitialSeconds = 2;
    s.videoSeconds = 3;
    return s;
}

// The services of a run on a lock-step local network, with its own thread and without one (a page
// has none): the same events in the same frames either way.
struct Ads : ::testing::TestWithParam<bool>, LockStepAds {
    AdmobController* ads = nullptr;

    void Build(LocalAdSettings settings = Stepped(), bool dispatcher = true) {
        settings.ownThread = GetParam();
        MakeWorld(settings);
        world->BeginBuild();
        auto& config = world->CreateObject("ConfigController").AddComponent<ConfigController>().config;
        config.admob.androidBanner = "  banner-unit\t";
        config.admob.androidInterstitial = "\ninterstitial-unit ";
        config.admob.androidRewarded = " rewarded-unit ";
        if (dispatcher) world->CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
        ads = &world->CreateObject("AdmobController").AddComponent<AdmobController>();
        ads->payRewards = PayRewards;  // as the game's builder wires it
        ads->endRewardRequests = EndRewardRequests;
        world->CreateObject("CSPlugin").AddComponent<CSPlugin>();
        world->EndBuild();
    }
    void TearDown() override { Close(); }
    bool Logged(std::string_view line) const {
        const auto& lines = world->Log().Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Count(std::string_view line) const {
        const auto& lines = world->Log().Lines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_P(Ads, StartRequestsBannerInterstitialAndVideoWithTrimmedUnitsAndTheFixedRequest) {
    Build();
    Frames(1);
    EXPECT_EQ(net->LoadedUnits(),
              (std::vector<std::string>{"banner-unit", "interstitial-unit", "rewarded-unit"}));
    const engine::AdRequest r = net->LastRequest();
    EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(r.keywords, (std::vector<std::string>{"game"}));
    EXPECT_TRUE(r.tagForChildDirectedTreatment);
    ASSERT_EQ(r.extras.size(), 1u);
    EXPECT_EQ(r.extras[0], (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));

    EXPECT_FALSE(Logged("HandleRewardBasedVideoLoaded event received"));
    EXPECT_FALSE(net->IsReady("rewardedVideo"));
    Seconds(1);
    EXPECT_TRUE(Logged("HandleAdLoaded event received."));
    EXPECT_TRUE(Logged("HandleInterstitialLoaded event received."));
    EXPECT_TRUE(Logged("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(ads->CheckRewardBasedVideo(0));
    EXPECT_TRUE(net->IsReady("rewardedVideo"));
    EXPECT_FALSE(net->IsReady("interstitial"));
}

// Failed loads are logged with the network's message. A show of a missing advertisement starts
// its next load; the rewarded video, which every screen asks for only once it is ready, is also
// loaded again by itself after a back-off (2 s, then 4, 8, ...), until one loads.
TEST_P(Ads, FailedLoadsAreLoggedAndTheVideoIsRetriedWithABackOffUntilItLoads) {
    Build(Stepped(false));
    Seconds(1.2);
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(Logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_EQ(net->GetCounts().loads, 3);
    Seconds(1.9);
    EXPECT_EQ(net->GetCounts().loads, 4) << "the video again, 2 s after its failure";
    EXPECT_EQ(net->LoadedUnits().back(), "rewarded-unit");
    Seconds(1 + 4.2);  // its failure, then a wait of 4 s
    EXPECT_EQ(net->GetCounts().loads, 5);

    CSPlugin::ShowInterstitialAd();
    CSPlugin::ShowRewardedAd();
    ASSERT_EQ(net->LoadedUnits().size(), 7u);
    EXPECT_EQ(net->LoadedUnits()[5], "interstitial-unit");
    EXPECT_EQ(net->LoadedUnits()[6], "rewarded-unit");
    EXPECT_FALSE(Logged("show_ads"));

    // The banner is never requested again; its failure is told once more where it is missed.
    CSPlugin::ShowBannerAd();
    CSPlugin::ShowBannerAd();
    EXPECT_EQ(Count("333"), 2);
    EXPECT_EQ(Count("Banner not shown: its one load failed (No fill); it is not requested again"), 1);
    Seconds(2);
    EXPECT_FALSE(net->GetCounts().bannerShown);
    EXPECT_EQ(Count("HandleInterstitialFailedToLoad event received with message: No fill"), 2)
        << "the interstitial is loaded again only by a show";
}

// A network that comes back: the video loads at its next retry and the buttons come back; the
// back-off starts short again after that.
TEST_P(Ads, AVideoThatFailedToLoadComesBackAtARetry) {
    LocalAdSettings settings = Stepped();
    settings.failFirstLoads = 4;  // the three first loads and the first retry
    Build(settings);
    Seconds(1.2);
    EXPECT_FALSE(ads->CheckRewardBasedVideo(0));
    Seconds(2 + 1 + 4 + 1);
    EXPECT_EQ(net->GetCounts().loads, 5);
    EXPECT_TRUE(ads->CheckRewardBasedVideo(0)) << "loaded at the second retry";
    EXPECT_TRUE(AdmobController::RewardedVideoLoaded());
    Seconds(30);
    EXPECT_EQ(net->GetCounts().loads, 5) << "nothing more to retry";
}

TEST_P(Ads, TheBannerFacadeBeforeTheBannerExistsAndAfter) {
    Build();
    CSPlugin::CloseBannerAd();  // before the controller's scene starts: no banner yet
    CSPlugin::ShowBannerAd();
    EXPECT_TRUE(Logged("111"));
    EXPECT_TRUE(Logged("222"));
    EXPECT_FALSE(Logged("333"));
    Seconds(1.1);
    CSPlugin::ShowBannerAd();
    Frames(1);
    EXPECT_TRUE(Logged("333"));
    EXPECT_TRUE(net->GetCounts().bannerShown);
    ASSERT_NE(world->Find("AdBanner"), nullptr);
    CSPlugin::CloseBannerAd();
    Frames(1);
    EXPECT_FALSE(net->GetCounts().bannerShown);
    EXPECT_EQ(world->Find("AdBanner"), nullptr);
}

TEST_P(Ads, AnInterstitialTakesTheInputClosesByItselfAndANewOneLoadsAtOnce) {
    Build();
    Seconds(1.1);
    // A button of the game under the advertisement.
    int gameClicks = 0;
    struct Counter : engine::Behaviour<Counter> {
        int* clicks = nullptr;
        void Click() { ++*clicks; }
    };
    engine::GameObject& below = world->CreateObject("GameButton");
    auto& counter = below.AddComponent<Counter>();
    counter.clicks = &gameClicks;
    below.AddComponent<engine::Button>().AddListener(counter, &Counter::Click);

    auto first = ads->Interstitial();
    CSPlugin::ShowInterstitialAd();
    EXPECT_TRUE(Logged("show_ads"));
    Frames(1);
    EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
    ASSERT_NE(world->Find("AdOverlay"), nullptr);
    QueueTap(*world, "GameButton");  // a finger where the game's button is, under the advertisement
    Frames(1);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(ads->ShowInterstitial(0));  // shown once per load
    const double covered = world->Time().GameTime();
    Seconds(1);
    EXPECT_EQ(world->Time().GameTime(), covered) << "the game stands still under it";

    Seconds(1.1);
    EXPECT_EQ(world->Find("AdOverlay"), nullptr);
    Frames(1);
    EXPECT_GT(world->Time().GameTime(), covered) << "and goes on once it closes";
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
    EXPECT_NE(ads->Interstitial(), first);
    EXPECT_EQ(net->LoadedUnits().back(), "interstitial-unit");
    EXPECT_EQ(net->LoadedUnits().size(), 4u);
    EXPECT_EQ(net->GetCounts().interstitialsShown, 1);
    Press("GameButton");
    EXPECT_EQ(gameClicks, 1);
}

// The back key under an advertisement is the advertisement's: it closes an interstitial, or a video
// once watched, never skips a video still playing, and the screen under it never sees the key.
TEST_P(Ads, TheBackKeyClosesOnlyWhatMayBeClosedAndNeverReachesTheScreenBelow) {
    Build();
    engine::GameObject& dialog = world->CreateObject("QuitDialog");
    dialog.SetActive(false);
    auto& escape = world->CreateObject("EscapeGO").AddComponent<EscapeEvent>();
    escape.leaveTheApplication = true;
    escape.dialog_load = engine::ObjectRef(dialog);
    Seconds(1.1);
    auto back = [&] {
        world->Input().PushBackKey();
        Frames(1);
    };

    CSPlugin::ShowRewardedAd();
    Frames(1);
    back();
    EXPECT_NE(world->Find("AdOverlay"), nullptr) << "a video playing goes on";
    Seconds(3.1);
    back();
    EXPECT_EQ(world->Find("AdOverlay"), nullptr) << "a watched video closes";
    EXPECT_EQ(net->GetCounts().rewardsPaid, 1);

    CSPlugin::ShowInterstitialAd();
    Frames(1);
    ASSERT_NE(world->Find("AdOverlay"), nullptr);
    back();
    EXPECT_EQ(world->Find("AdOverlay"), nullptr) << "an interstitial closes";
    EXPECT_FALSE(dialog.ActiveSelf()) << "the screen below saw none of the three";
    back();
    EXPECT_TRUE(dialog.ActiveSelf()) << "with no advertisement the key is the screen's";
}

TEST_P(Ads, AVideoClosedEarlyPaysNothingAndEndsItsRequestsAndOnePayoutPaysEveryAskerWheelFirst) {
    Build();
    world->CreateObject("PrizeWheel").AddComponent<PrizeWheel>();
    world->CreateObject("FreeCoinRewardUI").AddComponent<FreeCoinRewardUI>();
    Seconds(1.1);
    PrizeWheel::checkFreeSpinInt = 1;
    Defeat::isTakeHeath = 1;  // no defeat screen in this scene
    CSPlugin::ShowRewardedAd();
    EXPECT_TRUE(Logged("show_ads"));
    Frames(1);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(Logged("HandleRewardBasedVideoStarted event received"));
    Seconds(1);
    Press("AdClose");  // skipped before the end
    Frames(2);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(net->GetCounts().rewardsPaid, 0);
    // The requests ended with the video: the next one, asked for by another screen, pays only it.
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 0);
    EXPECT_EQ(Defeat::isTakeHeath, 0);
    EXPECT_EQ(net->LoadedUnits().back(), "rewarded-unit");  // the next video loads at once

    Seconds(1.1);
    PrizeWheel::checkFreeSpinInt = 1;
    Defeat::isTakeHeath = 1;
    FreeCoinRewardUI::isFreeAd = 1;
    ASSERT_TRUE(ads->CheckRewardBasedVideo(0));
    CSPlugin::ShowRewardedAd();
    Seconds(3.1);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 10 coins"));
    EXPECT_NE(world->Find("AdOverlay"), nullptr);  // a video waits for its close at the end
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 0);
    EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 0);
    EXPECT_EQ(Defeat::isTakeHeath, 1);  // its screen is not there: skipped, left raised
    Press("AdClose");
    EXPECT_EQ(world->Find("AdOverlay"), nullptr);
    Frames(1);
    EXPECT_EQ(Defeat::isTakeHeath, 0) << "until its video closed";
    EXPECT_EQ(net->GetCounts().rewardsPaid, 1);
    EXPECT_EQ(net->GetCounts().rewardedShown, 2);
}

TEST_P(Ads, WithoutADispatcherThePayoutIsDropped) {
    LocalAdSettings settings = Stepped();
    settings.reward = {"gems", 2.5};
    Build(settings, /*dispatcher=*/false);
    world->CreateObject("FreeCoinRewardUI").AddComponent<FreeCoinRewardUI>();
    Seconds(1.1);
    FreeCoinRewardUI::isFreeAd = 1;
    CSPlugin::ShowRewardedAd();
    Seconds(3.2);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 2.5 gems"));
    Frames(2);
    EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, Ads, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "OwnThread" : "NoThread";
});

// The world holds no objects, and the empty log shows that the facade returns before its trace
// lines.
TEST(AdsFacade, WithoutAControllerDoesNothing) {
    engine::World bare;
    CSPlugin::ShowInterstitialAd();
    CSPlugin::ShowRewardedAd();
    CSPlugin::ShowBannerAd();
    CSPlugin::CloseBannerAd();
    EXPECT_TRUE(bare.Log().Lines().empty());
}

// Stand-in screens that record the order of their callbacks.
std::vector<std::string>* calls = nullptr;
struct Wheel : engine::Behaviour<Wheel> {
    static inline engine::ClassField<int> checkFreeSpinInt{0};
    void SpinningCallBackAfterWatchVideoAds() {
        calls->push_back("wheel");
        checkFreeSpinInt = 0;
    }
};
struct Coins : engine::Behaviour<Coins> {
    static inline engine::ClassField<int> isFreeAd{0};
    void FreeAdsCallBack() {
        calls->push_back("coins");
        isFreeAd = 0;
    }
};
struct Revive : engine::Behaviour<Revive> {
    static inline engine::ClassField<int> isTakeHeath{0};
    void CallBackAfterWatchRewarded() {
        calls->push_back("revive");
        isTakeHeath = 0;
    }
};

TEST(RewardDispatch, EachRaisedFlagOnItsOwnInOrderAndOnlyActiveScreens) {
    struct Case {
        int wheel, coins, revive;
        bool wheelActive;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, true, {"wheel", "coins", "revive"}},
        {0, 1, 1, true, {"coins", "revive"}},
        {1, 0, 1, true, {"wheel", "revive"}},
        {0, 0, 0, true, {}},
        {1, 1, 0, false, {"coins"}},  // the wheel is inactive: skipped, its flag stays
    };
    for (const Case& c : cases) {
        engine::World world;
        std::vector<std::string> got;
        // The callbacks write through this pointer, so it must be set to the case's own list
        // before the dispatch.
        calls = &got;
        world.CreateObject("Wheel").AddComponent<Wheel>();
        world.CreateObject("Coins").AddComponent<Coins>();
        world.CreateObject("Revive").AddComponent<Revive>();
        // Deactivated after creation: the component still exists, but the dispatch must pass over
        // it.
        if (!c.wheelActive) world.Find("Wheel")->SetActive(false);
        Wheel::checkFreeSpinInt = c.wheel;
        Coins::isFreeAd = c.coins;
        Revive::isTakeHeath = c.revive;
        // The order of the template arguments is the order expected of the callbacks.
        DispatchReward<Wheel, Coins, Revive>(world);
        EXPECT_EQ(got, c.expected);
        // An inactive wheel keeps the value it was given, so its reward stays owed.
        EXPECT_EQ(Wheel::checkFreeSpinInt, c.wheelActive ? 0 : c.wheel);
        EXPECT_EQ(Coins::isFreeAd, 0);
        EXPECT_EQ(Revive::isTakeHeath, 0);
    }
    // The list it pointed to ended with the last case.
    calls = nullptr;
}
}  // namespace
