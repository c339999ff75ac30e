#pragma once
// A wheel of slots that spins and stops on a slot of its own choosing: the prize wheel's mechanism,
// with nothing of any game in it. Games derive from it and add what a spin costs and pays.
//
// Slots are weighted (scene settings): a spin draws its slot from the world's seeded random numbers,
// so a run repeats from its seed, with slot i coming up weight[i] / total of the time. The stop is
// planned at the start (SpinMotion): the disc turns clockwise at least `minTurns` times, speeding
// up, running and slowing down, and comes to rest with the chosen slot under the selector, somewhere
// within the middle `stopSpread` of its width.
//
// Geometry: the selector points down at the top of the disc. In the disc's own frame slot 0 is
// centred at the top and the others follow clockwise, each 360 / slots wide; at disc rotation r
// (degrees counter-clockwise) the slot under the selector is round(r / width) mod slots.
//
// Events, in order, for each spin:
//   onSpinStart                 when the disc starts to turn;
//   onSlotPass                  each frame in which a slot edge passes the selector (the tick);
//   OnWheelStopped(), onSpinEnd when the disc comes to rest: the derived class's hook first;
//   slot's onReward             `collectDelay` seconds later, once per spin.
// A spin is one at a time: SpinOnce refuses while the disc turns. Starting a spin while a reward
// still waits for its delay pays that reward first. A wheel deactivated mid-spin (its panel closed,
// its scene left) settles at once: it stops on its slot and pays it, so a spin is never lost.

#include <vector>

#include "engine/anim/SpinMotion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

/// One slot of a wheel.
struct WheelSlot {
    /// How often it comes up, relative to the others; 0 or less: never.
    int weight = 1;
    /// Called when a spin that stopped on this slot pays out.
    std::vector<Handler> onReward;
};

/// A spinning wheel of weighted slots (see the top of this file).
class SlotWheel : public Component {
public:
    std::vector<WheelSlot> slots;
    /// The object that turns (its local rotation is the wheel's); optional.
    ObjectRef disc;
    /// The pointer over the top; it flicks back as each slot edge passes it. Optional.
    ObjectRef selector;
    /// Seconds of the speed-up, the run and the slow-down.
    SpinProfile profile;
    /// Whole turns a spin makes at least before its last part turn onto the chosen slot.
    int minTurns = 4;
    /// Seconds from the stop to the slot's reward.
    float collectDelay = 1.0f;
    /// The part of a slot's width, around its middle, in which the wheel may come to rest (0..0.95).
    float stopSpread = 0.7f;
    /// Degrees the selector is knocked by each edge that passes it.
    float selectorKick = 16.0f;
    /// Runs on real time instead of scaled time (a wheel over a paused screen).
    bool unscaledTime = false;

    std::vector<Handler> onSpinStart;
    std::vector<Handler> onSlotPass;
    std::vector<Handler> onSpinEnd;

    /// Spins once with no forced slot. False, and nothing changes, while the disc turns or when no
    /// slot has a positive weight.
    bool SpinOnce();
    /// True when a spin could start now (not turning, some slot can come up).
    bool CanSpin() const;
    /// Ends a spin at once: stops on its slot, raises the stop events and pays the reward now.
    void Settle();

    /// True while the disc turns.
    bool Spinning() const { return motion_.Moving(); }
    /// True from the stop until the reward is paid.
    bool RewardPending() const { return rewardPending_; }
    /// The slot of the spin in progress or of the last one; -1 before the first.
    int WinningSlot() const { return winner_; }
    /// The disc's rotation, degrees counter-clockwise (kept within [0, 360) at rest).
    float Rotation() const { return motion_.Moving() ? motion_.Angle() : rotation_; }
    /// Degrees per slot.
    float SlotWidth() const;
    /// The slot under the selector at disc rotation `rotation`; -1 without slots.
    int SlotAt(float rotation) const;
    /// Spins made so far.
    int SpinCount() const { return spins_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// Runs when the disc comes to rest, before onSpinEnd: a game's own addition to the stop.
    virtual void OnWheelStopped() {}

private:
    int ChooseSlot();
    void Turn(float rotation);
    void Stopped();
    void PayReward();
    int EdgeIndex(float rotation) const;

    SpinMotion motion_;
    float rotation_ = 0;
    float selectorAngle_ = 0;
    float collectTimer_ = 0;
    int winner_ = -1;
    int lastEdge_ = 0;
    int spins_ = 0;
    bool rewardPending_ = false;
};

}  // namespace engine
