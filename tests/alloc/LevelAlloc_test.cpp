// Every shipped battle scene, played by the autoplay, allocates nothing after its first frame: the
// scene warms its pools at load from what its level file will spawn, so no bullet, enemy, coin,
// item or effect is ever made in play. Only the world's frames are counted (the autoplay is the
// player, not the game). VEXMOOR_ALLOC_TRACE=1 prints the call stack of each allocation found.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alloc/CountingNew.h"
#include "app/Autoplay.h"
#include "app/HeadlessRun.h"
#include "app/RunSummary.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"

namespace {

struct Counted {
    std::int64_t frames = 0;      // after the first
    std::size_t allocations = 0;  // in those frames
    std::int64_t firstAt = -1;    // the first frame that allocated
    std::size_t load = 0;         // building the scene and its first frame
    RunSummary summary;
};

Counted Play(const std::string& scene, std::uint64_t seed, std::int64_t frames) {
    constexpr double kFrame = 1.0 / 60.0;
    RunOptions options;
    options.scene = scene;
    options.seed = seed;
    options.autoplay = true;
    engine::World world(engine::WorldConfig{seed, {}});
    std::string error;
    EXPECT_TRUE(PrepareRun(world, options, error)) << error;
    const bool trace = std::getenv("VEXMOOR_ALLOC_TRACE") != nullptr;
    Counted c;
    Autoplay autoplay;
    const std::size_t start = alloc::Count();
    StartScene(world, scene);
    for (std::int64_t frame = 0; frame < frames && Outcome(world) == "running"; ++frame) {
        autoplay.Step(world, kFrame);
        const std::size_t before = alloc::Count();
        alloc::TraceAllocations(trace && frame > 0);
        world.Frame(kFrame);
        alloc::TraceAllocations(false);
        const std::size_t made = alloc::Count() - before;
        if (frame == 0) {
            c.load = alloc::Count() - start;
            continue;
        }
        ++c.frames;
        c.allocations += made;
        if (made > 0 && c.firstAt < 0) c.firstAt = frame;
    }
    Summarise(world, c.frames + 1, c.summary);
    if (std::getenv("POOLS_DUMP"))
        for (engine::GameObject* o : world.Roots())
            if (o->IsTemplate() && world.InstanceCount(*o) > 0)
                std::printf("POOL %s %s %zu\n", scene.c_str(), o->Name().c_str(), world.InstanceCount(*o));
    std::printf(
        "%s seed %llu: %zu allocations in %lld frames after the first (load %zu), %s at wave %d, "
        "%d kills\n",
        scene.c_str(), static_cast<unsigned long long>(seed), c.allocations, static_cast<long long>(c.frames),
        c.load, c.summary.outcome.c_str(), c.summary.wave, c.summary.kills);
    return c;
}

class EveryBattle : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBattle, AllocatesNothingAfterItsFirstFrame) {
    const std::string scene = GetParam();
    const bool endless = scene == "Endless";
    // Ten minutes of the endless mode reach its fourth boss; a level is played to its end.
    const Counted c = Play(scene, 1, endless ? 36000 : 30000);
    EXPECT_EQ(c.allocations, 0u) << "first at frame " << c.firstAt;
    EXPECT_GT(c.summary.kills, 20) << "really played";
    if (endless)
        EXPECT_GT(c.summary.wave, 40) << "past its bosses";
    else
        EXPECT_EQ(c.summary.outcome, "victory") << "to its last turn";
}

std::vector<std::string> Battles() {
    std::vector<std::string> scenes;
    for (int level = 1; level <= 23; ++level) scenes.push_back("Level" + std::to_string(level));
    scenes.push_back("Endless");
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryBattle, ::testing::ValuesIn(Battles()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// Other seeds take other paths through the same content (other drops, other guns, other fire).
TEST(LevelAlloc, TheLastLevelAndTheEndlessModeStayAtZeroOnOtherSeeds) {
    for (const std::uint64_t seed : {2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(Play("Level23", seed, 30000).allocations, 0u);
        EXPECT_EQ(Play("Endless", seed, 36000).allocations, 0u);
    }
}

}  // namespace
