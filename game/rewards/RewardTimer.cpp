#include "game/rewards/RewardTimer.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/rewards/StoredTime.h"

namespace Vexmoor {

engine::Ticks RewardTimer::NextRewardTime() const {
    const engine::Ticks now = engine::WallClock::Game().Now();
    const std::string text = Prefs().GetString(key_);
    if (text.empty()) return now;
    // A damaged value reads as due now (never a crash or a nonsense countdown); the next reset
    // writes a sound one over it.
    const auto stored = ReadStoredTime(key_, text, Log(), unreadableLogged_);
    if (!stored) return now;
    // More than one interval ahead can only come from a clock that was once set forward (or an
    // edited store): waiting one interval from now keeps a clock moved back from earning a gift
    // early, without locking the gift for years.
    const engine::Ticks latest = now + Interval();
    if (stored->instant > latest) {
        Prefs().SetString(key_, EncodeStoredTime(latest, true));
        Prefs().Save();
        return latest;
    }
    return stored->instant;
}

engine::Ticks RewardTimer::TimeUntilReward() const {
    return NextRewardTime() - engine::WallClock::Game().Now();
}

bool RewardTimer::CanRewardNow() const {
    return TimeUntilReward() <= 0;
}

engine::Ticks RewardTimer::Interval() const {
    return engine::Ticks(rewardIntervalHours) * engine::kTicksPerHour +
           engine::Ticks(rewardIntervalMinutes) * engine::kTicksPerMinute +
           engine::Ticks(rewardIntervalSeconds) * engine::kTicksPerSecond;
}

void RewardTimer::ResetNextRewardTime() {
    StoreNextRewardTime(engine::WallClock::Game().Now() + Interval());
}

void RewardTimer::StoreNextRewardTime(engine::Ticks time) {
    Prefs().SetString(key_, EncodeStoredTime(time, true));
    unreadableLogged_ = false;  // a later damage is news again
    Prefs().Save();
}

int RewardTimer::DrawRewardAmount() const {
    // The integer range's upper end is exclusive underneath, so max + 1 includes max.
    return Random().Range(minRewardCoinValue, maxRewardCoinValue + 1) / 5 * 5;
}

}  // namespace Vexmoor
