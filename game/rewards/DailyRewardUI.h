#pragma once
// The daily gift's claim button on the home screen: "CLAIM" when the gift is due and the engine's
// video-advertisement service has "rewardedVideo" ready, "WAIT" when due but not ready, otherwise the
// countdown to the next gift ("05:03:09"). A claim hides the button, draws the amount from the
// timer's range (a multiple of 5), opens the reward panel and starts the next wait.

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "game/rewards/RewardButtonScreen.h"

/// The daily gift's screen logic.
class DailyRewardUI : public engine::Behaviour<DailyRewardUI, RewardButtonScreen> {
public:
    /// The claim button itself (made interactable or not). Set by the scene.
    engine::Ref<engine::Button> DailyRewardBtn;

    /// The claim button's handler: claims a due gift, or plays the refusal sound.
    void GrabDailyReward();
    /// Shows the claim button unless the daily timer is switched off.
    void ShowDailyRewardBtn() { ShowStartUI(); }

    void Update() override;

protected:
    bool ButtonSwitchedOff() const override;
};
