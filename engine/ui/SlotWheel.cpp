#include "engine/ui/SlotWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/WeightedChoice.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Copies first: a handler may start the next spin or close the wheel.
void Raise(const std::vector<Handler>& handlers) {
    const std::vector<Handler> calls = handlers;
    for (const Handler& h : calls) h();
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// How fast the knocked selector swings back, per second.
constexpr float kSelectorReturn = 14.0f;
}  // namespace

float SlotWheel::SlotWidth() const {
    return slots.empty() ? 360.0f : 360.0f / float(slots.size());
}

int SlotWheel::SlotAt(float rotation) const {
    if (slots.empty()) return -1;
    const int n = int(slots.size());
    const int i = int(std::lround(Wrap360(rotation) / SlotWidth())) % n;
    return i;
}

int SlotWheel::EdgeIndex(float rotation) const {
    // Edges lie half a slot either side of each middle; counted over the whole turn travelled.
    return int(std::floor(rotation / SlotWidth() + 0.5f));
}

bool SlotWheel::CanSpin() const {
    if (motion_.Moving()) return false;
    return std::any_of(slots.begin(), slots.end(), [](const WheelSlot& s) { return s.weight > 0; });
}

int SlotWheel::ChooseSlot() {
    return WeightedChoice(Random(), int(slots.size()),
                          [this](int i) { return slots[std::size_t(i)].weight; });
}

bool SlotWheel::SpinOnce() {
    if (!CanSpin()) return false;
    if (rewardPending_) PayReward();
    winner_ = ChooseSlot();
    ++spins_;

    // Where it comes to rest: the slot's middle, moved by up to half the spread either way.
    const float width = SlotWidth();
    const float spread = std::clamp(stopSpread, 0.0f, 0.95f);
    const float jitter = Random().Range(-spread / 2, spread / 2) * width;
    const float target = Wrap360(float(winner_) * width + jitter);
    // Clockwise (the rotation falls): the whole turns, then whatever is left down to the target.
    const float rest = Wrap360(rotation_ - target);
    const float distance = -(float(std::max(0, minTurns)) * 360.0f + rest);
    motion_.Start(rotation_, distance, profile);
    lastEdge_ = EdgeIndex(rotation_);
    Raise(onSpinStart);
    return true;
}

void SlotWheel::Settle() {
    if (motion_.Finish()) {
        Turn(motion_.Angle());
        Stopped();
    }
    if (rewardPending_) PayReward();
}

void SlotWheel::Turn(float rotation) {
    const int edge = EdgeIndex(rotation);
    if (edge != lastEdge_) {
        lastEdge_ = edge;
        // The rim under a clockwise wheel's top runs to the right and drags the tip along.
        selectorAngle_ = selectorKick;
        Raise(onSlotPass);
    }
    if (GameObject* d = disc.Get()) d->SetLocalRotation(rotation);
}

void SlotWheel::Stopped() {
    rotation_ = Wrap360(motion_.Target());
    lastEdge_ = EdgeIndex(rotation_);
    if (GameObject* d = disc.Get()) d->SetLocalRotation(rotation_);
    rewardPending_ = true;
    collectTimer_ = collectDelay;
    OnWheelStopped();
    Raise(onSpinEnd);
    if (rewardPending_ && collectTimer_ <= 0) PayReward();
}

void SlotWheel::PayReward() {
    rewardPending_ = false;
    if (winner_ >= 0 && winner_ < int(slots.size())) Raise(slots[std::size_t(winner_)].onReward);
}

void SlotWheel::OnEnable() {
    if (GameObject* d = disc.Get()) d->SetLocalRotation(Rotation());
}

void SlotWheel::OnDisable() {
    Settle();
    selectorAngle_ = 0;
    if (GameObject* s = selector.Get()) s->SetLocalRotation(0);
}

void SlotWheel::Update() {
    const float dt = unscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime();
    if (motion_.Moving()) {
        const bool stopped = motion_.Advance(dt);
        Turn(motion_.Angle());
        if (stopped) Stopped();
    } else if (rewardPending_) {
        collectTimer_ -= dt;
        if (collectTimer_ <= 0) PayReward();
    }
    selectorAngle_ *= math::Exp(-kSelectorReturn * dt);
    if (std::fabs(selectorAngle_) < 0.05f) selectorAngle_ = 0;
    if (GameObject* s = selector.Get()) s->SetLocalRotation(selectorAngle_);
}

}  // namespace engine
