#pragma once
// The daily gift's timer: every 6 hours the claim button of the home screen pays 20 to 50 coins.

#include "engine/scene/Singleton.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardTimer.h"

namespace Vexmoor {

/// One per run, on an object that survives scene loads.
class DailyRewardController : public engine::Behaviour<DailyRewardController, RewardTimer> {
public:
    /// The key of the next gift's time.
    static constexpr std::string_view NextFreeAdsRewardTimePPK = Keys::NextFreeRewardTime;

    static inline engine::Singleton<DailyRewardController> instance{};
    /// The live timer, or null.
    static DailyRewardController* Instance() { return instance.Get(); }

    DailyRewardController() : Behaviour(NextFreeAdsRewardTimePPK, 6, 20, 50) {}

    void Awake() override { instance.KeepFirst(*this); }
};

}  // namespace Vexmoor
