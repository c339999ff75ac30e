#pragma once
// The free-coin cycle's timer: after the tenth video of a cycle the free-coin button waits 24 hours;
// each video pays 5 to 20 coins.

#include "game/battle/Names.h"
#include "game/rewards/RewardTimer.h"

namespace Vexmoor {

/// One per run, on an object that survives scene loads.
class DailyRewardController1 : public RewardTimerOf<DailyRewardController1> {
public:
    /// The key of the next cycle's start.
    static constexpr std::string_view NextRewardTimePPK = Keys::NextDailyRewardTime;

    DailyRewardController1() : RewardTimerOf(NextRewardTimePPK, 24, 5, 20) {}
};

}  // namespace Vexmoor
