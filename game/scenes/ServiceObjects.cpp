/*
 * Gives a scene the components behind its platform services and links rewarded videos to the
 * screens that wait for them. AddServiceObjects does the creating between BeginBuild and EndBuild;
 * it hands PayRewards and EndRewardRequests to the advertisement controller, which reaches the
 * waiting screens through those two function pointers alone.
 */
#include "game/scenes/ServiceObjects.h"

#include "engine/scene/World.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/rewards/PrizeWheel.h"
#include "game/screens/Defeat.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/services/ConfigController.h"
#include "game/services/LeaderboardController.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/RewardDispatch.h"

void PayRewards(engine::World& world) {
    // The three screens here are the same three as in EndRewardRequests; a screen added to one
    // list belongs in the other too.
    DispatchReward<PrizeWheel, FreeCoinRewardUI, Defeat>(world);
}

void EndRewardRequests() {
    LowerRewardRequests<PrizeWheel, FreeCoinRewardUI, Defeat>();
}

GameConfig DefaultGameConfig() {
    GameConfig config;
    config.admob.androidInterstitial = "vexmoor-interstitial";
    config.admob.androidBanner = "vexmoor-banner";
    config.admob.androidRewarded = "vexmoor-rewarded";
    return config;
}

void AddServiceObjects(engine::World& world) {
    world.BeginBuild();  // fields are filled in before the components wake
    // Before the advertisement controller starts: it reads the identifiers then.
    world.CreateObject("ConfigController").AddComponent<ConfigController>().config = DefaultGameConfig();
    // This guard and the ones below make a repeated call harmless: an instance that is already
    // alive is kept, and only the ConfigController is created anew.
    if (!MainThreadDispatcher::Instance())
        world.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    if (!AdmobController::Instance()) {
        auto& ads = world.CreateObject("AdmobController").AddComponent<AdmobController>();
        // Set inside the build bracket, so both callbacks are in place when the controller wakes.
        ads.payRewards = PayRewards;
        ads.endRewardRequests = EndRewardRequests;
    }
    if (!CSPlugin::instance) world.CreateObject("CSPlugin").AddComponent<CSPlugin>();
    if (!LeaderboardController::Instance())
        world.CreateObject("LeaderboardController").AddComponent<LeaderboardController>();
    world.EndBuild();
}
