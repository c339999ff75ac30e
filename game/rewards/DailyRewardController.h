#pragma once
// The daily gift's timer: every 6 hours the claim button of the home screen pays 20 to 50 coins.

#include "game/battle/Names.h"
#include "game/rewards/RewardTimer.h"

namespace Vexmoor {

/// One per run, on an object that survives scene loads.
class DailyRewardController : public RewardTimerOf<DailyRewardController> {
public:
    /// The key of the next gift's time.
    static constexpr std::string_view NextFreeAdsRewardTimePPK = Keys::NextFreeRewardTime;

    DailyRewardController() : RewardTimerOf(NextFreeAdsRewardTimePPK, 6, 20, 50) {}
};

}  // namespace Vexmoor
