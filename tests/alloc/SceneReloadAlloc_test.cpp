// A battle loaded again and again (a long session, or a soak that starts a new battle each time
// one ends) holds about the same memory each time: what a load sets aside for play does not pile up.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"

namespace {

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

TEST(SceneReloadAlloc, ABattleLoadedAgainHoldsNoMoreMemory) {
    engine::World world;
    RegisterScenes(world.Scenes());
    for (int i = 0; i < 4; ++i) StartScene(world, "Endless");  // pools and indexes at their size
    const std::size_t settled = HeapInUse();
    ASSERT_GT(settled, std::size_t(1) << 20) << "the heap is measured";
    for (int i = 0; i < 12; ++i) {
        StartScene(world, "Endless");
        printf("load %d heap %zu\n", i, HeapInUse());
    }
    const std::size_t later = HeapInUse();
    // Each load used to add its reservations to the last one's: 5 MB more over these 12 loads
    // (0.45 MB now, less with every load).
    EXPECT_LT(later, settled + (std::size_t(1) << 20)) << "from " << settled << " to " << later << " bytes";
}

}  // namespace
