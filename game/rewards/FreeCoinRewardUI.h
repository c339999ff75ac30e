#pragma once
// The free-coin button on the home screen: up to ten rewarded videos a cycle, each paying 5 to 20
// coins (a multiple of 5) through the reward panel. The caption says "ACTIVE" while the cycle is due
// and a video is loaded, "WAIT" while due without one, otherwise the countdown to the next cycle;
// beside it, the videos left. The press that starts the tenth video starts the wait and refills the
// counter to 10; that video still pays. The payout arrives on the main thread through the reward
// dispatch while `isFreeAd` is raised.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/rewards/RewardButtonScreen.h"

/// The free-coin screen.
class FreeCoinRewardUI : public engine::Behaviour<FreeCoinRewardUI, RewardButtonScreen> {
public:
    /// 1 while the screen waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> isFreeAd{0};

    /// Videos in a cycle; a counter above it refuses every press.
    static constexpr int kVideosPerCycle = 10;

    // Set by the scene.
    /// The free-coin button itself (made interactable or not).
    engine::Ref<engine::Button> FreeCoinBtn;
    /// The videos left in the cycle.
    engine::Ref<engine::Label> CountNumAds;

    /// The free-coin button's handler: starts a video of the cycle.
    void FreeCoinWatchAds();
    /// Called on the main thread when a rewarded video paid out while the flag was raised.
    void FreeAdsCallBack();

    void Update() override;

protected:
    bool ButtonSwitchedOff() const override;
};
