#include "game/rewards/RewardButtonScreen.h"

#include "engine/anim/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardLedger.h"
#include "game/rewards/RewardUIController.h"

using Vexmoor::RewardUIController;

void RewardButtonScreen::Start() {
    if (engine::GameObject* b = dailyRewardBtn.Get())
        dailyRewardAnimator = engine::Ref<engine::Animator>(b->GetComponent<engine::Animator>());
    ShowStartUI();
}

void RewardButtonScreen::ShowStartUI() {
    if (ButtonSwitchedOff()) return;
    if (engine::GameObject* b = dailyRewardBtn.Get()) b->SetActive(true);
}

void RewardButtonScreen::ShowRewardUI(int reward) {
    // Owed from now on, saved with whatever the caller spent on it; the panel pays it.
    rewards::Owe(Prefs(), reward);
    engine::GameObject* panel = rewardUI.Get();
    auto* controller = panel ? panel->GetComponent<RewardUIController>() : nullptr;
    if (!controller) {  // nothing to show it on: paid at once
        rewards::Pay(Prefs(), reward);
        return;
    }
    panel->SetActive(true);
    if (engine::GameObject* bg = rewardUIBG.Get()) bg->SetActive(true);
    controller->Reward(reward);
    RewardUIController::RewardUIClosed.Subscribe(*this, &RewardButtonScreen::OnRewardUIClosed);
}

void RewardButtonScreen::HideRewardUI() {
    if (engine::GameObject* bg = rewardUIBG.Get()) bg->SetActive(false);
    if (engine::GameObject* panel = rewardUI.Get())
        if (auto* controller = panel->GetComponent<RewardUIController>()) controller->Close();
}

void RewardButtonScreen::OnRewardUIClosed() {
    RewardUIController::RewardUIClosed.Unsubscribe(*this, &RewardButtonScreen::OnRewardUIClosed);
    if (engine::GameObject* b = dailyRewardBtn.Get()) b->SetActive(true);
    // In its state of now, not the one it was hidden in: the next frame's taps come before the
    // next frame step.
    Update();
}

void RewardButtonScreen::ShowButton(engine::Button* button, std::string_view caption, bool active) {
    if (engine::Label* text = dailyRewardBtnText.Get()) text->SetText(caption);
    if (engine::Animator* animator = dailyRewardAnimator.Get()) {
        // The trigger is set again every frame; the other one is cleared, or a trigger left over from
        // an earlier state would switch the look back a frame later.
        animator->SetTrigger(active ? AnimParams::Activate : AnimParams::Deactivate);
        animator->ResetTrigger(active ? AnimParams::Deactivate : AnimParams::Activate);
    }
    if (button) button->interactable = active;
}
