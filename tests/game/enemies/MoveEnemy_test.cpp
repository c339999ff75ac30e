#include "game/enemies/MoveEnemy.h"

#include <climits>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/enemies/OnDestroyObj.h"
#include "game/player/Player.h"
#include "game/scenes/PersistentObjects.h"
#include "game/screens/UnhideChickenMain.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {
using engine::Vector2;
using engine::Vector3;

struct MoveEnemyTest : EnemyFixture {
    engine::GameObject* templ = nullptr;
    void SetUp() override {
        EnemyFixture::SetUp();
        templ = &EnemyTemplate();
    }
    // The point the enemy heads for now.
    int Target(const MoveEnemy& e) { return e.currentWaypoint + 1; }
};

TEST_F(MoveEnemyTest, FirstFrameStandsOnPointZeroThenWalksAtItsSpeedAndStopsExactlyOnTheLastPoint) {
    // Coordinates that no step of 3 * (1/60) divides evenly.
    MoveEnemy& e = Enemy(*templ, Path({{0.1f, 0.7f}, {1.3333f, 2.17f}, {-2.9f, 0.31f}}), 3.0f);
    Frames(1);
    // Its first frame put it on point 0 and took one step from there.
    EXPECT_NEAR(Vector3::Distance(e.Object().Position(), {0.1f, 0.7f, 0}), 3.0f / 60.0f, 1e-5f);
    const float length = Vector3::Distance({0.1f, 0.7f}, {1.3333f, 2.17f}) +
                         Vector3::Distance({1.3333f, 2.17f}, {-2.9f, 0.31f});
    const int frames = FramesUntil([&] { return !e.beginMove; });
    // The first frame already took a step; each segment ends with a short step of its own.
    EXPECT_NEAR(frames + 1, length / (3.0f / 60.0f), 3.0);
    EXPECT_EQ(e.Object().Position(), Vector3(-2.9f, 0.31f, 0));
    EXPECT_EQ(e.currentWaypoint, 1);
    Frames(30);
    EXPECT_EQ(e.Object().Position(), Vector3(-2.9f, 0.31f, 0))
        << "a non-looping enemy stays on its last point";
}

TEST_F(MoveEnemyTest, ArrivalIsSeenUnderAFormationStandingOffTheOrigin) {
    // Through a parent the position read back can miss the point moved to by a rounding; the walk
    // must still see every arrival and finish.
    for (Vector3 at : {Vector3(0.37f, -0.2f, 0), Vector3(-1.1f, 0.3f, 0), Vector3(2.05f, 1.7f, 0)}) {
        house->SetPosition(at);
        MoveEnemy& e = Enemy(*templ, Path({{0.1f, 0.7f}, {1.3333f, 2.17f}, {-2.9f, 0.31f}}), 3.0f);
        EXPECT_GT(FramesUntil([&] { return !e.beginMove; }, 600), 0) << at.x;
        EXPECT_NEAR(e.Object().Position().x, -2.9f, 1e-5f);
        EXPECT_NEAR(e.Object().Position().y, 0.31f, 1e-5f);
    }
}

TEST_F(MoveEnemyTest, AZeroLengthStepIsOverAtOnceEvenWithoutSpeed) {
    MoveEnemy& still = Enemy(*templ, Path({{1.5f, 2.5f}, {1.5f, 2.5f}}), 0.0f);
    Frames(1);
    EXPECT_FALSE(still.beginMove);
    EXPECT_EQ(still.Object().Position(), Vector3(1.5f, 2.5f, 0));

    // A repeated point inside a path costs one frame and is not a place to get stuck.
    MoveEnemy& e = Enemy(*templ, Path({{0, 0}, {0, 1}, {0, 1}, {0, 2}}), 6.0f);
    EXPECT_GT(FramesUntil([&] { return !e.beginMove; }, 120), 0);
    EXPECT_EQ(e.Object().Position(), Vector3(0, 2, 0));
}

TEST_F(MoveEnemyTest, LoopingPathsSkipPointZeroAndATwoPointLoopParksOnPointOne) {
    MoveEnemy& three = Enemy(*templ, Path({{-2, 0}, {0, 0}, {2, 0}}), 8.0f);
    three.loop = true;
    std::vector<int> targets{Target(three)};
    for (int i = 0; i < 600 && targets.size() < 6; ++i) {
        Frames(1);
        if (Target(three) != targets.back()) targets.push_back(Target(three));
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(three.beginMove);

    MoveEnemy& two = Enemy(*templ, Path({{-2, 1}, {1, 1}}), 8.0f);
    two.loop = true;
    Frames(120);
    EXPECT_EQ(two.Object().Position(), Vector3(1, 1, 0));
    EXPECT_EQ(two.currentWaypoint, 0);
    EXPECT_FALSE(houseAnimator->GetBool(AnimParams::Move)) << "a looping enemy never starts the sway";
}

TEST_F(MoveEnemyTest, OnlyTheTurnsLastEnemyStartsTheSwayOnArrival) {
    MoveEnemy& other = Enemy(*templ, Path({{0, 0}, {0, 0.5f}}), 3.0f);
    FramesUntil([&] { return !other.beginMove; });
    EXPECT_FALSE(houseAnimator->GetBool(AnimParams::Move));

    MoveEnemy& last = Enemy(*templ, Path({{0, 0}, {0.5f, 0}, {1, 0}}), 3.0f);
    last.lastSpawnChicken = true;
    FramesUntil([&] { return last.currentWaypoint == 1; });
    EXPECT_FALSE(houseAnimator->GetBool(AnimParams::Move)) << "not before the last point";
    FramesUntil([&] { return !last.beginMove; });
    EXPECT_TRUE(houseAnimator->GetBool(AnimParams::Move));
}

TEST_F(MoveEnemyTest, AHuntOfNoDurationDoesNotPoisonThePosition) {
    MoveEnemy& e = Enemy(*templ, Path({{0, 0}, {0, 0}}));
    e.moveparabol({1, 3, 0}, {-1, -3, -2}, 0.0f);
    EXPECT_TRUE(std::isfinite(e.vx) && std::isfinite(e.vy));
}

// A launched hunt leaves only while the formation is centred within ±0.2 (strictly).
TEST_F(MoveEnemyTest, ALaunchedHuntWaitsForTheFormationToBeCentred) {
    struct Case {
        float houseX;
        bool leaves;
    };
    for (Case c : {Case{0.25f, false}, Case{0.2f, false}, Case{-0.2f, false}, Case{0.199f, true},
                   Case{-0.15f, true}, Case{0.0f, true}}) {
        house->SetPosition({c.houseX, 0, 0});
        MoveEnemy& e = Enemy(*templ, Path({{c.houseX, 2}, {c.houseX, 2}}));
        Frames(1);
        e.checkInHunt = true;
        e.ChickenHouse = house;
        e.ChickenStartHunt = huntParent;
        e.moveparabol(e.Object().Position(), ship->Position(), 1.0f);
        Frames(1);
        EXPECT_EQ(e.Object().Parent() == huntParent, c.leaves) << c.houseX;
        EXPECT_EQ(e.beginHunt || e.checkOutHunt, c.leaves) << c.houseX;
        EXPECT_EQ(e.checkInHunt, !c.leaves) << c.houseX;
        world.Recycle(e.Object());
    }
}

TEST_F(MoveEnemyTest, TheFallEndsAtTheShipsHeightThenTheChickenReturnsAndJoinsOnlyWhenCentred) {
    MoveEnemy& e = Enemy(*templ, Path({{-1, 4}, {-1, 2}}), 4.0f);
    FramesUntil([&] { return !e.beginMove; });
    e.HeSovy = 1.0f;
    e.HeSoelapse_time = 1.0f;
    e.checkInHunt = true;
    e.ChickenHouse = house;
    e.ChickenStartHunt = huntParent;
    const Vector3 aim{1.5f, -3.0f, -2.0f};
    e.moveparabol(e.Object().Position(), aim, 1.0f);
    float lowest = 10.0f, previousY = e.Object().Position().y;
    int falling = 0;
    const int frames = FramesUntil([&] {
        const Vector3 p = e.Object().Position();
        if (e.beginHunt) {
            ++falling;
            EXPECT_EQ(p.z, -1.0f);
            previousY = p.y;
        }
        lowest = std::min(lowest, p.y);
        return e.checkOutHunt;
    });
    ASSERT_GT(frames, 0);
    // It stopped on the first frame at or below the ship's height, having been above it before.
    EXPECT_LE(lowest, -3.0f);
    EXPECT_GT(previousY, -3.0f - 4.0f / 60.0f * 20.0f);
    // With both fall factors at 1 the parabola lands where the ship was, after about the hunt's time.
    EXPECT_NEAR(falling / 60.0, 1.0, 0.1);
    EXPECT_NEAR(e.Object().Position().x, aim.x, 0.2f);
    EXPECT_EQ(e.Object().Parent(), huntParent);

    // Back on the slot, one unit deep, waiting while the formation is off centre.
    house->SetPosition({0.05f, 0, 0});
    FramesUntil([&] { return e.Object().Position() == Vector3(-1, 2, 1); }, 600);
    Frames(10);
    EXPECT_EQ(e.Object().Position(), Vector3(-1, 2, 1));
    EXPECT_TRUE(e.checkOutHunt);
    EXPECT_EQ(e.Object().Parent(), huntParent);
    house->SetPosition({0.009f, 0, 0});
    Frames(1);
    EXPECT_FALSE(e.checkOutHunt);
    EXPECT_EQ(e.Object().Parent(), house);
}

// A hunt launched on a chicken still walking in, whichever point it heads for: it gives up the walk,
// dives and comes back to its slot (the path's end) like a parked one, instead of freezing between
// its next point and its slot. The last of the turn starts the sway once back.
TEST_F(MoveEnemyTest, AHuntLaunchedOnTheWayInEndsBackOnTheSlotFromEveryLeg) {
    const std::vector<Vector2> points{{-3.8f, 5.0f}, {-2.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 3.0f}, {0.6f, 3.6f}};
    for (int heading = 1; heading < int(points.size()); ++heading) {
        std::vector<engine::ObjectRef> path;
        for (Vector2 p : points) path.emplace_back(Point(p.x, p.y));
        MoveEnemy& e = Enemy(*templ, path, 3.0f);
        e.lastSpawnChicken = true;
        houseAnimator->ResetTrigger(AnimParams::Move);
        // Halfway along the leg to point `heading`.
        ASSERT_GT(FramesUntil([&] { return e.currentWaypoint + 1 == heading; }, 600), -1) << heading;
        const Vector3 from(points[std::size_t(heading - 1)].x, points[std::size_t(heading - 1)].y, 0);
        const Vector3 to(points[std::size_t(heading)].x, points[std::size_t(heading)].y, 0);
        FramesUntil(
            [&] { return Vector3::Distance(e.Object().Position(), to) <= Vector3::Distance(from, to) / 2; });
        // What the formation controller does when the chicken's slot comes up.
        e.checkInHunt = true;
        e.ChickenHouse = house;
        e.ChickenStartHunt = huntParent;
        e.HeSovy = 1.0f;
        e.HeSoelapse_time = 1.0f;
        e.moveparabol(e.Object().Position(), ship->Position(), 1.2f);
        const int back = FramesUntil(
            [&] { return !e.checkInHunt && !e.beginHunt && !e.checkOutHunt && e.Object().Parent() == house; },
            1200);
        ASSERT_GT(back, 0) << "frozen, heading for point " << heading;
        EXPECT_EQ(e.Object().Position(), Vector3(0.6f, 3.6f, 1)) << heading;
        EXPECT_TRUE(houseAnimator->GetBool(AnimParams::Move)) << heading;
        Frames(30);
        EXPECT_EQ(e.Object().Position(), Vector3(0.6f, 3.6f, 1)) << "it stays on its slot, " << heading;
        world.Recycle(e.Object());
    }
}

// A looping enemy or a lone hunter sent on a dive goes back to its own ways after it.
TEST_F(MoveEnemyTest, ALooperAndALoneHunterTakeUpTheirWalkAfterADive) {
    for (bool loop : {true, false}) {
        MoveEnemy& e = Enemy(*templ, Path({{-3, 1}, {3, 1}, {-2, 0.5f}}), 3.0f);
        e.loop = loop;
        e.huntAlone = !loop;
        Frames(20);
        e.checkInHunt = true;
        e.ChickenHouse = house;
        e.ChickenStartHunt = huntParent;
        e.moveparabol(e.Object().Position(), ship->Position(), 1.0f);
        ASSERT_GT(FramesUntil([&] { return e.beginHunt; }, 60), 0);
        EXPECT_FALSE(e.beginMove);
        ASSERT_GT(FramesUntil([&] { return !e.checkOutHunt && !e.beginHunt; }, 1200), 0) << loop;
        Frames(2);
        EXPECT_TRUE(e.beginMove) << (loop ? "loops on" : "runs at the ship again");
        EXPECT_NE(e.Object().Position(), Vector3(-2, 0.5f, 1)) << "on the move";
        world.Recycle(e.Object());
    }
}

// A lone hunter whose walk ends on the frame a dive takes it: the lone hunt then due waits until the
// chicken is back in the formation. Started during the dive, it would walk at the marker while
// returning to it as to its slot, and stand still there for good, where the ship had been.
TEST_F(MoveEnemyTest, ALoneHuntFallingDueDuringADiveWaitsUntilTheChickenIsBack) {
    MoveEnemy& e = Enemy(*templ, Path({{-3, 1}, {-2, 0.5f}}), 3.0f);
    e.huntAlone = true;
    ASSERT_GT(FramesUntil([&] { return e.Dot.Get() != nullptr; }, 600), 0);
    e.checkInHunt = true;
    e.ChickenHouse = house;
    e.ChickenStartHunt = huntParent;
    e.moveparabol(e.Object().Position(), ship->Position(), 1.0f);
    ASSERT_GT(FramesUntil([&] { return e.beginHunt; }, 60), 0);
    // The walk's end in the frame the dive left.
    e.beginMove = false;
    e.beginHuntAlone = true;
    Frames(1);
    EXPECT_FALSE(e.beginMove) << "no walk during the dive";
    EXPECT_TRUE(e.beginHuntAlone) << "still due";
    ship->SetPosition({2, -1, -2});
    ASSERT_GT(FramesUntil([&] { return !e.beginHunt && !e.checkOutHunt; }, 1200), 0)
        << "back in the formation";
    EXPECT_EQ(e.Object().Parent(), house);
    EXPECT_TRUE(e.beginMove) << "the lone hunt is on once back";
    EXPECT_EQ(e.Dot->Position(), Vector3(2, -1, -2));
    EXPECT_GT(FramesUntil([&] { return e.Object().Position() == Vector3(2, -1, 0); }, 600), 0)
        << "it runs at the ship";
}

TEST_F(MoveEnemyTest, LoneHuntsRunAtTheShipsLastPositionAgainAndAgainAndWaitForTheShip) {
    MoveEnemy& e = Enemy(*templ, Path({{0, 4}, {0, 3}}), 6.0f);
    e.huntAlone = true;
    FramesUntil([&] { return e.Dot.Get() != nullptr; }, 600);
    ASSERT_TRUE(e.Dot);
    EXPECT_EQ(e.waypoints[0], &e.Object());
    EXPECT_EQ(e.waypoints[1], e.Dot.Get());
    EXPECT_EQ(e.Dot->Position(), ship->Position());
    const engine::GameObject* marker = e.Dot.Get();

    // The ship moves on; the hunter still runs at the spot where it was, on the play plane.
    ship->SetPosition({2, -1, -2});
    FramesUntil([&] { return e.Object().Position() == Vector3(0, -3, 0); }, 600);
    Frames(1);
    EXPECT_EQ(e.Dot.Get(), marker) << "one marker, reused";
    EXPECT_EQ(e.Dot->Position(), Vector3(2, -1, -2));

    // Without the ship the due hunt waits where it stands.
    FramesUntil([&] { return e.Object().Position() == Vector3(2, -1, 0); }, 600);
    ship->SetActive(false);
    Frames(30);
    EXPECT_TRUE(e.beginHuntAlone);
    EXPECT_FALSE(e.beginMove);
    EXPECT_EQ(e.Object().Position(), Vector3(2, -1, 0));
    ship->SetPosition({-1, -2, -2});
    ship->SetActive(true);
    Frames(1);
    EXPECT_FALSE(e.beginHuntAlone);
    EXPECT_EQ(e.Dot->Position(), Vector3(-1, -2, -2));

    // The marker leaves play with its hunter.
    world.Recycle(e.Object());
    EXPECT_EQ(world.Find("Dot"), nullptr);
}

TEST_F(MoveEnemyTest, ScoreAddCountsOneKillAndSaturatesTheScore) {
    MoveEnemy& e = Enemy(EnemyTemplate(0, Tags::Enemy, 250), Path({{0, 0}, {0, 0}}));
    Frames(1);
    gm->Score(40);
    gm->checklucky = 7;
    e.ScoreAdd();
    EXPECT_EQ(gm->Score(), 290);
    EXPECT_EQ(gm->Checklucky(), 8);
    gm->Score(INT_MAX - 100);
    e.ScoreAdd();
    EXPECT_EQ(gm->Score(), INT_MAX);
}

struct RamTest : MoveEnemyTest {
    Player* player = nullptr;
    engine::GameObject* shield = nullptr;
    engine::GameObject* explosion = nullptr;
    RamTest() { battleShip = true; }
    void SetUp() override {
        MoveEnemyTest::SetUp();
        world.BeginBuild();
        AddPersistentObjects(world);
        world.EndBuild();
        player = parts.player;
        player->SetEnabled(false);                       // only its shield state matters here
        Player::instance = engine::Ref<Player>(player);  // its Start, which claims it, stays off too
        shield = parts.shield;
        explosion = &world.CreateTemplate("Boom");
        Music::THIS->PlayTrack(2, true);
    }
    // An enemy that walks onto the ship.
    MoveEnemy& Rammer(std::string_view tag) {
        engine::GameObject& t = EnemyTemplate(0, tag);
        t.GetComponent<MoveEnemy>()->EF_PlayerDie = explosion;
        return Enemy(t, Path({{0, -1}, {0, -3}}), 6.0f);
    }
};

TEST_F(RamTest, TheShieldTakesTheBlowAndTheChickenIsSpentWithoutScore) {
    player->saveZone = true;
    MoveEnemy& e = Rammer(Tags::Enemy);
    const engine::ObjectRef rammer(e.Object());
    Frames(40);
    EXPECT_FALSE(rammer) << "recycled";
    EXPECT_FALSE(player->saveZone);
    EXPECT_FALSE(shield->ActiveSelf());
    EXPECT_TRUE(ship->ActiveInHierarchy());
    EXPECT_FALSE(gm->gameOver);
    EXPECT_EQ(gm->Score(), 0);
    EXPECT_EQ(world.Find("Boom"), nullptr);
    EXPECT_TRUE(Music::THIS->musicAudioSource->IsPlaying());
}

TEST_F(RamTest, WithoutShieldTheShipIsLostAndTheBattleDefeated) {
    MoveEnemy& e = Rammer(Tags::Enemy);
    const engine::ObjectRef rammer(e.Object());
    Frames(40);
    EXPECT_FALSE(rammer);
    EXPECT_FALSE(ship->ActiveSelf()) << "the ship's moving parent goes";
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(gm->checkDefeat, 1);
    EXPECT_EQ(gm->Score(), 0);
    engine::GameObject* boom = world.Find("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->Position(), Vector3(0, -3, -2));
    EXPECT_FALSE(Music::THIS->musicAudioSource->IsPlaying());
    FXSound& fx = *FXSound::THIS.Get();
    const engine::ClipRef& cry = fx.fxSound->LastOneShot();
    EXPECT_TRUE(cry == fx.PlayerDie[0] || cry == fx.PlayerDie[1] || cry == fx.PlayerDie[2]);
    EXPECT_EQ(device.vibrations, 0) << "the vibration switch is off";
}

TEST_F(RamTest, ABossRamsOnAndTheSwitchVibrates) {
    UnhideChickenMain::CheckVibrate = 1;
    player->saveZone = true;
    MoveEnemy& boss = Rammer(Tags::Boss);
    Frames(40);
    EXPECT_TRUE(boss.Object().ActiveInHierarchy()) << "a boss stays in play";
    EXPECT_FALSE(player->saveZone);
    EXPECT_EQ(device.vibrations, 1);
    // The next touch finds no shield.
    ship->SetPosition({0, -1, -2});
    boss.waypoints = Path({{0, -2}, {0, -0.5f}});
    boss.currentWaypoint = 0;
    boss.beginMove = true;
    Frames(40);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_FALSE(ship->ActiveSelf());
    EXPECT_TRUE(boss.Object().ActiveInHierarchy());
    EXPECT_EQ(device.vibrations, 2);
}

TEST_F(RamTest, AfterTheVictoryALateDiverFliesThroughTheShip) {
    Frames(1);
    gm->Victory();
    MoveEnemy& e = Rammer(Tags::Enemy);
    Frames(40);
    EXPECT_TRUE(ship->ActiveSelf());
    EXPECT_EQ(gm->result, GameManagerBehavior::Result::Won);
    EXPECT_EQ(gm->checkDefeat, 0);
    EXPECT_EQ(world.Find("Boom"), nullptr);
    EXPECT_TRUE(e.Object().ActiveInHierarchy()) << "nothing happened to either";
    FXSound& fx = *FXSound::THIS.Get();
    EXPECT_FALSE(fx.fxSound->LastOneShot() == fx.PlayerDie[0] ||
                 fx.fxSound->LastOneShot() == fx.PlayerDie[1] || fx.fxSound->LastOneShot() == fx.PlayerDie[2])
        << "no death cry";
}

TEST_F(MoveEnemyTest, AZoneTakesWhateverEntersItOutOfPlay) {
    engine::GameObject& zone = world.CreateObject("Zone");
    zone.SetLayer(Layers::Zones);
    zone.SetPosition({0, -8.5f, 0});
    zone.AddComponent<engine::BoxCollider2D>().size = {16, 2};
    zone.AddComponent<OnDestroyObj>();
    MoveEnemy& e = Enemy(*templ, Path({{2, -6}, {2, -9}}), 6.0f);
    const engine::ObjectRef stray(e.Object());
    Frames(60);
    EXPECT_FALSE(stray);
    // A pooled instance that comes back is taken again.
    MoveEnemy& again = Enemy(*templ, Path({{-2, -6}, {-2, -9}}), 6.0f);
    EXPECT_EQ(&again.Object(), stray.Raw()) << "the pool handed the same instance out";
    const engine::ObjectRef second(again.Object());
    Frames(60);
    EXPECT_FALSE(second);
}

}  // namespace
