/*
 * Keeps the claim button in step with the gift timer and the video service, and pays out a claim.
 * Update redraws the button each frame, while GrabDailyReward checks the same conditions again
 * before it hides the button, opens the reward panel and restarts the timer.
 */
#include "game/rewards/DailyRewardUI.h"

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "game/rewards/DailyRewardController.h"
#include "game/screens/ScreenActions.h"

using Vexmoor::DailyRewardController;

namespace {
constexpr std::string_view kPlacement = "rewardedVideo";
}

bool DailyRewardUI::ButtonSwitchedOff() const {
    const DailyRewardController* timer = DailyRewardController::Instance();
    return !timer || timer->disable;
}

void DailyRewardUI::Update() {
    const DailyRewardController* timer = DailyRewardController::Instance();
    engine::GameObject* button = dailyRewardBtn.Get();
    // A hidden button is left alone, so nothing is redrawn after a claim until it is shown again.
    if (!timer || timer->disable || !button || !button->ActiveSelf()) return;
    if (timer->CanRewardNow()) {
        const engine::VideoAdService* videos = Platform().videoAds;
        const bool ready = videos && videos->IsReady(kPlacement);
        ShowButton(DailyRewardBtn.Get(), ready ? "CLAIM" : "WAIT", ready);
    } else {
        ShowButton(DailyRewardBtn.Get(), engine::FormatCountdown(timer->TimeUntilReward()), false);
    }
}

void DailyRewardUI::GrabDailyReward() {
    DailyRewardController* timer = DailyRewardController::Instance();
    const engine::VideoAdService* videos = Platform().videoAds;
    // The click is judged by the state at this moment, not by what the button last displayed.
    if (!timer || !timer->CanRewardNow() || !videos || !videos->IsReady(kPlacement)) {
        screens::Refuse();
        return;
    }
    if (engine::GameObject* button = dailyRewardBtn.Get()) button->SetActive(false);
    const int amount = timer->DrawRewardAmount();
    ShowRewardUI(amount);
    timer->ResetNextRewardTime();
}
