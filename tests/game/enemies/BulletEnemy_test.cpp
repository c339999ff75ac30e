// Enemy bullets: the straight bullet's flight and where it ends, the chasing bullet's pursuit, and
// what either does to the ship it touches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/player/Player.h"
#include "game/scenes/PersistentObjects.h"
#include "game/screens/UnhideChickenMain.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"
#include "tests/support/BattleRig.h"

using engine::GameObject;
using engine::Vector3;

namespace {
const Vector3 kShip{0.5f, -3.0f, -2.0f};

// A battle state, the sound players, the battle's ship, and the two bullet templates with colliders;
// the ship's explosion is a plain template.
struct FireRig : support::BattleRig {
    GameObject* shipRoot = nullptr;
    GameObject* ship = nullptr;
    Player* player = nullptr;
    GameObject* shield = nullptr;
    GameObject* explosion = nullptr;
    GameObject* straight = nullptr;
    GameObject* chasing = nullptr;

    FireRig() {
        frameTime = 1.0 / 64;  // exact in binary, so flight times fall on whole frames
        world.Physics().gravity = 0;
        world.BeginBuild();
        AddPersistentObjects(world);
        AddBattleState();
        AddPickups();
        AddShip();
        shipRoot = parts.root;
        shipRoot->SetPosition(kShip);
        ship = parts.ship;
        player = parts.player;
        shield = parts.shield;
        explosion = &world.CreateTemplate("PlayerDie");
        straight = &world.CreateTemplate("EnemyBullet");
        straight->AddComponent<engine::CircleCollider2D>().radius = 0.1f;
        straight->AddComponent<BulletEnemy>().EF_PlayerDie = explosion;
        chasing = &world.CreateTemplate("ChasingBullet");
        chasing->AddComponent<engine::CircleCollider2D>().radius = 0.1f;
        auto& c = chasing->AddComponent<BulletDuoiPlayer>();
        c.EF_PlayerDie = explosion;
        c.speed = 2.0f;
        c.timeDieBullet = 3.0f;
        world.EndBuild();
        Frames(1);  // the battle starts
        Music::THIS.Get()->PlayTrack(Tracks::Boss, true);
    }
    BulletEnemy& Fire(Vector3 from, Vector3 to, float speed) {
        GameObject& b = world.Spawn(*straight, from);
        auto& e = *b.GetComponent<BulletEnemy>();
        e.speed = speed;
        e.startPosition = from;
        e.targetPosition = to;
        return e;
    }
    BulletDuoiPlayer& Chase(Vector3 from) {
        return *world.Spawn(*chasing, from).GetComponent<BulletDuoiPlayer>();
    }
    int Explosions() const {
        int n = 0;
        for (GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() && o->Name() == "PlayerDie") ++n;
        return n;
    }
    engine::AudioSource& MusicSource() { return *Music::THIS.Get()->musicAudioSource; }
    engine::AudioSource& FxSource() { return *FXSound::THIS.Get()->fxSound; }
};

// Straight flights: where the bullet is recycled and after how many frames of flight. The bullet's
// first frame fixes the start of the flight; the frames count from there.
TEST(BulletEnemyFlight, EndsAtItsTargetOrWhereItLeavesPlay) {
    struct Case {
        const char* what;
        Vector3 from, to;
        float speed;
        int frames;     // frames of flight until it is recycled (the first frame is 0)
        Vector3 endAt;  // where it stood when recycled
    };
    const std::vector<Case> cases = {
        // 2 units at 4 per second: half a second, 32 frames, and it lands exactly on the target.
        {"down to its target", {0.3f, 1, 1}, {0.3f, -1, 1}, 4.0f, 32, {0.3f, -1, 1}},
        {"an odd target still lands exactly",
         {0.1f, 0.7f, 0},
         {-0.37f, -1.93f, 0},
         3.3f,
         -1,
         {-0.37f, -1.93f, 0}},
        {"upwards: no top limit", {0, 4, 0}, {0, 9, 0}, 8.0f, 40, {0, 9, 0}},
        {"zero length ends at once", {1, 1, 0}, {1, 1, 0}, 5.0f, 0, {1, 1, 0}},
        {"zero speed to nowhere ends at once", {1, 1, 0}, {1, 1, 0}, 0.0f, 0, {1, 1, 0}},
        // From -5 down: below -5.5 after 0.5 units, 8 frames at 4 per second are exactly -5.5 (not
        // below), so the ninth ends it.
        {"below the bottom", {0, -5, 0}, {0, -8, 0}, 4.0f, 9, {0, -5.5625f, 0}},
        {"beyond the right side", {3, 0, 0}, {5, 0, 0}, 4.0f, 7, {3.4375f, 0, 0}},
        {"beyond the left side", {-3, 0, 0}, {-5, 0, 0}, 4.0f, 7, {-3.4375f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FireRig rig;
        BulletEnemy& b = rig.Fire(c.from, c.to, c.speed);
        GameObject& o = b.Object();
        int frames = 0;
        rig.Frames(1);  // the first frame: the flight begins where it was fired
        while (o.ActiveInHierarchy() && frames < 1000) {
            rig.Frames(1);
            ++frames;
        }
        if (c.frames >= 0) {
            EXPECT_EQ(frames, c.frames);
        }
        if (c.frames == 0) {
            EXPECT_FALSE(o.ActiveInHierarchy());
        }
        EXPECT_FALSE(o.ActiveInHierarchy());
        EXPECT_EQ(o.Position(), c.endAt);
    }
}

TEST(BulletEnemyFlight, FliesOnItsLineAtItsSpeed) {
    FireRig rig;
    BulletEnemy& b = rig.Fire({-1, 2, 1}, {2, -2, 1}, 2.5f);  // 5 units: 2 s
    rig.Frames(1);
    EXPECT_EQ(b.Object().Position(), Vector3(-1, 2, 1));
    rig.Frames(64);  // 1 s: halfway
    EXPECT_NEAR(b.Object().Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.Object().Position().y, 0.0f, 1e-5f);
    EXPECT_EQ(b.Object().Position().z, 1.0f);
    EXPECT_TRUE(b.Object().ActiveInHierarchy());
}

// The ship touched by an enemy bullet of either kind, with and without its shield and after the end.
TEST(EnemyBulletHit, TheUnshieldedShipIsLostAndTheBattleEnds) {
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "chasing");
        FireRig rig;
        UnhideChickenMain::CheckVibrate = 1;
        const int cries = rig.FxSource().OneShotCount();
        GameObject& bullet =
            straight ? rig.Fire(kShip + Vector3(0, 0.2f, 2), kShip + Vector3(0, -1, 2), 2.0f).Object()
                     : rig.Chase(kShip + Vector3(0, 0.2f, 2)).Object();
        rig.Frames(3);
        EXPECT_FALSE(bullet.ActiveInHierarchy()) << "the bullet is used up";
        EXPECT_FALSE(rig.shipRoot->ActiveSelf()) << "the ship's moving parent goes";
        EXPECT_TRUE(rig.gm->gameOver);
        EXPECT_EQ(rig.gm->checkDefeat, 1);
        EXPECT_EQ(rig.Explosions(), 1);
        EXPECT_EQ(rig.device.vibrations, 1);
        EXPECT_EQ(rig.FxSource().OneShotCount(), cries + 1);
        const std::string cry(rig.FxSource().LastOneShotName());
        bool isDeathCry = false;
        for (int i = 0; i < 3; ++i) isDeathCry |= FXSound::THIS.Get()->PlayerDie[std::size_t(i)]->name == cry;
        EXPECT_TRUE(isDeathCry) << cry;
        // The defeat stops the music in both cases; the straight bullet silences the effects as well.
        EXPECT_FALSE(rig.MusicSource().IsPlaying());
    }
}

TEST(EnemyBulletHit, TheShieldTakesTheBlowAndTheShipFliesOn) {
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "chasing");
        FireRig rig;
        rig.player->saveZone = true;
        rig.shield->SetActive(true);
        GameObject& bullet =
            straight ? rig.Fire(kShip + Vector3(0, 0.2f, 2), kShip + Vector3(0, -1, 2), 2.0f).Object()
                     : rig.Chase(kShip + Vector3(0, 0.2f, 2)).Object();
        rig.Frames(3);
        EXPECT_FALSE(bullet.ActiveInHierarchy());
        EXPECT_FALSE(rig.player->saveZone);
        EXPECT_FALSE(rig.shield->ActiveSelf());
        EXPECT_TRUE(rig.shipRoot->ActiveSelf());
        EXPECT_FALSE(rig.gm->gameOver);
        EXPECT_EQ(rig.Explosions(), 0);
        EXPECT_EQ(rig.device.vibrations, 0) << "vibration is off";
        EXPECT_TRUE(rig.MusicSource().IsPlaying());
        // The next bullet finds no shield.
        straight ? (void)rig.Fire(kShip + Vector3(0, 0.2f, 2), kShip + Vector3(0, -1, 2), 2.0f)
                 : (void)rig.Chase(kShip + Vector3(0, 0.2f, 2));
        rig.Frames(3);
        EXPECT_TRUE(rig.gm->gameOver);
        EXPECT_FALSE(rig.shipRoot->ActiveSelf());
    }
}

TEST(EnemyBulletHit, NothingHappensOnceTheBattleIsOver) {
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "chasing");
        FireRig rig;
        rig.gm->gameOver = true;
        GameObject& bullet =
            straight ? rig.Fire(kShip + Vector3(0, 0.2f, 2), kShip + Vector3(0, -3, 2), 1.0f).Object()
                     : rig.Chase(kShip + Vector3(0, 0.2f, 2)).Object();
        rig.Frames(3);
        EXPECT_TRUE(bullet.ActiveInHierarchy()) << "it flies on through the ship";
        EXPECT_TRUE(rig.shipRoot->ActiveSelf());
        EXPECT_EQ(rig.Explosions(), 0);
        EXPECT_EQ(rig.gm->checkDefeat, 0);
    }
}

TEST(EnemyBulletHit, OnlyTheStraightBulletSilencesTheEffects) {
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "chasing");
        FireRig rig;
        engine::AudioSource& fx = rig.FxSource();
        fx.clip = FXSound::THIS.Get()->BonusTime;
        fx.loop = true;
        fx.Play();
        straight ? (void)rig.Fire(kShip + Vector3(0, 0.2f, 2), kShip + Vector3(0, -1, 2), 2.0f)
                 : (void)rig.Chase(kShip + Vector3(0, 0.2f, 2));
        rig.Frames(3);
        ASSERT_TRUE(rig.gm->gameOver);
        EXPECT_EQ(fx.IsPlaying(), !straight);
    }
}

// The chasing bullet: steers at the ship at its speed, turned towards it; waits where it is while the
// ship is gone; ends when its lifetime is up.
TEST(BulletDuoiPlayer, SteersAtTheShipAndEndsWithItsLifetime) {
    FireRig rig;
    const Vector3 from{0.5f, 3.0f, -2.0f};  // 6 units above the ship
    BulletDuoiPlayer& b = rig.Chase(from);
    GameObject& o = b.Object();
    rig.Frames(1);
    // 2 units per second, 1/64 s per frame.
    EXPECT_NEAR(o.Position().y, 3.0f - 2.0f / 64, 1e-5f);
    EXPECT_NEAR(o.Rotation(), -180.0f, 1e-3f) << "pointing down at the ship: atan2 gives -90, less 90";
    EXPECT_EQ(b.endPosition, kShip);
    rig.Frames(63);
    EXPECT_NEAR(o.Position().y, 1.0f, 1e-4f);

    // The ship moves to the side: the bullet turns after it.
    rig.shipRoot->SetPosition({3.5f, -1.0f, -2.0f});
    rig.Frames(1);
    const Vector3 p = o.Position();
    const float angle = std::atan2(-1.0f - p.y, 3.5f - p.x) * 180.0f / 3.1415927f - 90.0f;
    EXPECT_NEAR(o.Rotation(), angle, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(p, {0.5f, 1.0f, -2.0f}), 2.0f / 64, 1e-4f) << "at most one step of speed";

    // Without the ship it hangs where it is.
    rig.shipRoot->SetActive(false);
    rig.Frames(10);
    EXPECT_EQ(o.Position(), p);
    EXPECT_TRUE(o.ActiveInHierarchy());

    // 3 s of life: 192 frames from its first; 75 have passed.
    rig.Frames(116);
    EXPECT_TRUE(o.ActiveInHierarchy());
    rig.Frames(1);
    EXPECT_FALSE(o.ActiveInHierarchy());
}

}  // namespace
