// Steady-state battle frames allocate nothing: the heaviest battle we plan for, once its pools have
// grown, runs on reused instances, colliders, contact buffers and sequence frames alone.

#include <gtest/gtest.h>

#include "alloc/CountingNew.h"
#include "alloc/HeavyBattle.h"

namespace {

TEST(BattleAlloc, TheHeaviestBattleFrameAllocatesNothingAfterWarmUp) {
    heavy::Battle battle;
    // Long enough for every pool to reach its size: bullets live up to about 3 s.
    for (int i = 0; i < 3600; ++i) battle.Frame();
    const std::size_t objects = battle.world.ObjectCount();
    const std::uint64_t contacts = battle.world.Physics().ContactsReported();
    const int live = battle.LiveBullets();

    const std::size_t before = alloc::Count();
    for (int i = 0; i < 600; ++i) battle.Frame();
    const std::size_t allocations = alloc::Count() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(live, 150) << "really the heavy case";
    EXPECT_GT(battle.world.Physics().ContactsReported() - contacts, 1000u) << "and really hitting";
    EXPECT_EQ(battle.world.ObjectCount(), objects) << "instances are reused, not made";
    EXPECT_EQ(battle.house->ChildCount(), heavy::kColumns * heavy::kRows) << "nobody died";
}

}  // namespace
