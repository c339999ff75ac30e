// A planned spin: it lands exactly where it was told, speeds up, runs and slows without a jump in
// speed, and never turns back.

#include "engine/anim/SpinMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Easing.h"

namespace {

using engine::SpinMotion;
using engine::SpinProfile;

struct SpinCase {
    const char* name;
    float from, distance;
    SpinProfile profile;
};

class Spins : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spins, LandExactlyOnTheTargetWithSmoothMonotoneMotion) {
    const SpinCase& c = GetParam();
    SpinMotion m;
    m.Start(c.from, c.distance, c.profile);
    const float duration = c.profile.Duration();
    const float dt = 1.0f / 60.0f;
    const SpinProfile& p = c.profile;
    const float top = std::fabs(c.distance) / (p.speedUp / 2 + p.cruise + p.slowDown / 3);
    // The steepest planned change of speed: the even ramp, or the start of the slow-down.
    const float steepest = std::max(top / p.speedUp, 2 * top / p.slowDown);
    float last = m.Angle(), lastSpeed = 0, peak = 0;
    bool stopped = false;
    int steps = 0;
    while (!stopped && steps < 100000) {
        stopped = m.Advance(dt);
        ++steps;
        const float angle = m.Angle();
        // Never back: each step goes the way of the distance.
        EXPECT_GE((angle - last) * std::copysign(1.0f, c.distance), -1e-3f) << "step " << steps;
        // No jump in speed, measured from the way travelled, from one frame to the next (the phases join).
        const float speed = std::fabs(angle - last) / dt;
        EXPECT_LE(std::fabs(speed - lastSpeed), steepest * dt * 1.05f + 0.05f) << "step " << steps;
        EXPECT_NEAR(std::fabs(m.Speed()), speed, steepest * dt + 0.05f) << "step " << steps;
        peak = std::max(peak, speed);
        last = angle;
        lastSpeed = speed;
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(m.Angle(), c.from + c.distance);  // exactly, not nearly
    EXPECT_EQ(m.Speed(), 0.0f);
    EXPECT_NEAR(float(steps) * dt, duration, dt + 1e-4f);
    // The top speed is what the distance needs over the three phases: a/2 + c + d/3 seconds of it.
    EXPECT_NEAR(peak, top, top * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(SpinMotion, Spins,
                         ::testing::Values(SpinCase{"clockwise", 12.5f, -1625.0f, {0.6f, 1.2f, 2.8f}},
                                           SpinCase{"counter", 350.0f, 1800.0f, {0.5f, 0.0f, 3.0f}},
                                           SpinCase{"noCruise", 0.0f, -1441.3f, {1.0f, 0.0f, 1.0f}},
                                           SpinCase{"short", 90.0f, -20.0f, {0.2f, 0.3f, 0.4f}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SpinMotion, PhasesSpeedUpRunAndSlowDown) {
    const SpinProfile p{1.0f, 2.0f, 3.0f};
    const float d = -3600.0f;
    const float top = std::fabs(d) / (0.5f + 2.0f + 1.0f);
    // Speed rises evenly while speeding up, holds in the run, falls to rest with a crawl at the end.
    EXPECT_NEAR(std::fabs(p.Speed(d, 0.5f)), top / 2, 1e-2f);
    EXPECT_NEAR(std::fabs(p.Speed(d, 1.5f)), top, 1e-2f);
    EXPECT_NEAR(std::fabs(p.Speed(d, 2.99f)), top, 1e-2f);
    EXPECT_NEAR(std::fabs(p.Speed(d, 4.5f)), top / 4, 1e-2f);
    EXPECT_LT(std::fabs(p.Speed(d, 5.9f)), top * 0.01f);
    // Distance matches speed: the ramp covers half of full speed, the slow-down a third.
    EXPECT_NEAR(p.Travelled(d, 1.0f), -top * 0.5f, 0.05f);
    EXPECT_NEAR(p.Travelled(d, 3.0f), -top * 2.5f, 0.05f);
    EXPECT_EQ(p.Travelled(d, 6.0f), d);
    EXPECT_EQ(p.Travelled(d, -1.0f), 0.0f);
}

TEST(SpinMotion, AProfileOfNoTimeOrAFinishJumpsToTheEnd) {
    SpinMotion m;
    m.Start(10.0f, -730.0f, {0, 0, 0});
    EXPECT_TRUE(m.Moving());
    EXPECT_TRUE(m.Advance(0.0f));
    EXPECT_EQ(m.Angle(), -720.0f);

    m.Start(0.0f, 500.0f, {});
    m.Advance(0.5f);
    EXPECT_TRUE(m.Finish());
    EXPECT_FALSE(m.Finish());  // once
    EXPECT_EQ(m.Angle(), 500.0f);
    EXPECT_FALSE(m.Advance(1.0f));  // at rest, nothing more happens
}

TEST(Easing, CurvesRunFromZeroToOneAndHoldTheirEnds) {
    for (auto curve :
         {engine::ease::Linear, engine::ease::InQuad, engine::ease::OutCubic, engine::ease::InOutCubic}) {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
        EXPECT_EQ(curve(-0.5f), 0.0f);
        EXPECT_EQ(curve(1.5f), 1.0f);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = curve(float(i) / 100.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    EXPECT_LT(engine::ease::InQuad(0.5f), 0.5f);    // slow start
    EXPECT_GT(engine::ease::OutCubic(0.5f), 0.5f);  // fast start
    EXPECT_FLOAT_EQ(engine::ease::InOutCubic(0.5f), 0.5f);
}

}  // namespace
