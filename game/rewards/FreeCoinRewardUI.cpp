#include "game/rewards/FreeCoinRewardUI.h"

#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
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
    const DailyRewardController1* timer = DailyRewardController1::Instance();
    if (!AdmobController::RewardedVideoLoaded() || !data || (timer && !timer->CanRewardNow())) return;
    // A counter spent to 0 whose wait is over (left so by an older build) starts the new cycle now.
    if (data->FreeAdNumber() <= 0) data->AddFreeAdNumber(kVideosPerCycle - data->FreeAdNumber());
    const int n = data->FreeAdNumber();
    if (n <= 0 || n > kVideosPerCycle) return;
    // Nothing is spent yet: the video counts, and the wait after the tenth starts, only when it
    // pays (a video closed early costs the player nothing).
    if (engine::Button* b = FreeCoinBtn.Get()) b->interactable = false;
    isFreeAd = 1;
    CSPlugin::ShowRewardedAd();
}

void FreeCoinRewardUI::FreeAdsCallBack() {
    isFreeAd = 0;
    if (engine::GameObject* button = dailyRewardBtn.Get()) button->SetActive(false);
    if (engine::Button* b = FreeCoinBtn.Get()) b->interactable = true;
    DailyRewardController1* timer = DailyRewardController1::Instance();
    const int amount = timer ? timer->DrawRewardAmount() : 0;
    // The video of the cycle, the wait after the tenth, and the coins owed: one save, so a kill
    // at any moment keeps all three or none (never a counter at 0 with the wait started).
    bool cycleOver = false;
    if (DataManager* data = DataManager::Instance()) {
        data->RemoveFreeAdNumber(1);
        if (data->FreeAdNumber() <= 0) {
            data->AddFreeAdNumber(kVideosPerCycle);
            cycleOver = true;
        }
    }
    ShowRewardUI(amount);
    if (cycleOver && timer)
        timer->ResetNextRewardTime();  // saves
    else
        Prefs().Save();
}
