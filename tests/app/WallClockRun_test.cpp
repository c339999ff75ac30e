// --now pins the wall clock for a run, which then moves on with the frames' real time.

#include <gtest/gtest.h>

#include "app/HeadlessRun.h"
#include "engine/core/WallClock.h"

namespace {

TEST(WallClockRun, NowStartsTheClockAndTheFramesMoveIt) {
    RunOptions o;
    o.scene = "Level1";
    o.frames = 120;
    o.dt = 0.05;
    o.now = "2026-12-24T22:00:00+01:00";
    std::string error;
    ASSERT_TRUE(RunHeadless(o, error)) << error;
    // 21:00 UTC plus 120 frames of 0.05 s.
    EXPECT_EQ(engine::WallClock::Game().Now(), 639337428000000000 + 6 * engine::kTicksPerSecond);
    // Without --now a headless run starts at the fixed instant, so it repeats.
    o.now.clear();
    ASSERT_TRUE(RunHeadless(o, error)) << error;
    EXPECT_EQ(engine::WallClock::Game().Now(),
              *engine::ParseIsoInstant(kHeadlessNow) + 6 * engine::kTicksPerSecond);
}

TEST(WallClockRun, AMalformedNowIsAnErrorNamingTheOption) {
    RunOptions o;
    o.scene = "Level1";
    o.now = "2026-12-24T22:00:00";
    std::string error;
    EXPECT_FALSE(RunHeadless(o, error));
    EXPECT_EQ(error.rfind("--now:", 0), 0u) << error;
}

}  // namespace
