#include "game/pickups/MoveItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/ShipTestRig.h"

namespace {
using engine::Vector3;

// Spawns an item the way the drop code does: spawn, then set the two points.
MoveItem& Drop(ShipTestRig& rig, const engine::ObjectRef& item, Vector3 start, Vector3 target) {
    engine::GameObject& o = rig.world.Spawn(*item, start);
    MoveItem& m = *o.GetComponent<MoveItem>();
    m.startPosition = start;
    m.targetPosition = target;
    return m;
}

struct ItemCase {
    int valueItem;
    int wantFamily, wantLevel, wantEarned;
    bool wantPowerMode;
};

TEST(MoveItemTaken, EachKindChangesTheShipThenTheItemIsGone) {
    // Before each pickup: family 0 at level 3.
    const ItemCase cases[] = {
        {0, 0, 4, 4, false},                        // the active family: a level up
        {1, 1, 3, 3, false},                        // another family keeps the level
        {2, 2, 3, 3, false},  {3, 0, 4, 4, false},  // level up
        {4, 0, 12, 3, true},                        // power mode
        {7, 0, 3, 3, false},                        // no such kind: consumed, nothing changes
        {-1, 0, 3, 3, false},
    };
    for (const ItemCase& c : cases) {
        ShipTestRig rig;
        rig.SetGun(0, 3);
        const int shots = rig.fx().OneShotCount();
        const std::size_t kind =
            std::size_t(c.valueItem >= 0 && c.valueItem <= 4 ? c.valueItem : ItemKind::LevelUp);
        const Vector3 at = rig.root().Position() + Vector3{0.1f, 0.2f, 3.0f};
        MoveItem& item = Drop(rig, rig.pickups.items[kind], at, at);
        item.valueItem = c.valueItem;
        const engine::ObjectRef ref(item.Object());
        rig.Frames(1);
        EXPECT_FALSE(ref) << c.valueItem;  // recycled on the touch
        EXPECT_EQ(rig.ActiveFamily(), c.wantFamily) << c.valueItem;
        EXPECT_EQ(rig.player().valuegun, c.wantLevel) << c.valueItem;
        EXPECT_EQ(rig.gm->Power(), c.wantEarned) << c.valueItem;
        EXPECT_EQ(rig.player().Power, c.wantPowerMode) << c.valueItem;
        EXPECT_EQ(rig.fx().OneShotCount(), shots + 1) << c.valueItem;
        EXPECT_EQ(rig.fx().LastOneShot(), FXSound::THIS->PlayerGetItem) << c.valueItem;
        const engine::GameObject* burst = rig.world.Find("EF_TakeItem");
        ASSERT_NE(burst, nullptr) << c.valueItem;
        EXPECT_EQ(burst->Position(), rig.root().Position()) << c.valueItem;  // at the ship, not the item
    }
}

TEST(MoveItemTaken, AtTheTopLevelOfTheActiveFamilyOnlyTheEffectAndSoundHappen) {
    ShipTestRig rig;
    rig.SetGun(2, 12);
    const int shots = rig.fx().OneShotCount();
    Drop(rig, rig.pickups.items[ItemKind::Gun2], rig.root().Position(), rig.root().Position());
    rig.Frames(1);
    EXPECT_EQ(rig.ActiveFamily(), 2);
    EXPECT_EQ(rig.player().valuegun, 12);
    EXPECT_EQ(rig.gm->Power(), 12);
    EXPECT_EQ(rig.fx().OneShotCount(), shots + 1);
    EXPECT_NE(rig.world.Find("EF_TakeItem"), nullptr);
}

TEST(MoveItemGlide, LandsExactlyOnItsTargetAndStaysThere) {
    ShipTestRig rig;
    // Awkward numbers: start + (target - start) * 1 would miss the target by a rounding error.
    const Vector3 start{2.9f, 4.7f, 1.0f}, target{2.3f, -5.9f, 1.0f};
    MoveItem& item = Drop(rig, rig.pickups.items[ItemKind::Power], start, target);
    const engine::ObjectRef ref(item.Object());
    rig.Frames(1);
    EXPECT_EQ(item.Object().Position(), start);  // the glide starts where it was spawned
    const float length = (target - start).Magnitude();
    rig.Run(1.0);
    const float covered = (item.Object().Position() - start).Magnitude();
    EXPECT_NEAR(covered, PickupTuning::kItemSpeed * 1.0f, 0.05f);
    rig.Run(double(length / PickupTuning::kItemSpeed) + 0.5);
    ASSERT_TRUE(ref);
    EXPECT_EQ(item.Object().Position(), target);
    rig.Run(3.0);
    ASSERT_TRUE(ref);  // above the bottom: waits there until taken
    EXPECT_EQ(item.Object().Position(), target);
}

// The booster's power item glides down the middle to y = -6, the bottom line itself: missed, it
// leaves play at the end of its glide instead of resting there for the rest of the battle.
TEST(MoveItemGlide, AGlideEndingOnTheBottomLineLeavesPlay) {
    ShipTestRig rig;
    rig.root().SetPosition({3.0f, -3.0f, -2.0f});  // out of its way
    MoveItem& item = Drop(rig, rig.pickups.items[ItemKind::Power], {0, 6, 0}, {0, MoveItem::kBottomLimit, 0});
    item.speed = 6.0f;
    const engine::ObjectRef ref(item.Object());
    rig.Run(1.5);
    ASSERT_TRUE(ref) << "still gliding";
    rig.Run(1.0);
    EXPECT_FALSE(ref);
}

TEST(MoveItemGlide, AGlideOfNoLengthIsAtItsTargetAtOnce) {
    ShipTestRig rig;
    const Vector3 at{-2.5f, 1.0f, 1.0f};
    MoveItem& item = Drop(rig, rig.pickups.items[ItemKind::Gun1], at, at);
    rig.Frames(1);
    EXPECT_EQ(item.distance, 0.0f);
    const Vector3 p = item.Object().Position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_EQ(p, at);
}

TEST(MoveItemGlide, PastTheBottomTheItemGoesBackToThePoolAndComesBackFresh) {
    ShipTestRig rig;
    MoveItem& item = Drop(rig, rig.pickups.items[ItemKind::Gun0], {2.5f, 2.0f, 1}, {2.5f, -7.0f, 1});
    item.speed = 6.0f;
    engine::GameObject* memory = &item.Object();
    const engine::ObjectRef ref(item.Object());
    rig.Run(1.2);
    ASSERT_TRUE(ref);
    EXPECT_GE(item.Object().Position().y, MoveItem::kBottomLimit);
    rig.Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(rig.world.PooledCount(), 1u);

    // Handed out again with new points: the glide starts over from the new start, on the new clock.
    MoveItem& again = Drop(rig, rig.pickups.items[ItemKind::Gun0], {-1.0f, 3.0f, 1}, {-1.0f, 0.0f, 1});
    EXPECT_EQ(&again.Object(), memory);
    EXPECT_EQ(again.speed, PickupTuning::kItemSpeed);  // the template's speed, not the last one's
    rig.Frames(1);
    EXPECT_EQ(again.Object().Position(), (Vector3{-1.0f, 3.0f, 1}));
    rig.Run(1.0);
    EXPECT_NEAR(again.Object().Position().y, 3.0f - PickupTuning::kItemSpeed, 0.05f);
}

}  // namespace
