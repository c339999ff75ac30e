// The boss's guns: the fourteen patterns, the cycler that switches them, the hold before the guns
// come on, and the health bar.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/enemies/BossShot.h"
#include "game/enemies/BulletBossControl.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/WaitBossBeginGun.h"
#include "game/scenes/PersistentObjects.h"
#include "game/sound/Music.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
const Vector3 kBoss{1.0f, 2.0f, 0};
const Vector3 kShip{-0.5f, -3.0f, -2.0f};
// The template's own speed, which only the straight-down shots of pattern 5 keep.
constexpr float kTemplateSpeed = 7.0f;

// A boss with its gun object (the cycler, inactive until a test switches it on), a ship and the
// sound players.
struct BossRig {
    engine::World world;
    GameObject* boss = nullptr;
    GameObject* shipRoot = nullptr;
    GameObject* guns = nullptr;
    BulletBossControl* cycler = nullptr;
    GameObject* bullet = nullptr;

    BossRig() {
        world.BeginBuild();
        AddPersistentObjects(world);
        shipRoot = &world.CreateObject(Objects::PlayerIngame);
        shipRoot->SetPosition(kShip);
        world.CreateObject("Ship", shipRoot).SetTag(Tags::Player);
        boss = &world.CreateObject("Boss");
        boss->SetTag(Tags::Boss);
        boss->SetPosition(kBoss);
        bullet = &world.CreateTemplate("BossBullet");
        bullet->AddComponent<BulletEnemy>().speed = kTemplateSpeed;
        guns = &world.CreateObject("ShotBoss", boss);
        guns->SetActive(false);
        cycler = &guns->AddComponent<BulletBossControl>();
        world.EndBuild();
    }

    // A pattern object under the gun object, last in the cycle.
    BossShot& AddPattern(int pattern, float fireRate = 1.0f, float speed = 4.0f, int total = 3) {
        GameObject& o = world.CreateObject("Pattern" + std::to_string(cycler->Level.size()), guns);
        o.SetActive(false);
        BossShot& shot = o.AddComponent<BossShot>();
        shot.valueStypeGun = pattern;
        shot.fireRate = fireRate;
        shot.speedBullet = speed;
        shot.totalBullet = total;
        shot.bulletPrefab = bullet;
        shot.Boss = boss;
        shot.bulletBossControl = guns;
        cycler->Level.push_back(&o);
        return shot;
    }
    GameObject& Pattern(int i) { return *cycler->Level[std::size_t(i)].Get(); }

    // Boss bullets in play, in the order they were fired.
    std::vector<BulletEnemy*> Bullets() const {
        std::vector<BulletEnemy*> out;
        for (GameObject* o : world.Roots())
            if (o->ActiveInHierarchy())
                if (auto* b = o->GetComponent<BulletEnemy>()) out.push_back(b);
        return out;
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

// One expected bullet: its gun (offset from the boss), its direction and its speed.
struct Shot {
    Vector2 gun;
    Vector2 dir;
    float speed;
};
using Shots = std::vector<Shot>;

const Vector2 kCentre{0, 0}, kLowCentre{0, -1.7f}, kLowRight{0.92f, -1.55f}, kLowLeft{-0.92f, -1.55f},
    kMiddle{0, -1.16f}, kUpperRight{0.64f, -0.3f}, kUpperLeft{-0.64f, -0.3f};

const std::vector<Vector2> kFanF = {{-4, -6.92f},  {-2.6f, -7.5f}, {-1.4f, -7.9f}, {0, -8},
                                    {1.4f, -7.9f}, {2.6f, -7.5f},  {4, -6.92f}};
const std::vector<Vector2> kRingA = {{-1.4f, -7.9f},  {-6.13f, -5.15f}, {-8, 0},
                                     {-6.13f, 5.15f}, {-1.4f, 7.9f},    {4, -6.92f},
                                     {7.5f, -2.73f},  {7.5f, 2.73f},    {4, 6.92f}};
const std::vector<Vector2> kRingB = {{1.4f, -7.9f},   {6.13f, -5.15f}, {8, 0},
                                     {6.13f, 5.15f},  {1.4f, 7.9f},    {-4, -6.92f},
                                     {-7.5f, -2.73f}, {-7.5f, 2.73f},  {-4, 6.92f}};
const std::vector<Vector2> kSweepW1 = {
    {-7.9f, -1.4f},  {-7.5f, -2.6f},  {-6.9f, -4}, {-6.13f, -5.15f}, {-5.15f, -6.13f}, {-4, -6.92f},
    {-2.6f, -7.5f},  {-1.4f, -7.9f},  {0, -8},     {1.4f, -7.9f},    {2.6f, -7.5f},    {4, -6.92f},
    {5.15f, -6.13f}, {6.13f, -5.15f}, {6.9f, -4},  {7.5f, -2.6f},    {7.9f, -1.4f},    {8, 0},
    {7.9f, 1.4f},    {7.5f, 2.6f},    {6.9f, 4},   {6.13f, 5.15f},   {5.15f, 6.13f},   {4, 6.92f}};
std::vector<Vector2> SweepW2() {
    std::vector<Vector2> w(kSweepW1.begin(), kSweepW1.begin() + 17);
    for (Vector2 v : {Vector2{7.51f, -2.61f},
                      {6.91f, -4.01f},
                      {6.131f, -5.151f},
                      {5.151f, -6.131f},
                      {4.01f, -6.921f},
                      {2.61f, -7.51f},
                      {1.41f, -7.91f},
                      {0.01f, -8.01f},
                      {-1.41f, -7.91f},
                      {-2.61f, -7.51f},
                      {-4.01f, -6.921f},
                      {-5.151f, -6.131f},
                      {-6.131f, -5.151f},
                      {-6.91f, -4.01f},
                      {-7.51f, -2.61f}})
        w.push_back(v);
    return w;
}

Shots From(Vector2 gun, const std::vector<Vector2>& dirs, float speed) {
    Shots s;
    for (Vector2 d : dirs) s.push_back({gun, d, speed});
    return s;
}
// Through the ship's position from the gun, on to twice the distance.
Shot Aimed(Vector2 gun, float speed) {
    return {gun, {2 * (kShip.x - (kBoss.x + gun.x)), 2 * (kShip.y - (kBoss.y + gun.y))}, speed};
}
// Straight down to 10.5 below the boss, at the template's speed.
Shot Down(Vector2 gun) {
    return {gun, {0, -10.5f - gun.y}, kTemplateSpeed};
}
Shots operator+(Shots a, const Shots& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ExpectShots(const std::vector<BulletEnemy*>& got, const Shots& want, const std::string& what,
                 bool justSpawned = true) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(what + ", bullet " + std::to_string(i));
        const BulletEnemy& b = *got[i];
        const Vector3 start{kBoss.x + want[i].gun.x, kBoss.y + want[i].gun.y, 0};
        EXPECT_NEAR(b.startPosition.x, start.x, 1e-5f);
        EXPECT_NEAR(b.startPosition.y, start.y, 1e-5f);
        EXPECT_EQ(b.startPosition.z, 0.0f);
        EXPECT_NEAR(b.targetPosition.x - b.startPosition.x, want[i].dir.x, 1e-4f);
        EXPECT_NEAR(b.targetPosition.y - b.startPosition.y, want[i].dir.y, 1e-4f);
        EXPECT_EQ(b.targetPosition.z, 0.0f);
        EXPECT_FLOAT_EQ(b.speed, want[i].speed);
        // Turned so that a sprite pointing up points along the flight.
        const float angle = std::atan2(want[i].dir.y, want[i].dir.x) * 180.0f / 3.1415927f - 90.0f;
        EXPECT_NEAR(b.Object().Rotation(), angle, 1e-3f);
        if (justSpawned) {
            EXPECT_EQ(b.Object().Position(), b.startPosition) << "spawned at its gun";
        }
    }
}

// Every volley pattern: one call of Shoot() makes exactly these bullets, in this order.
TEST(BossPatterns, EachVolleyFiresItsBulletsFromItsGuns) {
    constexpr float v = 4.0f;
    struct Case {
        int pattern;
        Shots shots;
    };
    const std::vector<Case> cases = {
        {1, From(kCentre, kFanF, v)},
        {2, {Aimed(kCentre, v)}},
        {5, Shots{Down(kLowCentre), Down(kLowRight), Down(kLowLeft)} + From(kLowRight, kRingA, v) +
                From(kLowLeft, kRingA, v)},
        {6, {Aimed(kLowCentre, v), Aimed(kLowLeft, v), Aimed(kLowRight, v)}},
        {7, Shots{Aimed(kLowLeft, v)} + From(kLowCentre, {{-2.6f, -7.5f}, {2.6f, -7.5f}, {0, -8}}, v)},
        {8, From(kUpperRight, kRingB, v) + From(kUpperLeft, kRingB, v) + From(kMiddle, kRingA, v)},
        {9, From(kUpperRight, kFanF, v) + From(kUpperLeft, kFanF, v) + Shots{Aimed(kMiddle, v)}},
        {10, {Aimed(kMiddle, v), Aimed(kUpperLeft, v), Aimed(kUpperRight, v)}},
        {11, From(kLowCentre, kFanF, v)},
        {12, {Aimed(kLowCentre, v)}},
        {13, From(kLowCentre, kFanF, v)},
    };
    const std::vector<std::size_t> counts = {7, 1, 21, 3, 4, 27, 15, 3, 7, 1, 7};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        BossRig rig;
        BossShot& shot = rig.AddPattern(cases[i].pattern, 1.0f, v, 3);
        shot.Shoot();
        const std::string what = "pattern " + std::to_string(cases[i].pattern);
        EXPECT_EQ(rig.Bullets().size(), counts[i]) << what;
        ExpectShots(rig.Bullets(), cases[i].shots, what);
        EXPECT_EQ(shot.countBullet, 1) << what << " counts by volley";
    }
}

// The sweeps: started by one call, one shot every 0.07 s; the series counts the start of a sweep
// and is complete at the sweep's last shot.
TEST(BossPatterns, SweepsFireOneShotEvery70MillisecondsAndCompleteWithTheirLast) {
    // The bullets crawl, so that every one of them is still in play when the sweep is over.
    constexpr float crawl = 0.001f;
    struct Case {
        int pattern;
        Shots shots;
    };
    const std::vector<Case> cases = {
        {3, From(kCentre, kSweepW1, crawl)},
        {4, From(kCentre, SweepW2(), crawl)},
        {14, From(kLowCentre, kSweepW1, crawl)},
    };
    constexpr double dt = 0.01;  // 0.07 s is seven frames
    for (const Case& c : cases) {
        const std::string what = "pattern " + std::to_string(c.pattern);
        BossRig rig;
        BossShot& shot = rig.AddPattern(c.pattern, 1000.0f, crawl, 2);
        rig.guns->SetActive(true);  // the cycler switches the pattern on
        shot.Shoot();
        EXPECT_EQ(shot.countBullet, 1) << what << ": the start of a sweep counts";
        EXPECT_TRUE(rig.Bullets().empty()) << what << ": the first shot comes after 0.07 s";
        rig.Frames(6, dt);
        EXPECT_TRUE(rig.Bullets().empty()) << what;
        rig.Frames(1, dt);
        EXPECT_EQ(rig.Bullets().size(), 1u) << what;
        rig.Frames(7 * int(c.shots.size() - 2), dt);
        EXPECT_EQ(rig.Bullets().size(), c.shots.size() - 1) << what;
        EXPECT_FALSE(rig.cycler->spawnedAll) << what << ": not complete before the last shot";
        EXPECT_EQ(shot.countBullet, 1) << what;
        rig.Frames(7, dt);
        EXPECT_TRUE(rig.cycler->spawnedAll) << what;
        EXPECT_EQ(shot.countBullet, 0) << what;
        ExpectShots(rig.Bullets(), c.shots, what, /*justSpawned=*/false);
        rig.Frames(20, dt);
        EXPECT_EQ(rig.Bullets().size(), c.shots.size()) << what << ": a sweep fires once";
    }
}

// Pattern 8 opens a series with the mirrored rings and fires the plain ones for the rest of it.
TEST(BossPatterns, EightHasAnOpeningFormAndALaterForm) {
    BossRig rig;
    BossShot& shot = rig.AddPattern(8, 1.0f, 4.0f, 3);
    const Shots first = From(kUpperRight, kRingB, 4) + From(kUpperLeft, kRingB, 4) + From(kMiddle, kRingA, 4);
    const Shots later = From(kUpperRight, kRingA, 4) + From(kUpperLeft, kRingA, 4) + From(kMiddle, kRingB, 4);
    const std::vector<Shots> volleys = {first, later, later, first};
    std::size_t seen = 0;
    for (std::size_t i = 0; i < volleys.size(); ++i) {
        shot.Shoot();
        std::vector<BulletEnemy*> all = rig.Bullets();
        ASSERT_EQ(all.size(), seen + 27);
        ExpectShots(std::vector<BulletEnemy*>(all.begin() + long(seen), all.end()), volleys[i],
                    "volley " + std::to_string(i + 1));
        seen = all.size();
        EXPECT_EQ(rig.cycler->spawnedAll, i >= 2) << "the third volley completes the series";
        EXPECT_EQ(shot.countBullet, i == 2 ? 0 : int(i % 3) + 1);
    }
}

// Pattern 13 speeds up by one unit per second with each volley of a series.
TEST(BossPatterns, ThirteenFiresEachVolleyFaster) {
    BossRig rig;
    BossShot& shot = rig.AddPattern(13, 1.0f, 4.0f, 3);
    std::size_t seen = 0;
    for (float speed : {4.0f, 5.0f, 6.0f, 4.0f}) {
        shot.Shoot();
        std::vector<BulletEnemy*> all = rig.Bullets();
        ExpectShots(std::vector<BulletEnemy*>(all.begin() + long(seen), all.end()),
                    From(kLowCentre, kFanF, speed), "speed " + std::to_string(speed));
        seen = all.size();
    }
}

// A pattern number outside 1..14 fires nothing and never completes, so the cycler stays on it.
TEST(BossPatterns, AnUnknownPatternFiresNothingAndCountsNothing) {
    for (int pattern : {0, 15, -1}) {
        BossRig rig;
        BossShot& shot = rig.AddPattern(pattern, 0.1f, 4.0f, 1);
        rig.guns->SetActive(true);
        rig.Frames(300);
        EXPECT_TRUE(rig.Bullets().empty()) << pattern;
        EXPECT_EQ(shot.countBullet, 0) << pattern;
        EXPECT_FALSE(rig.cycler->spawnedAll) << pattern;
        EXPECT_TRUE(shot.Object().ActiveSelf()) << pattern;
    }
}

// The fire decision: a volley once more than `fireRate` has passed since the last decision, until the
// series is complete; while the ship is gone the decision is made but nothing is fired. So it goes
// in a fresh run and in one whose clock has run for seven weeks (in a float, half-second steps).
TEST(BossPatterns, VolleysComeEveryFireRateAndHoldWhileTheShipIsGone) {
    for (const double clock : {0.0, 49 * 24 * 3600.0}) {
        SCOPED_TRACE(clock);
        BossRig rig;
        rig.world.Frame(clock);
        BossShot& shot = rig.AddPattern(12, 0.25f, 0.5f, 100);
        shot.lastShotTime = clock;  // a decision made just now, as at the start of a fresh run
        rig.guns->SetActive(true);
        constexpr double dt = 1.0 / 64;  // exact in binary: 0.25 s is 16 frames
        rig.Frames(16, dt);
        EXPECT_TRUE(rig.Bullets().empty()) << "at exactly fireRate nothing is due yet";
        rig.Frames(1, dt);
        EXPECT_EQ(rig.Bullets().size(), 1u);
        rig.Frames(16, dt);
        EXPECT_EQ(rig.Bullets().size(), 1u);
        rig.Frames(1, dt);
        EXPECT_EQ(rig.Bullets().size(), 2u);
        EXPECT_EQ(shot.countBullet, 2);

        rig.shipRoot->SetActive(false);
        rig.Frames(100, dt);
        EXPECT_EQ(rig.Bullets().size(), 2u);
        EXPECT_EQ(shot.countBullet, 2) << "nothing fired, nothing counted";
        EXPECT_DOUBLE_EQ(shot.lastShotTime, clock + 119.0 / 64) << "the decisions went on, every 17 frames";
        rig.shipRoot->SetActive(true);
        rig.Frames(1, dt);
        EXPECT_EQ(rig.Bullets().size(), 2u) << "the clock of the last decision still runs";
        rig.Frames(1, dt);
        EXPECT_EQ(rig.Bullets().size(), 3u);
    }
}

// Pattern 3 with overlapping sweeps: a sweep starts every fireRate; the first sweep's last shot
// completes the series; the cycler then switches the pattern off, which ends the sweeps still running.
TEST(BossPatterns, OverlappingSweepsEndWhenTheCyclerSwitchesThePatternOff) {
    BossRig rig;
    constexpr double dt = 0.01;
    // Just over 0.5 s, so that the decisions fall on whole frames of 10 ms without rounding doubts.
    BossShot& sweeps = rig.AddPattern(3, 0.505f, 0.001f, 5);
    rig.AddPattern(0);  // an idle second pattern, so the first is not switched straight back on
    rig.guns->SetActive(true);
    std::vector<int> starts;  // frames on which a sweep began
    int frame = 0, lastCount = 0;
    while (!rig.cycler->spawnedAll && frame < 400) {
        rig.Frames(1, dt);
        ++frame;
        if (sweeps.countBullet > lastCount) starts.push_back(frame);
        lastCount = sweeps.countBullet;
    }
    ASSERT_TRUE(rig.cycler->spawnedAll);
    ASSERT_EQ(starts.size(), 4u) << "sweeps at 0.51, 1.02, 1.53 and 2.04 s; the first ends at 2.19 s";
    EXPECT_EQ(starts[0], 51);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 51);
    EXPECT_EQ(frame - starts[0], 24 * 7);
    // 24 + 16 + 9 + 2 shots when the first sweep ends.
    const std::size_t fired = rig.Bullets().size();
    EXPECT_EQ(fired, 24u + 16u + 9u + 2u);
    rig.Frames(1, dt);
    EXPECT_FALSE(sweeps.Object().ActiveSelf());
    rig.Frames(150, dt);
    EXPECT_EQ(rig.Bullets().size(), fired) << "the other sweeps ended with the pattern";
}

// The cycler: music and the first pattern on activation; after a completed series the pattern goes
// off, 2 s later the next one comes on; after the last comes the first again.
TEST(BossCycler, SwitchesTwoSecondsAfterASeriesAndWraps) {
    BossRig rig;
    rig.AddPattern(0);
    rig.AddPattern(0);
    rig.AddPattern(0);
    rig.guns->SetActive(true);
    engine::AudioSource& music = *Music::THIS.Get()->musicAudioSource;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.clip, Music::THIS.Get()->music.at(Tracks::Boss));
    EXPECT_TRUE(rig.Pattern(0).ActiveSelf());

    constexpr double dt = 1.0 / 64;
    for (int expected : {1, 2, 0, 1}) {
        SCOPED_TRACE(expected);
        const int current = rig.cycler->level_current;
        rig.cycler->spawnedAll = true;
        rig.Frames(1, dt);
        EXPECT_FALSE(rig.Pattern(current).ActiveSelf());
        EXPECT_EQ(rig.cycler->count, 1);
        rig.Frames(127, dt);  // 2 s is 128 frames
        EXPECT_EQ(rig.cycler->level_current, current);
        rig.Frames(1, dt);
        EXPECT_EQ(rig.cycler->level_current, expected);
        EXPECT_TRUE(rig.Pattern(expected).ActiveSelf());
        EXPECT_FALSE(rig.cycler->spawnedAll);
        EXPECT_EQ(rig.cycler->count, 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.Pattern(i).ActiveSelf(), i == expected);
    }
}

TEST(BossCycler, ASinglePatternComesBackOnAfterItsPause) {
    BossRig rig;
    BossShot& only = rig.AddPattern(1, 0.1f, 0.1f, 1);  // slow bullets: all stay in play
    rig.guns->SetActive(true);
    rig.Frames(10);
    EXPECT_EQ(rig.Bullets().size(), 7u) << "one volley completes the series";
    EXPECT_FALSE(only.Object().ActiveSelf());
    rig.Frames(117);  // the series ended in frame 7, the pattern went off in frame 8
    EXPECT_FALSE(only.Object().ActiveSelf());
    EXPECT_EQ(rig.Bullets().size(), 7u);
    rig.Frames(1);
    EXPECT_TRUE(only.Object().ActiveSelf()) << "2 s after it went off";
    EXPECT_EQ(rig.cycler->level_current, 0);
    EXPECT_FALSE(rig.cycler->spawnedAll);
    rig.Frames(1);
    EXPECT_EQ(rig.Bullets().size(), 14u) << "and fires at once: its fire rate has long passed";
}

TEST(BossCycler, HoldsWhileTheShipIsGone) {
    BossRig rig;
    rig.AddPattern(0);
    rig.AddPattern(0);
    rig.guns->SetActive(true);
    rig.shipRoot->SetActive(false);
    rig.cycler->spawnedAll = true;
    rig.Frames(300);
    EXPECT_TRUE(rig.Pattern(0).ActiveSelf());
    EXPECT_EQ(rig.cycler->count, 0);
    rig.shipRoot->SetActive(true);
    rig.Frames(1);
    EXPECT_FALSE(rig.Pattern(0).ActiveSelf());
    EXPECT_EQ(rig.cycler->count, 1);
}

// The guns come on 4 s after the boss's first frame, in scaled time.
TEST(BossGunHold, ActivatesTheGunsFourSecondsAfterTheFirstFrame) {
    for (float scale : {1.0f, 0.5f}) {
        BossRig rig;
        rig.AddPattern(0);
        rig.world.Time().SetTimeScale(scale);
        rig.boss->AddComponent<WaitBossBeginGun>().shotBoss = rig.guns;
        constexpr double dt = 1.0 / 64;
        const int frames = int(4.0f / scale * 64);
        rig.Frames(frames, dt);  // the first frame starts the hold
        EXPECT_FALSE(rig.guns->ActiveSelf()) << scale;
        rig.Frames(1, dt);
        EXPECT_TRUE(rig.guns->ActiveSelf()) << scale;
        EXPECT_TRUE(rig.Pattern(0).ActiveSelf()) << scale << ": the cycler came on with them";
    }
}

// The health bar: full at the boss's first frame, shrinking with the health left, empty at 0 and
// never inside out, and no division by zero for a boss without health.
TEST(BossHealthBar, ScalesWithTheHealthLeft) {
    struct Case {
        int heath;
        int current;
        float scale;
    };
    const std::vector<Case> cases = {
        {40, 40, 2.0f}, {40, 10, 0.5f}, {40, 1, 0.05f}, {40, 0, 0.0f},
        {40, -7, 0.0f}, {0, 0, 0.0f},   {0, -3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heath) + " / " + std::to_string(c.current));
        BossRig rig;
        auto& enemy = rig.boss->AddComponent<MoveEnemy>();
        enemy.Heath = c.heath;
        enemy.SetEnabled(false);  // the boss stays put
        GameObject& bar = rig.world.CreateObject("Bar", rig.boss);
        bar.SetLocalScale({2.0f, 0.25f, 1.0f});
        auto& hb = bar.AddComponent<HealthBar>();
        rig.Frames(1);
        EXPECT_EQ(HealthBar::instance.Get(), &hb);
        EXPECT_EQ(hb.maxHealth, c.heath);
        EXPECT_EQ(hb.currentHealth, c.heath);
        EXPECT_FLOAT_EQ(bar.LocalScale().x, c.heath > 0 ? 2.0f : 0.0f);
        hb.currentHealth = c.current;
        rig.Frames(1);
        const Vector3 s = bar.LocalScale();
        EXPECT_TRUE(std::isfinite(s.x));
        EXPECT_FLOAT_EQ(s.x, c.scale);
        EXPECT_FLOAT_EQ(s.y, 0.25f) << "only the width changes";
        EXPECT_FLOAT_EQ(s.z, 1.0f);
    }
}

}  // namespace
