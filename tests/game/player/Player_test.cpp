#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/pickups/CoinController.h"
#include "game/player/ShipDrag.h"
#include "game/player/ShipTestRig.h"
#include "game/screens/PlayScenes.h"
#include "game/services/AdOverlay.h"
#include "game/services/LocalAdNetwork.h"
#include "support/Tap.h"

namespace {
using engine::Vector2;
using engine::Vector3;

// --- Drag -------------------------------------------------------------------------------------

TEST(PlayerDrag, PutsTheShipExactlyUnderThePointerWithoutOffsetOrClamping) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    // Grab the ship off its centre: the centre jumps under the finger at once.
    input.PushPointerDown(rig.Screen(kShipStart + Vector3{0.2f, 0.15f, 0}));
    rig.Frames(1);
    const Vector3 grabbed =
        rig.world.Camera().ScreenToWorldPoint(rig.Screen(kShipStart + Vector3{0.2f, 0.15f, 0}));
    EXPECT_EQ(rig.root().Position(), (Vector3{grabbed.x, grabbed.y, Player::kShipZ}));

    // Inside the view, at its edges, and past them (the letterbox and beyond the window).
    const Vector2 points[] = {{100, 700}, {3, 4}, {537, 957}, {-60, 480}, {700, -40}};
    for (Vector2 screen : points) {
        input.PushPointerMove(screen);
        rig.Frames(1);
        const Vector3 w = rig.world.Camera().ScreenToWorldPoint(screen);
        EXPECT_EQ(rig.root().Position(), (Vector3{w.x, w.y, Player::kShipZ})) << screen.x << "," << screen.y;
    }
    // The ship moves, not the object under it.
    EXPECT_EQ(rig.parts.ship->LocalPosition(), (Vector3{0, 0, 0}));

    // Released: further pointer moves leave it where it was.
    const Vector3 left = rig.root().Position();
    input.PushPointerUp({-60, 480});
    input.PushPointerMove({270, 480});
    rig.Frames(2);
    EXPECT_EQ(rig.root().Position(), left);
}

// A coin and an item that have just come to lie over the ship (spawned after it, drawn over it in
// the play plane): the press still takes the ship, which is nearer the camera.
TEST(PlayerDrag, APressOnACoinAndAnItemOverTheShipDragsTheShip) {
    ShipTestRig rig(0, /*gravity=*/false);
    engine::InputState& input = rig.world.Input();
    const Vector3 at = rig.root().Position();
    rig.world.Spawn(*rig.pickups.coin, {at.x, at.y, 0});
    rig.world.Spawn(*rig.pickups.items[ItemKind::Gun1], {at.x, at.y, 1});
    input.PushPointerDown(rig.Screen(at));
    rig.Frames(1);
    const Vector2 to = rig.Screen(at + Vector3{-1.2f, 0.8f, 0});
    input.PushPointerMove(to);
    rig.Frames(1);
    const Vector3 w = rig.world.Camera().ScreenToWorldPoint(to);
    EXPECT_EQ(rig.root().Position(), (Vector3{w.x, w.y, Player::kShipZ}));
}

TEST(PlayerDrag, APressBesideTheShipOrAnEndedBattleDoesNotMoveIt) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown(rig.Screen(kShipStart + Vector3{1.5f, 0, 0}));
    rig.Frames(1);
    input.PushPointerMove({100, 200});
    rig.Frames(1);
    EXPECT_EQ(rig.root().Position(), kShipStart);
    input.PushPointerUp({100, 200});
    rig.Frames(1);

    rig.gm->gameOver = true;
    input.PushPointerDown(rig.Screen(kShipStart + Vector3{0.2f, 0, 0}));
    rig.Frames(1);
    input.PushPointerMove({100, 200});
    rig.Frames(1);
    EXPECT_EQ(rig.root().Position(), kShipStart);
}

// An advertisement shown over the battle takes the presses that land on it: the ship under it stays.
// Once it is closed, the same press drags the ship again.
TEST(PlayerDrag, APressOnAnAdvertisementOverTheShipDoesNotDragIt) {
    LocalAdSettings settings;
    settings.lockStep = true;
    LocalAdNetwork network(settings);  // outlives the rig's world, which holds the overlay
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    const Vector2 onShip = rig.Screen(kShipStart + Vector3{0.1f, 0, 0});
    const Vector2 to = rig.Screen(kShipStart + Vector3{-1.5f, 1.0f, 0});
    engine::GameObject& ad = AdOverlay::Show(rig.world, network, 1, /*video=*/true, 30).Object();
    rig.Frames(1);

    for (const bool shown : {true, false}) {
        ad.SetActive(shown);
        input.PushPointerDown(onShip);
        rig.Frames(1);
        input.PushPointerMove(to);
        rig.Frames(1);
        const Vector3 w = rig.world.Camera().ScreenToWorldPoint(to);
        const Vector3 expected = shown ? kShipStart : Vector3{w.x, w.y, Player::kShipZ};
        EXPECT_EQ(rig.root().Position(), expected) << shown;
        input.PushPointerUp(to);
        rig.Frames(1);
    }
}

// --- Slow motion and the hint ------------------------------------------------------------------

// A press on an advertisement over the battle is the advertisement's: the battle keeps the speed it
// had (half speed, the finger being off the screen), whether the press skips the video or not.
TEST(PlayerTouch, APressOnAnAdvertisementLeavesTheBattlesSpeedAlone) {
    LocalAdSettings settings;
    settings.lockStep = true;
    LocalAdNetwork network(settings);
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown({270, 800});
    rig.Frames(1);
    input.PushPointerUp({270, 800});
    rig.Frames(1);
    ASSERT_EQ(rig.world.Time().TimeScale(), 0.5f);

    AdOverlay::Show(rig.world, network, 1, /*video=*/true, 30);
    rig.Frames(1);
    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.5f) << "the press on the advertisement";
    input.PushPointerUp({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.5f);
    QueueTap(rig.world, "AdClose");
    rig.Frames(1);
    EXPECT_EQ(rig.world.Find("AdOverlay"), nullptr) << "skipped";
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.5f) << "the press that closed it";

    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 1.0f) << "the battle's own again";
}

TEST(PlayerTouch, HalfSpeedWhileTheFingerIsOffFullSpeedWhileItIsOn) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    engine::GameObject& hint = *rig.parts.pauseObj;
    EXPECT_TRUE(hint.ActiveSelf());  // the battle opens with the hint up

    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 1.0f);
    rig.Run(0.08);
    EXPECT_TRUE(hint.ActiveSelf());
    rig.Run(0.05);
    EXPECT_FALSE(hint.ActiveSelf());  // 0.1 scaled seconds after the touch

    input.PushPointerUp({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.5f);
    const double before = rig.world.Time().GameTime();
    rig.Frames(60);
    EXPECT_NEAR(rig.world.Time().GameTime() - before, 0.5, 1e-6);  // one real second, half a game second
    EXPECT_TRUE(hint.ActiveSelf());

    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 1.0f);
}

TEST(PlayerTouch, TheHintFollowsTheReleaseAfterATenthOfAScaledSecond) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown({270, 800});
    rig.Run(0.5);
    ASSERT_FALSE(rig.parts.pauseObj->ActiveSelf());
    input.PushPointerUp({270, 800});
    rig.Frames(1);
    // At half speed 0.1 scaled seconds are 0.2 real ones.
    rig.Run(0.17);
    EXPECT_FALSE(rig.parts.pauseObj->ActiveSelf());
    rig.Run(0.05);
    EXPECT_TRUE(rig.parts.pauseObj->ActiveSelf());
}

TEST(PlayerTouch, WhilePausedNeitherLiftingNorTouchingRestartsTime) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown({270, 800});
    rig.Frames(1);
    // The pause panel: flag up, time stopped.
    PlayScenes::CheckPaused = 1;
    rig.world.Time().SetTimeScale(0.0f);
    input.PushPointerUp({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.0f);
    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.0f);
    input.PushPointerUp({270, 800});
    rig.Frames(30);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.0f);

    // Resumed: the next touch and release work again.
    PlayScenes::CheckPaused = 0;
    input.PushPointerDown({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 1.0f);
    input.PushPointerUp({270, 800});
    rig.Frames(1);
    EXPECT_EQ(rig.world.Time().TimeScale(), 0.5f);
}

// --- Shield ------------------------------------------------------------------------------------

TEST(PlayerShield, TheShieldBoosterIsUpFromTheFirstFrameAndSpent) {
    ShipTestRig rig(Booster::Shield);
    EXPECT_TRUE(rig.player().saveZone);
    EXPECT_TRUE(rig.parts.shield->ActiveInHierarchy());
    EXPECT_EQ(rig.world.Prefs().GetInt(Keys::BoughtItem), Booster::None);
    EXPECT_EQ(Player::instance.Get(), &rig.player());

    // A hit as the enemies apply it takes the shield down; nothing raises it again, a revive included.
    rig.player().saveZone = false;
    rig.parts.shield->SetActive(false);
    rig.root().SetActive(false);
    rig.world.Prefs().SetInt(Keys::BoughtItem, Booster::Shield);
    rig.root().SetActive(true);
    rig.Frames(5);
    EXPECT_FALSE(rig.player().saveZone);
    EXPECT_FALSE(rig.parts.shield->ActiveInHierarchy());
}

TEST(PlayerShield, OtherBoostersLeaveTheShieldDownAndTheirKeyAlone) {
    for (int bought : {Booster::None, Booster::Items, Booster::Power}) {
        ShipTestRig rig(bought);
        EXPECT_FALSE(rig.player().saveZone) << bought;
        EXPECT_FALSE(rig.parts.shield->ActiveInHierarchy()) << bought;
        EXPECT_EQ(rig.world.Prefs().GetInt(Keys::BoughtItem), bought);
    }
}

// --- Gun family and level ----------------------------------------------------------------------

enum class Op { Change, Uplevel, TakePower };

struct GunCase {
    const char* what;
    int family, level;  // before (the earned level equals the level unless in power mode)
    bool powerMode;
    int earned;  // the battle state's Power before (power mode only; otherwise = level)
    Op op;
    int arg;
    int wantFamily, wantLevel, wantEarned;
    bool wantPowerMode;
};

const GunCase kGunCases[] = {
    {"same family levels up", 0, 3, false, 3, Op::Change, 0, 0, 4, 4, false},
    {"other family keeps the level", 0, 7, false, 7, Op::Change, 2, 2, 7, 7, false},
    {"family 1 taken on family 1 levels up", 1, 5, false, 5, Op::Change, 1, 1, 6, 6, false},
    {"same family at 12 changes nothing", 1, 12, false, 12, Op::Change, 1, 1, 12, 12, false},
    {"family above 2 is ignored", 0, 4, false, 4, Op::Change, 3, 0, 4, 4, false},
    {"family below 0 is ignored", 1, 4, false, 4, Op::Change, -1, 1, 4, 4, false},
    {"level up", 2, 11, false, 11, Op::Uplevel, 0, 2, 12, 12, false},
    {"level up at 12 outside power mode", 2, 12, false, 12, Op::Uplevel, 0, 2, 12, 12, false},
    {"level up in power mode counts the earned level", 0, 12, true, 5, Op::Uplevel, 0, 0, 12, 6, true},
    {"level up in power mode stops at 12", 0, 12, true, 12, Op::Uplevel, 0, 0, 12, 12, true},
    {"same family in power mode counts the earned level", 0, 12, true, 11, Op::Change, 0, 0, 12, 12, true},
    {"other family in power mode keeps 12", 0, 12, true, 4, Op::Change, 1, 1, 12, 4, true},
    {"power item", 1, 3, false, 3, Op::TakePower, 0, 1, 12, 3, true},
};

TEST(PlayerGuns, FamilyAndLevelRules) {
    for (const GunCase& c : kGunCases) {
        ShipTestRig rig;
        rig.SetGun(c.family, c.level);
        if (c.powerMode) {
            rig.player().TakePowerBullet();
            rig.gm->Power(c.earned);
        }
        switch (c.op) {
            case Op::Change:
                rig.player().ChangeStypeGun(c.arg);
                break;
            case Op::Uplevel:
                rig.player().UplevelGun();
                break;
            case Op::TakePower:
                rig.player().TakePowerBullet();
                break;
        }
        EXPECT_EQ(rig.ActiveFamily(), c.wantFamily) << c.what;
        EXPECT_EQ(rig.player().numberStypeLast, c.wantFamily) << c.what;
        EXPECT_EQ(rig.player().valuegun, c.wantLevel) << c.what;
        EXPECT_EQ(rig.gm->Power(), c.wantEarned) << c.what;
        EXPECT_EQ(rig.player().Power, c.wantPowerMode) << c.what;
        EXPECT_EQ(rig.parts.flyPower->ActiveSelf(), c.wantPowerMode) << c.what;
    }
}

// --- Power mode --------------------------------------------------------------------------------

TEST(PlayerPower, SixSecondsAtTwelveBlinkingOutInTheLastOneAndAHalfThenTheEarnedLevel) {
    ShipTestRig rig;
    rig.SetGun(0, 5);
    rig.player().TakePowerBullet();
    rig.player().UplevelGun();
    rig.player().UplevelGun();
    EXPECT_EQ(rig.player().valuegun, 12);
    EXPECT_EQ(rig.gm->Power(), 7);

    engine::GameObject& fly = *rig.parts.flyPower;
    auto& anim = *fly.GetComponent<engine::Animator>();
    rig.Frames(1);
    EXPECT_EQ(anim.CurrentState(), "pulse");
    rig.Run(4.4);  // 1.6 s left
    EXPECT_EQ(anim.CurrentState(), "pulse");
    EXPECT_TRUE(rig.player().Power);
    rig.Run(0.2);  // 1.4 s left: "play" fires and the glow blinks out
    EXPECT_EQ(anim.CurrentState(), "ending");
    rig.Run(1.3);  // 0.1 s left
    EXPECT_TRUE(rig.player().Power);
    EXPECT_EQ(rig.player().valuegun, 12);
    rig.Run(0.15);
    EXPECT_FALSE(rig.player().Power);
    EXPECT_EQ(rig.player().valuegun, 7);  // the earned level comes back
    EXPECT_EQ(rig.gm->Power(), 7);
    EXPECT_EQ(rig.player().timePower, Player::kPowerTime);
    EXPECT_FALSE(fly.ActiveSelf());
    EXPECT_FALSE(anim.GetBool(AnimParams::Play));
    EXPECT_TRUE(fly.Child(0)->ActiveSelf());
    EXPECT_TRUE(fly.Child(1)->ActiveSelf());

    // The next power mode runs its full six seconds again.
    rig.player().TakePowerBullet();
    rig.Run(5.9);
    EXPECT_TRUE(rig.player().Power);
    rig.Run(0.15);
    EXPECT_FALSE(rig.player().Power);
}

TEST(PlayerPower, ASecondPowerItemDoesNotLengthenTheMode) {
    ShipTestRig rig;
    rig.player().TakePowerBullet();
    rig.Run(3.0);
    rig.player().TakePowerBullet();
    rig.Run(2.9);
    EXPECT_TRUE(rig.player().Power);
    rig.Run(0.2);
    EXPECT_FALSE(rig.player().Power);
    EXPECT_EQ(rig.player().valuegun, 1);
}

TEST(PlayerPower, TheCountdownRunsOnScaledTimeAndWaitsWhileTheShipIsDown) {
    ShipTestRig rig;
    rig.player().TakePowerBullet();
    rig.world.Input().PushPointerUp({270, 800});  // finger off: half speed
    rig.Run(11.8);
    EXPECT_TRUE(rig.player().Power);
    rig.root().SetActive(false);  // destroyed: the countdown stops
    rig.Run(5.0);
    rig.root().SetActive(true);
    EXPECT_TRUE(rig.player().Power);
    rig.Run(0.5);
    EXPECT_FALSE(rig.player().Power);
}

// --- Lucky clover ------------------------------------------------------------------------------

std::vector<engine::GameObject*> ActiveCoins(engine::World& world) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.Roots())
        if (o->ActiveInHierarchy() && o->GetComponent<CoinController>()) out.push_back(o);
    return out;
}

TEST(PlayerClover, FifteenCoinsOneEveryHalfSecondAfterASecondOfBanner) {
    ShipTestRig rig(Booster::None, /*gravity=*/false);
    const int shotsBefore = rig.fx().OneShotCount();
    engine::GameObject& clover = rig.world.Spawn(*rig.pickups.clover, rig.root().Position());
    const engine::ObjectRef cloverRef(clover);
    rig.Frames(1);
    const double taken = rig.world.Time().GameTime();
    EXPECT_FALSE(cloverRef);  // back in the pool
    EXPECT_TRUE(rig.banner->ActiveSelf());
    EXPECT_EQ(rig.fx().LastOneShot(), FXSound::THIS->BonusTime);
    engine::GameObject* burst = rig.world.Find("EF_TakeItem");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Position(), rig.root().Position());

    std::set<engine::GameObject*> seen;
    std::vector<double> spawnTimes;
    while (rig.world.Time().GameTime() - taken < 9.0) {
        rig.Frames(1);
        for (engine::GameObject* coin : ActiveCoins(rig.world)) {
            if (!seen.insert(coin).second) continue;
            spawnTimes.push_back(rig.world.Time().GameTime() - taken);
            const Vector3 p = coin->Position();
            EXPECT_GE(p.x, -2.3f);
            EXPECT_LE(p.x, 2.3f);
            EXPECT_GE(p.y, 0.8f);
            EXPECT_LE(p.y, 3.0f);
            EXPECT_EQ(p.z, 0.0f);
            const Vector2 v = coin->GetComponent<engine::Rigidbody2D>()->velocity;
            EXPECT_TRUE(v.x == -2 || v.x == -1 || v.x == 0 || v.x == 1) << v.x;
            EXPECT_TRUE(v.y == 3 || v.y == 4 || v.y == 5) << v.y;
        }
        const double since = rig.world.Time().GameTime() - taken;
        if (since > 1.05 || since < 0.95) {
            EXPECT_EQ(rig.banner->ActiveSelf(), since < 1.0) << since;
        }
    }
    ASSERT_EQ(spawnTimes.size(), 15u);
    // Each wait ends on the first frame at or past its time, so a spawn may slip a frame per wait.
    EXPECT_NEAR(spawnTimes.front(), 1.0, 0.04);
    for (std::size_t i = 1; i < spawnTimes.size(); ++i)
        EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 0.5, 0.04);
    EXPECT_EQ(rig.fx().OneShotCount() - shotsBefore, 16);  // the bonus sound, then one per coin
    EXPECT_EQ(rig.device.assetUnloads, 1);
    EXPECT_EQ(rig.device.garbageCollections, 1);
}

TEST(PlayerClover, AShipDestroyedMidShowerEndsItForGood) {
    ShipTestRig rig(Booster::None, /*gravity=*/false);
    rig.world.Spawn(*rig.pickups.clover, rig.root().Position());
    rig.Run(2.1);  // banner second plus three coins
    const std::size_t dropped = ActiveCoins(rig.world).size();
    EXPECT_EQ(dropped, 3u);
    rig.root().SetActive(false);
    rig.Run(1.0);
    rig.root().SetActive(true);
    rig.Run(3.0);
    EXPECT_EQ(ActiveCoins(rig.world).size(), dropped);
}

}  // namespace

// --- Keys and gamepad ---------------------------------------------------------------------------

namespace {
float TimeScale(ShipTestRig& rig) {
    return rig.world.Time().TimeScale();
}
}  // namespace

// Held keys are a finger on the screen: full speed while any is held, a lift (half speed, the hint)
// when the last goes up; the ship moves at the fixed speed, diagonals no faster.
TEST(PlayerKeys, SteerAtAFixedSpeedAndCountAsAFingerDown) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown(rig.Screen(kShipStart));
    input.PushPointerUp(rig.Screen(kShipStart));
    rig.Frames(5);
    ASSERT_EQ(TimeScale(rig), 0.5f);
    const Vector3 start = rig.root().Position();

    input.PushKey(engine::Key::Right, true);
    rig.Frames(10);
    EXPECT_EQ(TimeScale(rig), 1.0f);
    EXPECT_FALSE(rig.player().PauseObj->ActiveSelf());
    const float frameTime = float(rig.world.Time().UnscaledDeltaTime());
    EXPECT_NEAR(rig.root().Position().x - start.x, 10 * kSteerSpeed * frameTime, 1e-4f);
    EXPECT_EQ(rig.root().Position().y, start.y);
    EXPECT_EQ(rig.root().Position().z, Player::kShipZ);

    input.PushKey(engine::Key::W, true);  // up and right: the same speed, at 45 degrees
    const Vector3 before = rig.root().Position();
    rig.Frames(10);
    const Vector3 moved = rig.root().Position() - before;
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 10 * kSteerSpeed * frameTime, 1e-4f);
    EXPECT_NEAR(moved.x, moved.y, 1e-4f);

    input.PushKey(engine::Key::Right, false);
    rig.Frames(2);
    EXPECT_EQ(TimeScale(rig), 1.0f) << "W is still held";
    input.PushKey(engine::Key::W, false);
    rig.Frames(30);  // the hint shows 0.1 scaled seconds after the lift
    EXPECT_EQ(TimeScale(rig), 0.5f) << "letting go of every key is a lift";
    EXPECT_TRUE(rig.player().PauseObj->ActiveSelf());
}

// The mouse and the keys are one finger: letting go of one while the other is held is no lift.
TEST(PlayerKeys, KeysAndPointerHeldTogetherAreOneFinger) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushPointerDown(rig.Screen(kShipStart));
    rig.Frames(2);
    input.PushKey(engine::Key::Left, true);
    rig.Frames(2);
    input.PushPointerUp(rig.Screen(kShipStart));
    rig.Frames(2);
    EXPECT_EQ(TimeScale(rig), 1.0f) << "the key still holds";
    input.PushPointerDown(rig.Screen(kShipStart));
    rig.Frames(1);
    input.PushKey(engine::Key::Left, false);
    rig.Frames(2);
    EXPECT_EQ(TimeScale(rig), 1.0f) << "the mouse still holds";
    input.PushPointerUp(rig.Screen(kShipStart));
    rig.Frames(2);
    EXPECT_EQ(TimeScale(rig), 0.5f);
}

// Keys cannot see the screen's edge: the ship stops inside the play area. The stick steers in
// proportion; paused or over, nothing moves it.
TEST(PlayerKeys, StopAtTheEdgesStickInProportionStillWhenPausedOrOver) {
    ShipTestRig rig;
    engine::InputState& input = rig.world.Input();
    input.PushKey(engine::Key::Left, true);
    input.PushKey(engine::Key::Down, true);
    rig.Frames(300);
    const engine::Rect play = engine::Camera::PlayRect();
    EXPECT_FLOAT_EQ(rig.root().Position().x, play.minX + kSteerMargin);
    EXPECT_FLOAT_EQ(rig.root().Position().y, play.minY + kSteerMargin);
    input.PushKey(engine::Key::Left, false);
    input.PushKey(engine::Key::Down, false);
    rig.Frames(1);

    const Vector3 before = rig.root().Position();
    input.PushPadAxis(engine::PadAxis::LeftX, 0.625f);  // half of the way past the dead zone
    rig.Frames(10);
    const float frameTime = float(rig.world.Time().UnscaledDeltaTime());
    EXPECT_NEAR(rig.root().Position().x - before.x, 10 * 0.5f * kSteerSpeed * frameTime, 1e-4f);

    PlayScenes::CheckPaused = 1;
    const Vector3 paused = rig.root().Position();
    rig.Frames(10);
    EXPECT_EQ(rig.root().Position(), paused);
    PlayScenes::CheckPaused = 0;
    rig.gm->gameOver = true;
    rig.Frames(10);
    EXPECT_EQ(rig.root().Position(), paused);
}
