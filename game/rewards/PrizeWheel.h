#pragma once
// The prize wheel: the wheel mechanism (engine::SlotWheel: weighted slots, the spin, the stop, the
// reward after the collect delay) with the game's own ways to spin it: for 100 coins, or for
// watching a rewarded video. The slot results themselves (what each slot pays) are the wheel
// screen's (SpinWheelController); the scene binds each slot's reward to one of them.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/SlotWheel.h"

/// The prize wheel.
class PrizeWheel : public engine::Behaviour<PrizeWheel, engine::SlotWheel> {
public:
    /// Coins a paid spin costs.
    static constexpr int kSpinPrice = 100;

    /// 1 while an armed video spin waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> checkFreeSpinInt{0};

    /// The paid-spin button: not interactable while its spin turns.
    engine::Ref<engine::Button> SpinNormalBtn;

    /// The paid-spin button's handler: with at least 100 coins, takes them (and saves) and spins.
    /// With fewer, or while the wheel still turns, only the refusal sound.
    void StartSpinning();
    /// Arms a video spin: the next rewarded-video payout spins the wheel. Shows no video itself.
    void StartSpinningFreeAds();
    /// Called on the main thread when a rewarded video paid out while the flag was raised: spins
    /// for free and lowers the flag. A payout that comes while the wheel still turns is kept and
    /// spun as soon as the wheel is free.
    void SpinningCallBackAfterWatchVideoAds();

    /// Video spins paid for but not yet started.
    int FreeSpinsOwed() const { return freeSpinsOwed_; }

    void Update() override;

protected:
    void OnWheelStopped() override;

private:
    int freeSpinsOwed_ = 0;
};
