#pragma once
// The free-coin cycle's timer: after the tenth video of a cycle the free-coin button waits 24 hours;
// each video pays 5 to 20 coins.

#include "engine/scene/Singleton.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardTimer.h"

namespace Vexmoor {

/// One per run, on an object that survives scene loads.
class DailyRewardController1 : public engine::Behaviour<DailyRewardController1, RewardTimer> {
public:
    /// The key of the next cycle's start.
    static constexpr std::string_view NextRewardTimePPK = Keys::NextDailyRewardTime;

    static inline engine::Singleton<DailyRewardController1> instance{};
    /// The live timer, or null.
    static DailyRewardController1* Instance() { return instance.Get(); }

    DailyRewardController1() : Behaviour(NextRewardTimePPK, 24, 5, 20) {}

    void Awake() override { instance.KeepFirst(*this); }
};

}  // namespace Vexmoor
