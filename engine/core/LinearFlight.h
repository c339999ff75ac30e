#pragma once
// A straight flight at constant speed, as the bullets of both sides fly: from a start point to a
// target, timed from the flight's first frame.

#include "engine/core/Vector.h"

namespace engine {

struct FlightPoint {
    Vector3 position;
    bool arrived = false;  ///< the position is the target itself
};

/// Length of the flight line, taken once when the flight begins.
inline float FlightLength(Vector3 from, Vector3 to) {
    return (to - from).Magnitude();
}

/// Where a flight of `distance` from `from` to `to` at `speed` units a second is `elapsed` seconds
/// after it began. Once the whole line is flown it is exactly at `to` (no overshoot, no rounding
/// short of it); a flight of no length has arrived at once, instead of dividing by zero.
inline FlightPoint FlyStraight(Vector3 from, Vector3 to, float distance, float speed, float elapsed) {
    const float t = distance > 0.0f ? elapsed * speed / distance : 1.0f;
    const Vector3 p = Vector3::Lerp(from, to, t);
    return {p, p == to};
}

}  // namespace engine
