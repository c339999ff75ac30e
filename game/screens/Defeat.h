#pragma once
// The defeat screen. For now only what a rewarded-video payout needs: the revive's request flag and
// the callback the payout calls. The defeat screen's work completes this class (the count-up, the
// revive); until then the callback only settles the flag, so a payout never leaves it raised.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"

/// The defeat screen.
class Defeat : public engine::Behaviour<Defeat> {
public:
    /// 1 while a revive waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> isTakeHeath{0};

    /// Called on the main thread when a rewarded video paid out while the flag was raised.
    void CallBackAfterWatchRewarded() { isTakeHeath = 0; }
};
