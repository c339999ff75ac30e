/*
 * Runs the cycle of rewarded videos behind the free-coin button. Update shows the counter and the
 * button's state; FreeCoinWatchAds spends one video from the counter and requests the ad;
 * FreeAdsCallBack then opens the reward panel. The counter lives in DataManager and the wait in
 * the timer, so both are looked up on every call.
 */
#include "game/rewards/FreeCoinRewardUI.h"

#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "game/rewards/DailyRewardController1.h"
#include "game/rewards/DataManager.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"

using Vexmoor::DailyRewardController1;

bool FreeCoinRewardUI::ButtonSwitchedOff() const {
    const DailyRewardController1* timer = DailyRewardController1::Instance();
    return !timer || timer->disable;
}

void FreeCoinRewardUI::Update() {
    // The count is written before the early return below, so it stays current even while the
    // button is hidden or the timer is off.
    if (const DataManager* data = DataManager::Instance())
        if (engine::Label* count = CountNumAds.Get()) count->SetText(data->FreeAdNumber());
    const DailyRewardController1* timer = DailyRewardController1::Instance();
    engine::GameObject* button = dailyRewardBtn.Get();
    if (!timer || timer->disable || !button || !button->ActiveSelf()) return;
    const bool due = timer->CanRewardNow();
    const bool loaded = AdmobController::RewardedVideoLoaded();
    if (due && loaded)
        ShowButton(FreeCoinBtn.Get(), "ACTIVE", true);
    else if (due)  // a due cycle without a loaded video waits, it never counts down
        ShowButton(FreeCoinBtn.Get(), "WAIT", false);
    else
        ShowButton(FreeCoinBtn.Get(), engine::FormatCountdown(timer->TimeUntilReward()), false);
}

void FreeCoinRewardUI::FreeCoinWatchAds() {
    DataManager* data = DataManager::Instance();
    DailyRewardController1* timer = DailyRewardController1::Instance();
    if (!AdmobController::RewardedVideoLoaded() || !data) return;
    const int n = data->FreeAdNumber();
    if (n > 0 && n <= kVideosPerCycle) {
        // Disabled until FreeAdsCallBack or a later Update enables it again, which guards against
        // a second click on the same video.
        if (engine::Button* b = FreeCoinBtn.Get()) b->interactable = false;
        data->RemoveFreeAdNumber(1);
        CSPlugin::ShowRewardedAd();
        isFreeAd = 1;
    }
    // The tenth video of a cycle (or a counter already spent) starts the wait and refills it.
    if (data->FreeAdNumber() <= 0) {
        // The counter is read afresh after the removal: starting from 1 it is now 0, so the wait
        // begins and the counter returns to 10. From 5 it is 4 and neither happens.
        if (timer) timer->ResetNextRewardTime();
        data->AddFreeAdNumber(kVideosPerCycle);
    }
}

void FreeCoinRewardUI::FreeAdsCallBack() {
    isFreeAd = 0;
    if (engine::GameObject* button = dailyRewardBtn.Get()) button->SetActive(false);
    if (engine::Button* b = FreeCoinBtn.Get()) b->interactable = true;
    const DailyRewardController1* timer = DailyRewardController1::Instance();
    // Without a timer there is no range to draw from, so the panel opens with 0.
    ShowRewardUI(timer ? timer->DrawRewardAmount() : 0);
}
