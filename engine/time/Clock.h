#pragma once
// Frame time is real time times the time scale. Physics steps are 0.02 scaled seconds each, as many
// per frame as scaled time allows (none at time scale 0). Real time goes on regardless.
//
// A hold stands scaled time still without touching the time scale, as a phone stops a game while
// another screen (a full-screen advertisement) covers it: while any hold is taken, frames carry no
// scaled time and no physics steps, and the time scale the game sets meanwhile takes effect once
// the last hold is released.

#include <cstdint>

namespace engine {

/// The world's clocks, advanced by World::Frame.
class Clock {
public:
    /// Length of one physics step in scaled seconds.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// At most this many physics steps run in one frame, so a long stall cannot snowball.
    static constexpr int kMaxStepsPerFrame = 10;
    /// The frame times the game plays the same at (measured: from 1/10000 s to 1/15 s every level
    /// plays out alike; from 0.1 s movement outruns contacts and a battle can stall). Longer real
    /// frames are played as this long.
    static constexpr double kMinFrameTime = 1e-4;
    static constexpr double kMaxFrameTime = 0.05;

    /// Scaled seconds of this frame; inside a physics step, the step's length.
    float DeltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    /// Real seconds of this frame.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    float TimeScale() const { return timeScale_; }
    /// Takes effect from the next frame; negative scales count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Takes a hold (see the top of the file); from the next frame on, scaled time stands still.
    void Hold() { ++holds_; }
    /// Releases a hold taken by Hold.
    void Release() {
        if (holds_ > 0) --holds_;
    }
    /// True while a hold is taken.
    bool Held() const { return holds_ > 0; }
    /// Scaled seconds since the world started.
    double GameTime() const { return gameTime_; }
    /// Real seconds since the world started.
    double RealTime() const { return realTime_; }
    /// Frames begun since the world started; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount_; }
    /// Physics steps run since the world started.
    std::int64_t PhysicsStepCount() const { return physicsSteps_; }

private:
    friend class World;
    void BeginFrame(double realDt) {
        ++frameCount_;
        const double scale = holds_ > 0 ? 0.0 : timeScale_;
        unscaledDeltaTime_ = float(realDt);
        deltaTime_ = float(realDt * scale);
        gameTime_ += realDt * scale;
        realTime_ += realDt;
        accumulator_ += realDt * scale;
    }
    /// True when another physics step is due this frame; consumes it.
    bool TakePhysicsStep(int stepsSoFar) {
        // A hair of slack so that 0.02 s of accumulated frames is not lost to rounding.
        if (accumulator_ + 1e-9 < kFixedDeltaTime) return false;
        if (stepsSoFar >= kMaxStepsPerFrame) {
            accumulator_ = 0;
            return false;
        }
        accumulator_ -= kFixedDeltaTime;
        if (accumulator_ < 0) accumulator_ = 0;
        ++physicsSteps_;
        return true;
    }

    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::int64_t physicsSteps_ = 0;
    int holds_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
