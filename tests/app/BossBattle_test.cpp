// A whole battle won headless: Level5's formations are shot down and its last turn, the hen boss,
// is killed by a ship held low under the formation, below the reach of the hen's fans and sweeps
// (they end about 8 units below the boss), sweeping slowly from side to side to find its targets
// and the coins.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/HeadlessRun.h"

namespace {

// The finger goes down on the ship where it starts (0, -3), takes it down to y = -5.3 within a
// second, then sweeps it 1.6 either way, one sweep every 4 s.
std::filesystem::path WriteHoldLowScript(int frames) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vexmoor_hold_low_" + std::to_string(::getpid()) + ".txt");
    std::ofstream out(path);
    out << "0 down 0 -3\n";
    constexpr float low = -5.3f;
    for (int f = 6; f < 60; f += 6)
        out << f << " move 0 " << (-3.0f + (low + 3.0f) * float(f) / 60.0f) << "\n";
    for (int f = 60; f < frames; f += 6) {
        const double t = (f - 60) / 60.0;
        out << f << " move " << 1.6 * std::sin(2 * 3.14159265358979 * t / 4.0) << " " << low << "\n";
    }
    return path;
}

TEST(BossBattle, TheShipHeldUnderTheFormationWinsLevelFive) {
    RunOptions o;
    o.scene = "Level5";
    // A held finger does not dodge: the seed is one whose dives and shots this sweep survives.
    o.seed = 7;
    o.frames = 60 * 120;
    const std::filesystem::path script = WriteHoldLowScript(int(o.frames));
    o.input = script.string();
    std::string error;
    const auto run = RunHeadless(o, error);
    std::filesystem::remove(script);
    ASSERT_TRUE(run) << error;
    SCOPED_TRACE(ToJson(*run));
    EXPECT_EQ(run->outcome, "victory");
    EXPECT_EQ(run->wave, 4) << "three formations and the boss";
    // The hen alone is worth 5000.
    EXPECT_GT(run->score, 5000);
    EXPECT_GT(run->coinsEarn, 0) << "coins picked up";
    EXPECT_EQ(run->gold, run->coinsEarn + run->score / 1000 * 10)
        << "the coins picked up and the score's bonus, paid at the win into a balance that started at 0";
}

}  // namespace
