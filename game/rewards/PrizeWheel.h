#pragma once
// The prize wheel's screen. For now only what a rewarded-video payout needs: the wheel's request
// flag and the callback the payout calls. The wheel's own work completes this class (the spin, its
// buttons); until then the callback only settles the flag, so a payout never leaves it raised.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"

/// The prize wheel.
class PrizeWheel : public engine::Behaviour<PrizeWheel> {
public:
    /// 1 while an armed video spin waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> checkFreeSpinInt{0};

    /// Called on the main thread when a rewarded video paid out while the flag was raised.
    void SpinningCallBackAfterWatchVideoAds() { checkFreeSpinInt = 0; }
};
