// Level1 played by the headless runner with the scripts under tests/e2e/scripts: the ship held under
// the formation's left side is rammed by a hunt, at full speed while the finger is down and at half
// speed once it is lifted.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessRun.h"

namespace {
std::string Script(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "e2e" / "scripts" / name).string();
}

RunSummary PlayLevel1(const char* script) {
    RunOptions o;
    o.scene = "Level1";
    o.seed = 1;
    o.frames = 60 * 100;
    o.input = Script(script);
    std::string error;
    auto s = RunHeadless(o, error);
    EXPECT_TRUE(s) << error;
    return s.value_or(RunSummary{});
}

TEST(Level1Run, HeldTheBattleRunsAtFullSpeedUntilAHuntRamsTheShip) {
    const RunSummary s = PlayLevel1("level1_hold.txt");
    EXPECT_EQ(s.outcome, "defeat");
    EXPECT_LT(s.frames, 60 * 100);
    EXPECT_NEAR(s.gameTime, s.frames / 60.0, 1e-6);
    EXPECT_GT(s.gameTime, 6.0) << "not before the first turn's chickens are in and hunting";
}

TEST(Level1Run, LiftedTheBattleRunsAtHalfSpeed) {
    const RunSummary held = PlayLevel1("level1_hold.txt");
    const RunSummary s = PlayLevel1("level1_lift.txt");
    EXPECT_EQ(s.outcome, "defeat");
    // The time scale changes from the frame after the release (frame 120).
    EXPECT_NEAR(s.gameTime, 121 / 60.0 + (s.frames - 121) / 120.0, 1e-6);
    EXPECT_GT(s.frames, held.frames + 300) << "the same battle takes longer in real time";
}

}  // namespace
