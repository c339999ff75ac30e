// Every shipped battle scene, played by the autoplay, warms its pools at load from what its level
// file will spawn: no bullet, enemy, coin, item or effect is made in play, and no frame after the
// first touches the heap (only the world's frames are counted: the autoplay is the player, not the
// game).
// VEXMOOR_ALLOC_TRACE=1 prints the call stack of each allocation found after the first frame.

#include <gtest/gtest.h>

#include <algorithm>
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

// Instances the pools keep, over every template of the scene.
std::size_t Instances(const engine::World& world) {
    std::size_t n = 0;
    for (const engine::GameObject* o : world.Roots())
        if (o->IsTemplate()) n += world.InstanceCount(*o);
    return n;
}

struct Counted {
    std::int64_t frames = 0;      // after the first
    std::size_t allocations = 0;  // in those frames
    std::int64_t firstAt = -1;    // the first frame that allocated
    std::size_t load = 0;         // building the scene and its first frame
    std::size_t madeAhead = 0;    // pool instances once the first frame is over
    std::size_t made = 0;         // and at the end
    std::size_t objects = 0;      // objects once the first frame is over
    std::size_t mostObjects = 0;  // the most at the end of a later frame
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
            c.madeAhead = Instances(world);
            c.objects = c.mostObjects = world.ObjectCount();
            continue;
        }
        ++c.frames;
        c.allocations += made;
        if (made > 0 && c.firstAt < 0) c.firstAt = frame;
        c.mostObjects = std::max(c.mostObjects, world.ObjectCount());
    }
    c.made = Instances(world);
    Summarise(world, c.frames + 1, c.summary);
    std::printf(
        "%s seed %llu: %zu allocations in %lld frames after the first (load %zu), %zu instances made "
        "ahead, %zu at the end; %s at wave %d, %d kills\n",
        scene.c_str(), static_cast<unsigned long long>(seed), c.allocations, static_cast<long long>(c.frames),
        c.load, c.madeAhead, c.made, c.summary.outcome.c_str(), c.summary.wave, c.summary.kills);
    return c;
}

void ExpectNothingMadeInPlay(const Counted& c) {
    EXPECT_GT(c.madeAhead, 0u);
    EXPECT_EQ(c.made, c.madeAhead) << "a pool grew in play";
    EXPECT_EQ(c.mostObjects, c.objects) << "an object was made in play";
    EXPECT_EQ(c.allocations, 0u) << "the first at frame " << c.firstAt
                                 << " (VEXMOOR_ALLOC_TRACE=1 shows where)";
    EXPECT_GT(c.load, 0u) << "the counter counts";
}

class EveryBattle : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBattle, MakesNothingInPlay) {
    const std::string scene = GetParam();
    const bool endless = scene == "Endless";
    // Ten minutes of the endless mode reach its fourth boss; a level is played to its end.
    const Counted c = Play(scene, 1, endless ? 36000 : 30000);
    ExpectNothingMadeInPlay(c);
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
TEST(LevelAlloc, TheLastLevelAndTheEndlessModeMakeNothingOnOtherSeeds) {
    for (const std::uint64_t seed : {2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        ExpectNothingMadeInPlay(Play("Level23", seed, 30000));
        ExpectNothingMadeInPlay(Play("Endless", seed, 36000));
    }
}

}  // namespace
