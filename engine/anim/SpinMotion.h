#pragma once
// A turn that speeds up, runs, slows down and stops on an exact angle: the motion of a prize wheel
// or a dial. It is planned whole at its start, so where it stops is decided before it moves:
//   - speed up: constant acceleration from rest (ease::InQuad) for `speedUp` seconds;
//   - cruise: the top speed for `cruise` seconds;
//   - slow down: ease::OutCubic to rest for `slowDown` seconds.
// The top speed is worked out from the distance so that the three phases join without a jump in
// speed and the last step lands exactly on start + distance. A value type: the owner advances it
// and applies Angle() to whatever turns.

namespace engine {

/// Seconds of the three phases of a spin (each >= 0; all 0 jumps straight to the end).
struct SpinProfile {
    float speedUp = 0.6f;
    float cruise = 1.2f;
    float slowDown = 2.8f;

    /// Seconds from start to rest.
    float Duration() const;
    /// Degrees covered `t` seconds into a spin of `distance` degrees (signed), from 0 to distance.
    float Travelled(float distance, float t) const;
    /// Degrees per second at `t` (signed like distance); 0 before the start and after the stop.
    float Speed(float distance, float t) const;
};

/// One spin in progress.
class SpinMotion {
public:
    /// Starts a spin from `from` degrees by `distance` degrees (negative: clockwise).
    void Start(float from, float distance, const SpinProfile& profile);
    /// Moves `dt` seconds on; returns true on the step that comes to rest.
    bool Advance(float dt);
    /// Jumps to the end; returns true when it was still moving.
    bool Finish();

    /// True from Start until the stop.
    bool Moving() const { return moving_; }
    /// The angle now: exactly from + distance once at rest.
    float Angle() const;
    /// Where it comes to rest.
    float Target() const { return from_ + distance_; }
    /// Degrees per second now (signed).
    float Speed() const;
    /// Seconds since the start.
    float Elapsed() const { return time_; }

private:
    SpinProfile profile_;
    float from_ = 0;
    float distance_ = 0;
    float time_ = 0;
    bool moving_ = false;
};

}  // namespace engine
