/*
 * Follows coins, clovers and their effects from the spawn to the moment they leave play. A touched
 * coin is counted at once, then flies towards the counter and goes back to the pool; a special
 * coin flies from its activation, lands on the counter and is only deactivated. Pickups that
 * nobody catches and finished effects recycle themselves. Each test builds a rig with its own
 * world, steps it by frames or seconds, and watches an ObjectRef, which turns empty when the
 * object is recycled. The coin count is static, so it is read from the class and not from the rig.
 */
#include "game/pickups/CoinController.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/player/ShipTestRig.h"

namespace {
using engine::Vector3;

// The full distance, depth included, from the coin to the point it flies to.
float ToAnchor(const ShipTestRig& rig, const engine::GameObject& coin) {
    return Vector3::Distance(coin.Position(), rig.anchor->Position());
}

TEST(CoinTouched, CountsAtTheTouchFliesToTheCounterAndIsRecycledAfterAFifthOfASecond) {
    ShipTestRig rig(Booster::None, /*gravity=*/false);
    // The coin overlaps the ship but isn't at the same point: 0.2 aside and 2 away in depth, which
    // the 2D contact ignores. The offset also makes the burst check below meaningful, since the
    // burst belongs at the ship's position and not at the coin's.
    engine::GameObject& coin =
        rig.world.Spawn(*rig.pickups.coin, rig.root().Position() + Vector3{0.2f, 0, 2});
    const engine::ObjectRef ref(coin);
    EXPECT_FALSE(coin.Child(0)->ActiveSelf());  // the fly-away look is hidden while it falls
    const float start = ToAnchor(rig, coin);
    const int shots = rig.fx().OneShotCount();

    rig.Frames(1);  // the contact
    const double touched = rig.world.Time().GameTime();
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(coin.Child(0)->ActiveSelf());
    EXPECT_EQ(rig.fx().OneShotCount(), shots + 1);
    const engine::AudioSource& fx = rig.fx();
    // Either of the two pickup clips is accepted, so the test doesn't depend on which one was
    // chosen.
    EXPECT_TRUE(fx.LastOneShot() == FXSound::THIS->coinPickup[0] ||
                fx.LastOneShot() == FXSound::THIS->coinPickup[1]);
    const engine::GameObject* burst = rig.world.Find("EF_TakeItem");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Position(), rig.root().Position());

    // Closer to the counter every frame, faster and faster.
    float last = ToAnchor(rig, coin);
    EXPECT_LT(last, start);
    // The reference is tested again right after the frame, because the frame may have recycled the
    // coin, and the position of a pooled object would spoil the comparison. So last ends up as the
    // distance in the final frame of the flight.
    while (ref) {
        rig.Frames(1);
        if (!ref) break;
        const float now = ToAnchor(rig, coin);
        EXPECT_LE(now, last);  // frames without a physics step leave it where it was
        last = now;
    }
    // Recycling happens on a frame, so it can come later than 0.2 s but not earlier; the upper
    // bound leaves one and a half frames, up to 0.225 s.
    const double recycled = rig.world.Time().GameTime() - touched;
    EXPECT_GE(recycled, 0.2 - 1e-6);
    EXPECT_LT(recycled, 0.2 + 1.5 / 60);
    EXPECT_LT(last, 0.45f * start);  // most of the way, not all of it
    EXPECT_GT(last, 0.0f);
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 1);
    // Just the coin is in the pool at this point; the burst from the pickup isn't back yet.
    EXPECT_EQ(rig.world.PooledCount(), 1u);

    // The next coin from the pool falls and can be caught again.
    engine::GameObject& next = rig.world.Spawn(*rig.pickups.coin, {2.5f, 0, 0});
    // The very same instance is handed out again, so whatever the touch changed must be undone:
    // without its body the coin would not fall, and without its collider it could not be caught.
    EXPECT_EQ(&next, &coin);
    EXPECT_TRUE(next.GetComponent<engine::Rigidbody2D>()->Enabled());
    EXPECT_TRUE(next.GetComponentInChildren<engine::CircleCollider2D>()->Enabled());
    EXPECT_FALSE(next.Child(0)->ActiveSelf());
}

TEST(CoinTouched, AtHalfSpeedTheRecycleTakesTwiceTheRealTime) {
    ShipTestRig rig(Booster::None, /*gravity=*/false);
    rig.world.Input().PushPointerUp({270, 800});  // finger off
    rig.Frames(2);
    ASSERT_EQ(rig.world.Time().TimeScale(), 0.5f);
    const engine::ObjectRef ref(rig.world.Spawn(*rig.pickups.coin, rig.root().Position()));
    // At half speed a physics step comes every two or three frames.
    for (int i = 0; i < 3 && GameManagerBehavior::CoinsEarn == 0; ++i) rig.Frames(1);
    ASSERT_EQ(GameManagerBehavior::CoinsEarn, 1);
    // Real time is used because the delay itself runs in game time: 0.2 s at a scale of 0.5 is 0.4
    // s on the real clock.
    const double touched = rig.world.Time().RealTime();
    while (ref) rig.Frames(1);
    const double real = rig.world.Time().RealTime() - touched;
    EXPECT_GE(real, 0.4 - 1e-6);
    EXPECT_LT(real, 0.4 + 2.5 / 60);
}

TEST(CoinTouched, ACoinIsCountedOnceEvenIfTheShipTouchesItAgain) {
    ShipTestRig rig(Booster::None, /*gravity=*/false);
    engine::GameObject& coin = rig.world.Spawn(*rig.pickups.coin, rig.root().Position());
    rig.Frames(1);
    ASSERT_EQ(GameManagerBehavior::CoinsEarn, 1);
    // Away and back onto the flying coin before it is recycled.
    rig.root().SetPosition({-3, 5, -2});
    // Two frames away and three back are well under the fifth of a second the flight lasts, so the
    // coin is still in play when the ship meets it again.
    rig.Frames(2);
    rig.root().SetPosition(coin.Position());
    rig.Frames(3);
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 1);
}

TEST(CoinTouched, AfterTheBattleIsDecidedACoinIsNeitherCountedNorPaid) {
    for (const bool won : {true, false}) {
        ShipTestRig rig(Booster::None, /*gravity=*/false);
        rig.world.Spawn(*rig.pickups.coin, rig.root().Position());
        rig.Frames(1);
        ASSERT_EQ(GameManagerBehavior::CoinsEarn, 1) << won;
        won ? rig.gm->Victory() : rig.gm->Defeat();
        // Read after the battle is decided, so gold paid for the result is already in it and a
        // later difference could come only from the late coin.
        const int gold = rig.world.Prefs().GetInt(Keys::GOLD);

        engine::GameObject& late = rig.world.Spawn(*rig.pickups.coin, rig.root().Position());
        rig.Frames(3);
        EXPECT_EQ(GameManagerBehavior::CoinsEarn, 1) << won;
        EXPECT_EQ(rig.world.Prefs().GetInt(Keys::GOLD), gold) << won;
        EXPECT_FALSE(late.Child(0)->ActiveSelf()) << won;  // not flying to the counter either

        // The rest applies to a defeat only, as a won battle isn't reopened.
        if (won) continue;
        // A revive reopens the battle: coins count again.
        ASSERT_TRUE(rig.gm->ReopenAfterDefeat());
        rig.Frames(1);  // the revive clears the coins picked up
        rig.world.Spawn(*rig.pickups.coin, rig.root().Position() + Vector3{0.1f, 0, 0});
        rig.Frames(2);
        // The count was 1 before the revive, so this 1 is the new coin counted from zero; a count
        // carried over would give 2.
        EXPECT_EQ(GameManagerBehavior::CoinsEarn, 1);
    }
}

TEST(CoinSpecial, FliesOnActivationLandsExactlyOnTheCounterAndIsNotCounted) {
    ShipTestRig rig;
    // The flag is set on the template because the flight begins on activation, inside Spawn;
    // setting it on the returned coin would be too late.
    rig.pickups.coin->GetComponent<CoinController>()->moveSpecial = true;
    engine::GameObject& coin = rig.world.Spawn(*rig.pickups.coin, {-2.0f, -1.0f, 0});
    const engine::ObjectRef ref(coin);
    EXPECT_TRUE(coin.Child(0)->ActiveSelf());
    EXPECT_FALSE(coin.GetComponentInChildren<engine::CircleCollider2D>()->Enabled());
    // Still flying at 0.9 s and finished at 1.1 s, which brackets a flight of about one second.
    rig.Run(0.9);
    EXPECT_TRUE(coin.ActiveSelf());
    rig.Run(0.2);
    ASSERT_TRUE(ref);  // deactivated, not recycled
    EXPECT_FALSE(coin.ActiveSelf());
    // Exact equality is intended: this flight ends on the anchor itself, while a touched coin is
    // recycled on the way.
    EXPECT_EQ(coin.Position(), rig.anchor->Position());
    EXPECT_FALSE(coin.GetComponent<CoinController>()->moveSpecial);
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 0);
}

TEST(CoinUntouched, CoinsAndCloversThatFallOffTheScreenGoBackToThePool) {
    ShipTestRig rig;
    for (const engine::ObjectRef* kind : {&rig.pickups.coin, &rig.pickups.clover}) {
        // Taken anew for each kind, because the coin from the first pass is still in the pool when
        // the clover's turn comes.
        const std::size_t pooled = rig.world.PooledCount();
        // Beside the ship's column, thrown up a little as a kill throws them.
        engine::GameObject& first = rig.world.Spawn(**kind, {2.8f, 2.0f, 0});
        first.GetComponent<engine::Rigidbody2D>()->velocity = {0, 2};
        const engine::ObjectRef ref(first);
        rig.Run(1.0);
        ASSERT_TRUE(ref);
        rig.Run(4.0);
        EXPECT_FALSE(ref) << first.Name();
        EXPECT_EQ(rig.world.PooledCount(), pooled + 1) << first.Name();

        // Steady state: the same instance is handed out again, nothing new is made.
        const std::size_t objects = rig.world.ObjectCount();
        engine::GameObject& second = rig.world.Spawn(**kind, {2.8f, 2.0f, 0});
        EXPECT_EQ(&second, &first);
        EXPECT_EQ(rig.world.ObjectCount(), objects);
        rig.Run(5.0);
        EXPECT_EQ(rig.world.PooledCount(), pooled + 1) << first.Name();
    }
    EXPECT_EQ(GameManagerBehavior::CoinsEarn, 0);
}

TEST(CoinEffects, PickupAndExplosionEffectsRecycleThemselvesWhenTheirAnimationEnds) {
    ShipTestRig rig;
    struct Case {
        const engine::ObjectRef* tmpl;
        float seconds;
    };
    for (const Case& c : {Case{&rig.pickups.effectPickup, PickupTuning::kPickupEffectTime},
                          Case{&rig.pickups.effectExplosion, PickupTuning::kExplosionEffectTime}}) {
        const std::size_t pooled = rig.world.PooledCount();
        engine::GameObject& fx = rig.world.Spawn(**c.tmpl, {1, 1, 0});
        const engine::ObjectRef ref(fx);
        // The two runs bracket the animation's end by 0.05 s on either side: alive just before it,
        // recycled just after it.
        rig.Run(double(c.seconds) - 0.05);
        EXPECT_TRUE(ref) << fx.Name();
        rig.Run(0.1);
        EXPECT_FALSE(ref) << fx.Name();
        EXPECT_EQ(rig.world.PooledCount(), pooled + 1) << fx.Name();
        // Again from the pool: it plays its whole animation again.
        engine::GameObject& again = rig.world.Spawn(**c.tmpl, {1, 1, 0});
        // The reused effect has to start its animation from the beginning. If it kept the finished
        // state it would vanish at once, and the check 0.05 s before the end would fail.
        EXPECT_EQ(&again, &fx);
        const engine::ObjectRef ref2(again);
        rig.Run(double(c.seconds) - 0.05);
        EXPECT_TRUE(ref2) << fx.Name();
        rig.Run(0.1);
        EXPECT_FALSE(ref2) << fx.Name();
    }
}

}  // namespace
