/*
 * Steps a small battle frame by frame and reads back what a player's bullet does to it: where it
 * flies, what it damages, and what a kill pays, spawns and plays. The rig builds the world, a
 * parked enemy is placed in it, a bullet is spawned below the enemy and given its two points, and
 * a few frames let the two meet. Results come from the battle state, the effects player and the
 * spawned objects found by name. The points must be set before the next frame, because a flight
 * begins on the bullet's first frame. The last two tests cover the component that ends the hit
 * flash.
 */
#include "game/player/BulletBehavior.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/player/StopHitBullet.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PlayerBulletTemplates.h"
#include "game/sound/FXSound.h"
#include "tests/support/BattleRig.h"

namespace {

// A battle without a ship: the battle state, the sound players, a formation container whose shooter
// marks every drop roll with its death effect, and the templates a kill spawns.
struct BulletRig : support::BattleRig {
    // These pointers refer to objects held by the world and are filled in by the constructor. The
    // coin, clover and two effects are templates, so tests look for objects made from them and not
    // for these objects themselves.
    RandomBulletEnemy* shooter = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* clover = nullptr;
    engine::GameObject* bossDie = nullptr;
    engine::GameObject* dieEffect = nullptr;
    PlayerBulletTemplates bullets;

    // The order matters: the coin, clover and boss effect must exist before the bullet templates
    // are built, since they are handed over as the things a kill spawns. The closing frame runs
    // after the build ends, so each test starts from a world that has already stepped once.
    explicit BulletRig(std::uint64_t seed = 1) : BattleRig(seed) {
        world.BeginBuild();
        AddPersistentObjects(world);
        AddBattleState();
        engine::GameObject& house = world.CreateObject(Objects::ChickenHouse);
        shooter = &house.AddComponent<RandomBulletEnemy>();
        dieEffect = &world.CreateTemplate("ChickenDieEF");
        shooter->chickenDieEF = engine::ObjectRef(dieEffect);
        coin = &Thrown("Coin");
        clover = &Thrown("Clover");
        clover->SetTag(Tags::Clover);
        bossDie = &world.CreateTemplate("BossDieEF");
        bullets = BuildPlayerBulletTemplates(world, {coin, clover, bossDie});
        world.EndBuild();
        Frames(1);
    }
    // A pick-up thrown by a kill: a body that keeps the velocity it is given (no gravity here).
    engine::GameObject& Thrown(std::string_view name) {
        // Gravity is off so that the velocity given at the kill can still be read exactly some
        // frames later; with gravity the vertical range checks would depend on how many frames had
        // passed.
        engine::GameObject& t = world.CreateTemplate(name);
        t.SetLayer(Layers::Pickups);
        t.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
        return t;
    }
    // The collider's radius of 0.4 sets the distances used below: an enemy at y = 2 has its lower
    // edge at 1.6, so a bullet fired from 1.5 starts just under it and hits within the four frames
    // the tests allow.
    engine::GameObject& Enemy(engine::Vector3 at, int heath, std::string_view tag = Tags::Enemy,
                              int value = 1, int bonus = 10) {
        engine::GameObject& e = world.CreateObject("Enemy");
        e.SetPosition(at);
        e.SetTag(tag);
        e.SetLayer(Layers::Enemies);
        e.AddComponent<engine::CircleCollider2D>().radius = 0.4f;
        auto& m = e.AddComponent<MoveEnemy>();
        // Parked where it stands: a path of two points on the spot, and no walking.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& point = world.CreateObject("Point");
            point.SetPosition(at);
            m.waypoints.push_back(engine::ObjectRef(point));
        }
        // Without this the enemy could leave its spot, and the checks on where the death effect
        // appears would no longer have a fixed position to compare with.
        m.beginMove = false;
        m.Heath = heath;
        m.ChickenValue = value;
        m.scoreBonus = bonus;
        return e;
    }
    // Call this between frames and step afterwards: the new flight reads both points on its first
    // frame. The returned reference is to a pooled component, so after the bullet ends it may be
    // handed out again for a later shot.
    BulletBehavior& Fire(const engine::ObjectRef& tmpl, engine::Vector3 start, engine::Vector3 target) {
        engine::GameObject& b = world.Spawn(*tmpl, start);
        auto& flight = *b.GetComponent<BulletBehavior>();
        flight.startPosition = start;
        flight.targetPosition = target;
        return flight;
    }
    // Objects in play made from `tmpl`.
    std::vector<engine::GameObject*> InPlay(const engine::GameObject& tmpl) const {
        // Matching is by name among active root objects, so templates must have distinct names to
        // be counted apart, and an object that was recycled or parented to another is not counted.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() && o->Name() == tmpl.Name()) out.push_back(o);
        return out;
    }
    engine::AudioSource& Effects() { return *FXSound::THIS->fxSound; }
};

// --- Flight ---

struct FlightCase {
    const char* name;
    engine::Vector3 start, target;
    bool endsAtTarget;  // otherwise it leaves play before reaching it
};

class Flight : public ::testing::TestWithParam<FlightCase> {};

// Follows one bullet to its end and checks each frame against the straight line from start to
// target. The handle going empty is the sign that the flight is over; the last position then tells
// whether it landed or left.
TEST_P(Flight, FliesStraightAtItsSpeedAndEndsAtItsTargetOrTheEdgeOfPlay) {
    const FlightCase& c = GetParam();
    BulletRig rig;
    BulletBehavior& b = rig.Fire(rig.bullets.family0, c.start, c.target);
    const float speed = b.speed;
    engine::ObjectRef handle(b.Object());
    // The zero-length case has no direction, but this value is used only while the bullet is still
    // flying, and that flight is over after its first frame.
    const engine::Vector3 dir = (c.target - c.start).Normalized();
    engine::Vector3 last = c.start;
    int frames = 0;
    // A negative value means no frame has run yet. The bullet's clock starts on its first frame,
    // not when it is spawned, so the distance is measured from that frame's time and is zero
    // there.
    double firstFrameTime = -1;
    // The frame limit turns a bullet that never ends into a failed assertion instead of an endless
    // loop.
    while (handle && frames < 600) {
        rig.Frames(1);
        ++frames;
        if (firstFrameTime < 0) firstFrameTime = rig.world.Time().GameTime();
        // Once the handle is empty the bullet is back in the pool, but its object still exists and
        // keeps the position it ended at, so the final point is read through the component
        // instead.
        last = handle ? handle->Position() : b.Object().Position();
        if (handle) {  // still flying: on the segment, at the distance its speed gives
            const float travelled = float(rig.world.Time().GameTime() - firstFrameTime) * speed;
            const engine::Vector3 want = c.start + dir * travelled;
            EXPECT_NEAR(last.x, want.x, 1e-4f);
            EXPECT_NEAR(last.y, want.y, 1e-4f);
            // A bullet seen in play must be inside the edges; the frame that carries it past 5.1
            // at the top or 3.4 at either side must also remove it.
            EXPECT_TRUE(last.y <= 5.1f && last.x >= -3.4f && last.x <= 3.4f);
        }
    }
    ASSERT_FALSE(handle) << "still flying after 600 frames";
    if (c.endsAtTarget) {
        // Exact equality is intended: a landing that was off by a rounding error would fail here,
        // although the flight checks above allow a small tolerance.
        EXPECT_EQ(last, c.target);  // lands exactly, so the arrival test holds
    } else {
        EXPECT_NE(last, c.target);
        EXPECT_TRUE(last.y > 5.1f || last.x < -3.4f || last.x > 3.4f) << last.x << ", " << last.y;
    }
}

// The side cases are chosen to cross the side edge well before the top. From x = 3.0 to 4.2 the
// edge at 3.4 is a third of the way, where y is -3 + 10.5 / 3 = 0.5. The landing case stops at y =
// 4.9, just under the top edge of 5.1.
INSTANTIATE_TEST_SUITE_P(Bullets, Flight,
                         ::testing::Values(
                             // Fired from a ship at y = -3: its target 7.5 lies beyond the top of play.
                             FlightCase{"LeavesAtTheTop", {0, -2.4f, 0}, {0, 7.5f, 0}, false},
                             // Fired from below y = -5.4 the target is inside play: it lands on it exactly.
                             FlightCase{"LandsOnItsTarget", {0.13f, -5.0f, 0}, {0.37f, 4.9f, 0}, true},
                             FlightCase{"LeavesOnTheRight", {3.0f, -3.0f, 0}, {4.2f, 7.5f, 0}, false},
                             FlightCase{"LeavesOnTheLeft", {-3.0f, -3.0f, 0}, {-4.2f, 7.5f, 0}, false},
                             FlightCase{"ZeroLengthEndsAtOnce", {1.0f, 1.0f, 0}, {1.0f, 1.0f, 0}, true}),
                         [](const ::testing::TestParamInfo<FlightCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(Bullets, AZeroLengthFlightEndsOnItsFirstFrame) {
    BulletRig rig;
    BulletBehavior& b = rig.Fire(rig.bullets.family1, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
    engine::ObjectRef handle(b.Object());
    rig.Frames(1);
    EXPECT_FALSE(handle);
}

// Guards against state carried over from an earlier flight: start time, length and lucky number
// must all be set again when a pooled bullet is reused.
TEST(Bullets, ARecycledBulletStartsItsNextFlightAfresh) {
    BulletRig rig;
    BulletBehavior& first = rig.Fire(rig.bullets.family0, {0, 0, 0}, {0, 0.1f, 0});
    rig.Frames(3);  // landed and back in the pool
    ASSERT_EQ(rig.InPlay(*rig.bullets.family0).size(), 0u);
    // The idle frames separate the two flights in time. A start time left from the first flight
    // would now be about half a second old and would put the second bullet well along its path on
    // its first frame.
    rig.Frames(30);
    BulletBehavior& again = rig.Fire(rig.bullets.family0, {1, -2, 0}, {1, 3, 0});
    EXPECT_EQ(&again, &first);  // the same instance, handed out again
    rig.Frames(1);
    EXPECT_DOUBLE_EQ(again.startTime, rig.world.Time().GameTime());
    // The length is that of the new path, from y = -2 to y = 3, and not the 0.1 of the first
    // flight.
    EXPECT_FLOAT_EQ(again.distance, 5.0f);
    EXPECT_GE(again.RandomCheckLucky, 20);
    EXPECT_LE(again.RandomCheckLucky, 29);
    EXPECT_EQ(again.Object().Position(), (engine::Vector3{1, -2, 0}));
}

// Draws 300 numbers and compares the whole set, so a value outside the range fails as surely as
// one that never comes up. If the ten numbers are equally likely, missing one in 300 draws is
// practically impossible.
TEST(Bullets, LuckyNumbersCoverTwentyToTwentyNine) {
    BulletRig rig;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        BulletBehavior& b = rig.Fire(rig.bullets.family0, {0, float(i % 7) - 3, 0}, {0, 8, 0});
        // The number is drawn on the bullet's first frame, so it has to be read after this step
        // and before the bullet is recycled.
        rig.Frames(1);
        seen.insert(b.RandomCheckLucky);
        rig.world.Recycle(b.Object());
    }
    EXPECT_EQ(seen, (std::set<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
}

// --- Hits and kills ---

TEST(Bullets, EachHitTakesItsDamageAndFlashesTheEnemyTheKillingHitRemovesIt) {
    // Health 3 against damage 2 needs two hits: the first leaves 3 - 2 = 1 and only flashes, the
    // second takes the last point and kills. Score, kill count, coin and drop roll must wait for
    // the second.
    BulletRig rig;
    engine::GameObject& enemy = rig.Enemy({0, 2, 0}, 3);
    auto& flash = enemy.AddComponent<engine::Animator>();
    engine::ObjectRef alive(enemy);
    // This reference is good only while the enemy lives, so health is read after the first hit and
    // not after the second.
    auto& m = *enemy.GetComponent<MoveEnemy>();
    const engine::ObjectRef& heavy = rig.bullets.family2[0];  // damage 2
    ASSERT_EQ(heavy->GetComponent<BulletBehavior>()->damage, 2);

    engine::ObjectRef shot(rig.Fire(heavy, {0, 1.5f, 0}, {0, 8, 0}).Object());
    rig.Frames(4);
    EXPECT_FALSE(shot);  // spent on the hit
    EXPECT_EQ(m.Heath, 1);
    EXPECT_TRUE(flash.GetBool(AnimParams::Hit));
    EXPECT_TRUE(alive);
    EXPECT_EQ(rig.gm->Score(), 0);
    EXPECT_TRUE(rig.InPlay(*rig.coin).empty());

    flash.SetBool(AnimParams::Hit, false);
    rig.Fire(heavy, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    EXPECT_FALSE(alive);  // removed: its components are gone, so its health can no longer be read
    EXPECT_EQ(rig.gm->Score(), 10);
    // The kill count starts at 0 and a kill adds one. No clover is due here, because the bullet's
    // own number is at least 20.
    EXPECT_EQ(rig.gm->checklucky, 1);
    EXPECT_EQ(rig.InPlay(*rig.dieEffect).size(), 1u);  // the drop roll ran, at the enemy
    EXPECT_EQ(rig.InPlay(*rig.dieEffect)[0]->Position(), (engine::Vector3{0, 2, 0}));
    const auto coins = rig.InPlay(*rig.coin);
    ASSERT_EQ(coins.size(), 1u);
    const engine::Vector2 v = coins[0]->GetComponent<engine::Rigidbody2D>()->velocity;
    // A chicken's coin is thrown to the left at exactly 1, while its upward speed is drawn between
    // 0 and 2; a boss's coins have no sideways speed.
    EXPECT_EQ(v.x, -1.0f);
    EXPECT_GE(v.y, 0.0f);
    EXPECT_LE(v.y, 2.0f);
}

// The collider and health are on the parent and the animator is on its child, so the hit has to
// search below the object it touched to start the flash.
TEST(Bullets, TheHitFlashReachesAnAnimatorOnAChildOfTheEnemy) {
    BulletRig rig;
    engine::GameObject& enemy = rig.Enemy({0, 2, 0}, 5);
    auto& flash = rig.world.CreateObject("Body", &enemy).AddComponent<engine::Animator>();
    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    EXPECT_TRUE(flash.GetBool(AnimParams::Hit));
}

// The clips are given as symbolic names because the cases are created before any world exists; the
// test turns them into real clip names once its rig has built the sound player.
struct DeathSoundCase {
    int ChickenValue;
    std::vector<std::string> clips;  // the one-shot is one of these; empty: silent
};

class DeathSound : public ::testing::TestWithParam<DeathSoundCase> {};

TEST_P(DeathSound, ByTheKindOfEnemy) {
    const DeathSoundCase& c = GetParam();
    BulletRig rig;
    std::set<std::string> wanted;
    for (const std::string& which : c.clips) {
        const FXSound& fx = *FXSound::THIS.Get();
        if (which == "StoneDestruction") wanted.insert(fx.StoneDestruction->name);
        for (int i = 0; i < 3; ++i)
            if (which == "ChickenDie" + std::to_string(i)) wanted.insert(fx.ChickenDie[std::size_t(i)]->name);
    }
    rig.Enemy({0, 2, 0}, 1, Tags::Enemy, c.ChickenValue);
    const int before = rig.Effects().OneShotCount();
    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    // Confirms the kill before the sound is judged. Without it, a bullet that missed would pass
    // the silent cases.
    ASSERT_EQ(rig.gm->Score(), 10);  // killed
    if (wanted.empty()) {
        EXPECT_EQ(rig.Effects().OneShotCount(), before);
    } else {
        // The count shows that exactly one sound was added, and the name shows which; the name
        // alone could be left from an earlier sound.
        EXPECT_EQ(rig.Effects().OneShotCount(), before + 1);
        EXPECT_TRUE(wanted.count(std::string(rig.Effects().LastOneShotName())));
    }
}

// Value 1 picks one of three cries, value 2 the stone sound, and the values on either side, 0 and
// 3, must stay silent.
INSTANTIATE_TEST_SUITE_P(Bullets, DeathSound,
                         ::testing::Values(DeathSoundCase{1, {"ChickenDie0", "ChickenDie1", "ChickenDie2"}},
                                           DeathSoundCase{2, {"StoneDestruction"}}, DeathSoundCase{0, {}},
                                           DeathSoundCase{3, {}}),
                         [](const ::testing::TestParamInfo<DeathSoundCase>& c) {
                             return "ChickenValue" + std::to_string(c.param.ChickenValue);
                         });

// Forty kills leave a chance well under one in a million of missing a cry if the three are equally
// likely. Comparing whole sets also fails if any other sound was the last one played after a kill.
TEST(Bullets, EveryOneOfTheThreeChickenCriesIsHeard) {
    BulletRig rig;
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        rig.Enemy({0, 2, 0}, 1);
        rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
        rig.Frames(4);
        heard.insert(std::string(rig.Effects().LastOneShotName()));
    }
    std::set<std::string> cries;
    for (int i = 0; i < 3; ++i) cries.insert(FXSound::THIS->ChickenDie[std::size_t(i)]->name);
    EXPECT_EQ(heard, cries);
}

// Five below the largest int, a bonus of 100 would overflow. The score must stop at the largest
// value instead of wrapping to a negative one.
TEST(Bullets, TheScoreOfAKillStopsAtTheTopOfTheRange) {
    BulletRig rig;
    rig.gm->Score(INT_MAX - 5);
    rig.Enemy({0, 2, 0}, 1, Tags::Enemy, 1, 100);
    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    EXPECT_EQ(rig.gm->Score(), INT_MAX);
}

// One kill with the count and the bullet's number both forced. The last field is the count
// afterwards: back to 1 when a clover drops, otherwise one more than before.
struct CloverCase {
    int checklucky;
    int luckyNumber;
    bool drops;
    int checkluckyAfter;
};

class LuckyClover : public ::testing::TestWithParam<CloverCase> {};

TEST_P(LuckyClover, DropsWhenTheBulletsNumberEqualsTheKillCount) {
    const CloverCase& c = GetParam();
    BulletRig rig;
    rig.Enemy({0, 2, 0}, 1);
    // Fired from y = 0, well below the enemy's edge at 1.6, so that the first frame can pass
    // without a hit.
    BulletBehavior& b = rig.Fire(rig.bullets.family0, {0, 0, 0}, {0, 8, 0});
    rig.Frames(1);  // the flight has begun (and drawn its number) below the enemy
    // Must come after that first frame, which draws a number and would overwrite one set earlier.
    // The count is set at the same point, before the kill compares the two.
    b.RandomCheckLucky = c.luckyNumber;
    rig.gm->checklucky = c.checklucky;
    rig.Frames(20);
    ASSERT_EQ(rig.gm->Score(), 10);
    EXPECT_EQ(rig.gm->checklucky, c.checkluckyAfter);
    const auto clovers = rig.InPlay(*rig.clover);
    ASSERT_EQ(clovers.size(), c.drops ? 1u : 0u);
    if (c.drops) {
        EXPECT_NEAR(clovers[0]->Position().x, 0.0f, 1e-5f);  // where the bullet was
        const engine::Vector2 v = clovers[0]->GetComponent<engine::Rigidbody2D>()->velocity;
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 2.0f);
    }
}

// A count of 24 drops with number 24 and ends at 1, but with number 25 it drops nothing and ends
// at 25. Both ends of the number range, 20 and 29, are tried as matches, and 30 and 0 lie outside
// it.
INSTANTIATE_TEST_SUITE_P(Bullets, LuckyClover,
                         ::testing::Values(CloverCase{24, 24, true, 1}, CloverCase{24, 25, false, 25},
                                           CloverCase{20, 20, true, 1}, CloverCase{29, 29, true, 1},
                                           // Past 29 no bullet's number can match again.
                                           CloverCase{30, 29, false, 31}, CloverCase{0, 20, false, 1}),
                         [](const ::testing::TestParamInfo<CloverCase>& c) {
                             return "Count" + std::to_string(c.param.checklucky) + "Number" +
                                    std::to_string(c.param.luckyNumber);
                         });

TEST(Bullets, ABossHitLowersItsHealthAndItsBarTogether) {
    BulletRig rig;
    engine::GameObject& boss = rig.Enemy({0, 3, 0}, 10, Tags::Boss);
    auto& bar = rig.world.CreateObject("HealthBar").AddComponent<HealthBar>();
    // The bar gets its first frame before the test sets the shared instance and the health, so
    // whatever it does on starting cannot overwrite them.
    rig.Frames(1);
    HealthBar::instance = engine::Ref<HealthBar>(&bar);
    bar.currentHealth = 10;
    // One hit of 6 takes both values from 10 to 4. The boss survives, so no coin may appear yet.
    rig.Fire(rig.bullets.family2[3], {0, 2.5f, 0}, {0, 8, 0});  // damage 6
    rig.Frames(4);
    EXPECT_EQ(boss.GetComponent<MoveEnemy>()->Heath, 4);
    EXPECT_EQ(bar.currentHealth, 4);
    EXPECT_TRUE(rig.InPlay(*rig.coin).empty());
}

// Runs the same kill under forty seeds, each in a new world, because the number of coins is random
// and one run could not show its range.
TEST(Bullets, ABossKillPaysTenToNineteenCoinsButNoCloverAndNoItemRoll) {
    std::set<int> counts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BulletRig rig(seed);
        engine::GameObject& boss = rig.Enemy({0.5f, 3, 0}, 1, Tags::Boss, 0, 500);
        engine::ObjectRef alive(boss);
        BulletBehavior& b = rig.Fire(rig.bullets.family0, {0.5f, 1.5f, 0}, {0.5f, 8, 0});
        rig.Frames(1);
        // The count is still 0 here, a number no bullet draws by itself, so the match is forced.
        // That makes the missing clover below a result of the boss tag and not of chance.
        b.RandomCheckLucky = rig.gm->checklucky;  // would drop a clover on a chicken
        const int bossSounds = rig.Effects().OneShotCount();
        rig.Frames(20);
        ASSERT_FALSE(alive);
        const auto coins = rig.InPlay(*rig.coin);
        counts.insert(int(coins.size()));
        ASSERT_GE(coins.size(), 10u);
        ASSERT_LE(coins.size(), 19u);
        for (engine::GameObject* c : coins) {
            const engine::Vector2 v = c->GetComponent<engine::Rigidbody2D>()->velocity;
            EXPECT_EQ(v.x, 0.0f);
            EXPECT_TRUE(v.y >= 0.0f && v.y <= 2.0f);
        }
        EXPECT_TRUE(rig.InPlay(*rig.clover).empty());
        // The formation's shooter leaves this effect whenever it rolls for an item, so its absence
        // shows that no roll was made.
        EXPECT_TRUE(rig.InPlay(*rig.dieEffect).empty());
        ASSERT_EQ(rig.InPlay(*rig.bossDie).size(), 1u);
        EXPECT_EQ(rig.InPlay(*rig.bossDie)[0]->Position(), (engine::Vector3{0.5f, 3, 0}));
        EXPECT_EQ(rig.gm->Score(), 500);
        EXPECT_EQ(rig.Effects().OneShotCount(), bossSounds + 1);
        bool bossCry = false;
        for (const auto& clip : FXSound::THIS->BossDie)
            bossCry |= clip->name == rig.Effects().LastOneShotName();
        EXPECT_TRUE(bossCry);
    }
    EXPECT_GT(counts.size(), 3u);  // the count is drawn, not fixed
}

TEST(Bullets, PassThroughEnemiesOnceTheBattleIsDecided) {
    BulletRig rig;
    engine::GameObject& enemy = rig.Enemy({0, 2, 0}, 1);
    // Set before the shot, so the bullet reaches the enemy with the battle already decided. The
    // enemy has one point of health, so even a single counted hit would show as a kill.
    rig.gm->gameOver = true;
    engine::ObjectRef shot(rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0}).Object());
    rig.Frames(4);
    EXPECT_TRUE(shot);  // flies on
    EXPECT_EQ(enemy.GetComponent<MoveEnemy>()->Heath, 1);
    EXPECT_TRUE(rig.InPlay(*rig.coin).empty());
    EXPECT_EQ(rig.gm->Score(), 0);
}

// The object has a collider in the bullet's path but is given neither of the two tags, so the
// bullet touches it without being spent.
TEST(Bullets, FlyOnThroughAnythingThatIsNeitherEnemyNorBoss) {
    BulletRig rig;
    engine::GameObject& other = rig.world.CreateObject("Item");
    other.SetPosition({0, 2, 0});
    other.AddComponent<engine::CircleCollider2D>().radius = 0.4f;
    engine::ObjectRef shot(rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0}).Object());
    rig.Frames(4);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(other.ActiveInHierarchy());
}

// The bullet flies midway between two overlapping enemies and can touch both in the same step.
// Only the sum is checked, 5 + 5 - 1 = 9, since which of them is hit first is left open.
TEST(Bullets, OneBulletHitsOnlyTheFirstEnemyItTouches) {
    BulletRig rig;
    engine::GameObject& a = rig.Enemy({0, 2, 0}, 5);
    engine::GameObject& b = rig.Enemy({0.1f, 2, 0}, 5);
    rig.Fire(rig.bullets.family0, {0.05f, 1.5f, 0}, {0.05f, 8, 0});
    rig.Frames(4);
    EXPECT_EQ(a.GetComponent<MoveEnemy>()->Heath + b.GetComponent<MoveEnemy>()->Heath, 9);
}

TEST(StopHitBullet, EndsTheHitFlash) {
    BulletRig rig;
    engine::GameObject& enemy = rig.Enemy({0, 2, 0}, 5);
    auto& ani = enemy.AddComponent<engine::Animator>();
    auto& stop = enemy.AddComponent<StopHitBullet>();
    // The component has its animator by the end of its first frame, so the frame must run before
    // the reference is checked or the flash is stopped.
    rig.Frames(1);
    EXPECT_EQ(stop.ani.Get(), &ani);
    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    ASSERT_TRUE(ani.GetBool(AnimParams::Hit));
    stop.stop_animation();
    EXPECT_FALSE(ani.GetBool(AnimParams::Hit));
}

TEST(StopHitBullet, BoundToTheEndOfTheFlashItDropsHitsThatLandedDuringIt) {
    BulletRig rig;
    rig.world.BeginBuild();  // the animator enters its first state once its states are in place
    engine::GameObject& enemy = rig.Enemy({0, 2, 0}, 50);
    auto& ani = enemy.AddComponent<engine::Animator>();
    auto clip = std::make_shared<engine::AnimationClip>();
    // At 0.2 seconds the flash lasts about twelve frames, so the second bullet, which lands within
    // eight, arrives while it is still playing.
    clip->length = 0.2f;
    const int idle = ani.AddState("Idle", nullptr);
    const int hit = ani.AddState("Hit", std::move(clip), idle);
    // A trigger is used up when the transition is taken, so a hit during the flash sets it again.
    // Left set, it would start a second flash as soon as the animator returned to idle.
    ani.AddTransition(idle, hit, std::string(AnimParams::Hit), engine::AnimatorTransition::When::Trigger);
    auto& stop = enemy.AddComponent<StopHitBullet>();
    // Runs at the end of the hit state and clears that leftover trigger before idle can act on it.
    ani.states[std::size_t(hit)].onEnd.push_back(engine::Handler::To(stop, &StopHitBullet::stop_animation));
    rig.world.EndBuild();
    rig.Frames(1);

    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});
    rig.Frames(4);
    ASSERT_EQ(ani.CurrentState(), "Hit");
    rig.Fire(rig.bullets.family0, {0, 1.5f, 0}, {0, 8, 0});  // lands while the flash plays
    rig.Frames(4);
    // Both hits count for damage, 50 - 2 = 48; only the repeated flash is dropped.
    EXPECT_EQ(enemy.GetComponent<MoveEnemy>()->Heath, 48);
    // The flash ends and is not played a second time for the hit that came during it.
    int flashes = 0;
    // Counts entries into the hit state and not frames spent in it. The flash may still be playing
    // when the loop starts, and starting from the current state keeps that one from being counted.
    std::string was = ani.CurrentState();
    for (int i = 0; i < 40; ++i) {
        rig.Frames(1);
        if (ani.CurrentState() == "Hit" && was != "Hit") ++flashes;
        was = ani.CurrentState();
    }
    EXPECT_EQ(flashes, 0);
    EXPECT_EQ(ani.CurrentState(), "Idle");
    EXPECT_FALSE(ani.GetBool(AnimParams::Hit));
}
}  // namespace
