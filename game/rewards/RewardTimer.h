#pragma once
// The reward timer's design, shared by the daily gift's timer and the free-coin cycle's: it keeps the
// next reward time in the preference store, under its own key, in the stored form of StoredTime.h.
//
// "Now" is the game's calendar clock (engine::WallClock::Game()). Every span is computed between UTC
// instants, so a daylight-saving change never shifts a countdown; a device clock moved forward makes
// the reward due sooner, moved back makes the wait longer by as much, up to one interval from now: a
// stored time further ahead (a clock once set forward, year 9999) is taken as now plus one interval
// and stored so.
//
// A stored value the timer cannot read (not a decimal 64-bit integer, or an instant outside years
// 1..9999: a store edited or damaged from outside, never written by the game) counts as due now. It
// is logged once per timer and replaced by a sound time at the next reset.

#include <string_view>

#include "engine/core/WallClock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

namespace Vexmoor {

/// The fields and operations both timers share. Each timer class adds its key, its defaults and its
/// class-wide `Instance`.
class RewardTimer : public engine::Component {
public:
    /// Switches the served button off: its screen neither shows nor updates it.
    bool disable = false;
    /// The wait between two rewards.
    int rewardIntervalHours = 0;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    /// The coin range, both ends included.
    int minRewardCoinValue = 0;
    int maxRewardCoinValue = 0;

    /// The stored next reward time (UTC); now when the key is missing, empty or unreadable; at most
    /// now + Interval (a later one is stored as that).
    engine::Ticks NextRewardTime() const;
    /// NextRewardTime minus now: a signed span.
    engine::Ticks TimeUntilReward() const;
    /// True when TimeUntilReward is zero or negative.
    bool CanRewardNow() const;
    /// Next reward time := now + the interval; stored and saved.
    void ResetNextRewardTime();
    /// Writes `time` under the key in the stored form and saves the preference store at once.
    void StoreNextRewardTime(engine::Ticks time);
    /// The interval as a span.
    engine::Ticks Interval() const;
    /// A uniform draw from the coin range (both ends included), rounded down to a multiple of 5.
    int DrawRewardAmount() const;

    /// The preference key of the next reward time.
    std::string_view Key() const { return key_; }

protected:
    RewardTimer(std::string_view key, int hours, int minRewardCoins, int maxRewardCoins)
        : rewardIntervalHours(hours),
          minRewardCoinValue(minRewardCoins),
          maxRewardCoinValue(maxRewardCoins),
          key_(key) {}

private:
    std::string_view key_;
    mutable bool unreadableLogged_ = false;
};

/// A timer class of its own (Self): its class-wide `Instance`, kept by the first copy of a run.
template <class Self>
class RewardTimerOf : public engine::Behaviour<Self, RewardTimer> {
public:
    static inline engine::Singleton<Self> instance{};
    /// The live timer, or null.
    static Self* Instance() { return instance.Get(); }

    /// A second copy destroys its own object; the first survives scene loads.
    void Awake() override { instance.KeepFirst(static_cast<Self&>(*this)); }

protected:
    using engine::Behaviour<Self, RewardTimer>::Behaviour;
};

}  // namespace Vexmoor
