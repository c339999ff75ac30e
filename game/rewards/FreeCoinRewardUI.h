#pragma once
// The free-coin screen. For now only what a rewarded-video payout needs: the screen's request flag
// and the callback the payout calls. The free-coin work completes this class (the coins, the
// counters); until then the callback only settles the flag, so a payout never leaves it raised.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"

/// The free-coin screen.
class FreeCoinRewardUI : public engine::Behaviour<FreeCoinRewardUI> {
public:
    /// 1 while the screen waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> isFreeAd{0};

    /// Called on the main thread when a rewarded video paid out while the flag was raised.
    void FreeAdsCallBack() { isFreeAd = 0; }
};
