// Frame time, time scale and physics steps.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::Clock;
using engine::World;
using support::Recorder;

namespace {

struct StepCase {
    float scale;
    int steps;        // physics steps in one second of 60 Hz frames
    int maxPerFrame;  // most steps in any one of those frames
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// 0.02 scaled seconds a step: 50 a second at full speed, 25 in half-speed slow motion, none paused.
TEST_P(PhysicsSteps, OneSecondAtSixtyHertz) {
    World world;
    auto& r = world.CreateObject("O").AddComponent<Recorder>();
    int fixed = 0;
    float fixedDt = -1, updateDt = -1;
    r.onFixedUpdate = [&](Recorder& self) {
        ++fixed;
        fixedDt = self.Time().DeltaTime();
    };
    r.onUpdate = [&](Recorder& self) { updateDt = self.Time().DeltaTime(); };
    world.Frame(1.0 / 60);  // starts the component
    world.Time().SetTimeScale(GetParam().scale);
    const auto before = world.Time().PhysicsStepCount();
    const double gameBefore = world.Time().GameTime();
    int maxPerFrame = 0;
    for (int i = 0; i < 60; ++i) {
        auto stepsBefore = world.Time().PhysicsStepCount();
        world.Frame(1.0 / 60);
        maxPerFrame = std::max(maxPerFrame, int(world.Time().PhysicsStepCount() - stepsBefore));
    }
    EXPECT_EQ(world.Time().PhysicsStepCount() - before, GetParam().steps);
    EXPECT_EQ(maxPerFrame, GetParam().maxPerFrame);
    EXPECT_NEAR(world.Time().GameTime() - gameBefore, GetParam().scale, 1e-9);
    EXPECT_NEAR(world.Time().RealTime(), 61.0 / 60, 1e-9) << "real time goes on whatever the scale";
    EXPECT_NEAR(updateDt, GetParam().scale / 60.0f, 1e-7);
    EXPECT_FLOAT_EQ(world.Time().UnscaledDeltaTime(), 1.0f / 60);
    if (GetParam().steps > 0) {
        EXPECT_EQ(fixed, GetParam().steps);
        EXPECT_FLOAT_EQ(fixedDt, 0.02f) << "DeltaTime inside FixedUpdate is the step's length";
    }
}

// A hold (another screen covering the game) stands scaled time still whatever the time scale, and
// keeps the scale the game sets meanwhile for when the last hold is released.
TEST(ClockHold, StandsScaledTimeStillAndKeepsTheScaleForTheRelease) {
    World world;
    world.Frame(1.0 / 60);
    world.Time().Hold();
    world.Time().Hold();  // two screens at once: both must go
    const double game = world.Time().GameTime();
    const auto steps = world.Time().PhysicsStepCount();
    world.Time().SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(world.Time().GameTime(), game);
    EXPECT_EQ(world.Time().PhysicsStepCount(), steps);
    EXPECT_EQ(world.Time().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(world.Time().UnscaledDeltaTime(), 1.0f / 60) << "real time goes on";
    EXPECT_EQ(world.Time().TimeScale(), 0.5f);
    world.Time().Release();
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Time().GameTime(), game) << "still held once";
    world.Time().Release();
    world.Time().Release();  // one release too many is no hold taken in advance
    EXPECT_FALSE(world.Time().Held());
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    EXPECT_NEAR(world.Time().GameTime() - game, 0.5, 1e-9) << "at the scale set while held";
    world.Time().Hold();
    EXPECT_TRUE(world.Time().Held()) << "a hold after the extra release counts";
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsSteps,
                         ::testing::Values(StepCase{1.0f, 50, 1}, StepCase{0.5f, 25, 1}, StepCase{0.0f, 0, 0},
                                           StepCase{2.0f, 100, 2}));

TEST(Time, TimeScaleTakesEffectNextFrame) {
    World world;
    world.Frame(0.1);
    world.Time().SetTimeScale(0.5f);
    EXPECT_NEAR(world.Time().GameTime(), 0.1, 1e-9);
    world.Frame(0.1);
    EXPECT_NEAR(world.Time().GameTime(), 0.15, 1e-9);
    world.Time().SetTimeScale(-3);
    EXPECT_EQ(world.Time().TimeScale(), 0.0f);
    EXPECT_EQ(world.Time().FrameCount(), 2);
}

// A long stall runs a bounded number of steps and does not carry the rest into later frames.
TEST(Time, LongStallDoesNotSnowball) {
    World world;
    world.Frame(1.0);
    EXPECT_EQ(world.Time().PhysicsStepCount(), Clock::kMaxStepsPerFrame);
    world.Frame(0.02);
    EXPECT_EQ(world.Time().PhysicsStepCount(), Clock::kMaxStepsPerFrame + 1);
}

}  // namespace
