/*
 * Loads, plays and closes a rewarded video three times in real time, with interstitials shown in
 * between. Each pass runs net.Frame before world.Frame and then sleeps briefly, so loops poll for
 * a state rather than expect it in a fixed frame. FreeCoinRewardUI::isFreeAd shows the payout:
 * raised before the show, it falls to 0 once the reward has come through the dispatcher and
 * PayRewards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/scenes/ServiceObjects.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/MainThreadDispatcher.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Real time: the network's events arrive on its own thread while the main thread runs frames.
TEST(AdsThreaded, EventsOnTheNetworksThreadReachTheMainThreadThroughTheDispatcher) {
    LocalAdSettings settings;
    settings.loadDelay = 0.001;
    settings.videoSeconds = 0.01;
    LocalAdNetwork net(settings);
    engine::World world;
    world.Platform().adNetwork = &net;
    world.BeginBuild();
    world.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    auto& ads = world.CreateObject("AdmobController").AddComponent<AdmobController>();
    ads.payRewards = PayRewards;
    world.CreateObject("FreeCoinRewardUI").AddComponent<FreeCoinRewardUI>();
    world.EndBuild();
    for (int round = 0; round < 3; ++round) {
        // 2000 passes of at least 200 microseconds give the load 0.4 s or more, against a delay of
        // 1 ms.
        for (int i = 0; i < 2000 && !ads.CheckRewardBasedVideo(0); ++i) {
            net.Frame(world, kFrame);
            world.Frame(kFrame);
            CSPlugin::ShowInterstitialAd();  // interstitials come and go meanwhile
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(ads.CheckRewardBasedVideo(0)) << "round " << round << ": " << [&] {
            std::string all;
            for (const auto& l : world.Log().Lines()) all += l + "\n";
            return all;
        }();
        FreeCoinRewardUI::isFreeAd = 1;
        ads.ShowRewardBasedVideo(0);
        for (int i = 0; i < 2000 && FreeCoinRewardUI::isFreeAd == 1; ++i) {
            net.Frame(world, 0.005);
            world.Frame(0.005);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(FreeCoinRewardUI::isFreeAd, 0);
        // Close every overlay (an interstitial may be up as well).
        for (int i = 0; i < 10; ++i) {
            // Overlays share one name and Find returns one of them, so closing takes several
            // passes.
            if (engine::GameObject* overlay = world.Find("AdOverlay"))
                overlay->GetComponent<AdOverlay>()->OnClick_Close();
            net.Frame(world, kFrame);
            world.Frame(kFrame);
        }
    }
    // One payout for each of the three rounds.
    EXPECT_EQ(net.GetCounts().rewardsPaid, 3);
    // The world is declared after the network and so destroyed before it; this call comes while
    // both still exist.
    net.Silence();
}
}  // namespace
