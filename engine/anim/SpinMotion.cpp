/*
 * Evaluates a three-phase spin at any time from its profile and distance. Duration, Travelled and
 * Speed each derive the same plan through Plan, so they agree on phase lengths and top speed.
 * SpinMotion only accumulates time and queries its profile; once stopped it reports the target
 * itself, not a computed curve value.
 */
#include "engine/anim/SpinMotion.h"

#include <algorithm>

#include "engine/anim/Easing.h"

namespace engine {
namespace {
struct Phases {
    float a, c, d;  // seconds of each phase, none negative
    float top;      // top speed per degree of distance
};

Phases Plan(const SpinProfile& p) {
    Phases ph{std::max(0.0f, p.speedUp), std::max(0.0f, p.cruise), std::max(0.0f, p.slowDown), 0};
    // Distance = top * (a/2 + c + d/3): the ramp covers half what full speed would, the cubic slow-down
    // a third (it starts at three times its average speed).
    const float span = ph.a / 2 + ph.c + ph.d / 3;
    // The default 0.6, 1.2 and 2.8 seconds give a span of about 2.43, so 360 degrees peaks near
    // 148 degrees per second. A top of 0 makes Travelled return the full distance at once.
    ph.top = span > 0 ? 1.0f / span : 0.0f;
    return ph;
}
}  // namespace

float SpinProfile::Duration() const {
    const Phases ph = Plan(*this);
    return ph.a + ph.c + ph.d;
}

float SpinProfile::Travelled(float distance, float t) const {
    const Phases ph = Plan(*this);
    if (ph.top <= 0 || t >= ph.a + ph.c + ph.d) return distance;
    if (t <= 0) return 0;
    const float v = distance * ph.top;
    // A phase of zero length fails its test, so its duration is never a divisor.
    if (t < ph.a) return v * ph.a / 2 * ease::InQuad(t / ph.a);
    const float ramp = v * ph.a / 2;
    if (t < ph.a + ph.c) return ramp + v * (t - ph.a);
    const float slow = v * ph.d / 3;
    return ramp + v * ph.c + slow * ease::OutCubic((t - ph.a - ph.c) / ph.d);
}

float SpinProfile::Speed(float distance, float t) const {
    const Phases ph = Plan(*this);
    if (ph.top <= 0 || t <= 0 || t >= ph.a + ph.c + ph.d) return 0;
    const float v = distance * ph.top;
    if (t < ph.a) return v * t / ph.a;
    if (t < ph.a + ph.c) return v;
    // Speed falls with the square of the time left: halfway through the slow-down, a quarter
    // remains.
    const float left = 1.0f - (t - ph.a - ph.c) / ph.d;
    return v * left * left;
}

void SpinMotion::Start(float from, float distance, const SpinProfile& profile) {
    profile_ = profile;
    from_ = from;
    distance_ = distance;
    time_ = 0;
    moving_ = true;
}

bool SpinMotion::Advance(float dt) {
    if (!moving_) return false;
    // A negative step counts as zero, so the spin never runs backwards in time.
    time_ += std::max(0.0f, dt);
    if (time_ < profile_.Duration()) return false;
    moving_ = false;
    return true;
}

bool SpinMotion::Finish() {
    if (!moving_) return false;
    time_ = profile_.Duration();
    moving_ = false;
    return true;
}

float SpinMotion::Angle() const {
    if (!moving_) return Target();
    return from_ + profile_.Travelled(distance_, time_);
}

float SpinMotion::Speed() const {
    return moving_ ? profile_.Speed(distance_, time_) : 0.0f;
}

}  // namespace engine
