/*
 * Checks the three player guns against tables of the bullets expected at each of the twelve
 * levels, then checks when the guns fire. The volley tests call a gun directly with no frame run,
 * so the bullets found are that one volley in the order it was made. The timing tests step frames
 * instead and watch the gun's last shot time, which moves on only when a volley leaves. The final
 * test repeats the essentials on the battle scene built from the game's content. Expected
 * positions are offsets from the ship, and table order has to match spawn order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/player/BulletBehavior.h"
#include "game/player/GunShotStype1.h"
#include "game/player/GunShotStype2.h"
#include "game/player/GunShotStype3.h"
#include "game/player/Player.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PlayerBulletTemplates.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/FXSound.h"
#include "tests/support/BattleRig.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
// None of the coordinates is zero, so a muzzle or aim point that ignored the ship's position would
// show. The depth of -2 also proves that bullets are placed at depth 0 and do not take the ship's.
const engine::Vector3 kShip{0.5f, -3.0f, -2.0f};

// The battle's ship with its three guns, the battle state and the sound players; only `family` is
// active.
struct GunRig : support::BattleRig {
    engine::GameObject* ship = nullptr;
    Player* player = nullptr;
    std::array<engine::GameObject*, 3> guns{};

    // The guns are switched on or off before the build ends, so only the chosen family starts up.
    // The bullet templates get an empty set of kill spawns, as nothing is shot down in these
    // tests.
    explicit GunRig(int family = 0) {
        world.BeginBuild();
        AddPersistentObjects(world);
        AddBattleState();
        AddPickups();
        AddShip();
        parts.root->SetPosition(kShip);
        ship = parts.ship;
        player = parts.player;
        guns = parts.guns;
        for (int i = 0; i < 3; ++i) guns[std::size_t(i)]->SetActive(i == family);
        ArmGuns(guns, *ship, BuildPlayerBulletTemplates(world, {}));
        world.EndBuild();
    }
    GunShotStype& Gun(int family) { return *guns[std::size_t(family)]->GetComponent<GunShotStype>(); }
    // Bullets in play, in the order they were made.
    std::vector<engine::GameObject*> Bullets() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() && o->GetComponent<BulletBehavior>()) out.push_back(o);
        return out;
    }
};

// One expected bullet: muzzle offset from the ship, aim offset on x (always 10.5 up), whether it is
// turned along its flight, and (family 2) which of the four templates it is made from.
struct Shot {
    // Offsets are from the ship's position, not from the muzzle: a bullet goes straight up only
    // when its aim offset equals its muzzle offset.
    float sx, sy, ax;
    bool angled;
    // Compared only for family 2; the other families leave it at 0.
    int tmpl = 0;
};
using Volley = std::vector<Shot>;
// The left side is taken by value, so joining lists leaves the named parts unchanged for use in
// other levels. Those parts must be defined above the tables that join them, because globals in
// one file are initialised from top to bottom.
Volley operator+(Volley a, const Volley& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Family 0: every muzzle sits 0.1 higher than the volley's y.
Shot S0(float x, float y) {
    return {x, y + 0.1f, x, false};
}
// The first argument is the aim and the last is the muzzle's x. A0(1.283, 0.6, 0.083) leaves from
// (0.083, 0.7) and aims at x = 1.283, so it drifts 1.2 to the right.
Shot A0(float x, float y, float z) {
    return {z, y + 0.1f, x, true};
}
// The shared core of levels 9, 10 and 12: a parallel pair to each side and two straight bullets.
// The pairs are parallel because both members drift equally: 1.283 - 0.083 and 1.117 + 0.083 are
// both 1.2.
const Volley kTail = {A0(1.283f, 0.6f, 0.083f),  A0(1.117f, 0.6f, -0.083f), A0(-1.283f, 0.6f, -0.083f),
                      A0(-1.117f, 0.6f, 0.083f), S0(0.08f, 0.6f),           S0(-0.08f, 0.6f)};
// Four single rays from the ship's centre line, used by levels 6 to 8, which differ only in the
// straight bullets added after them.
const Volley kRays = {A0(2.4f, 0.6f, 0), A0(-2.4f, 0.6f, 0), A0(1.2f, 0.6f, 0), A0(-1.2f, 0.6f, 0)};
// Each 2.4 ray split into two parallel bullets 0.172 apart: 2.486 - 0.086 and 2.314 + 0.086 both
// give a drift of 2.4.
const Volley kTwin24 = {A0(2.486f, 0.6f, 0.086f), A0(2.314f, 0.6f, -0.086f), A0(-2.486f, 0.6f, -0.086f),
                        A0(-2.314f, 0.6f, 0.086f)};
// Entry 0 is level 1. Bullets are compared by index, so reordering a row breaks its test even if
// the same bullets are fired. Level 12 joins 4 + 4 + 6 = 14 bullets, the largest volley.
const Volley kFamily0[12] = {
    {S0(0, 0.6f)},
    {S0(0.08f, 0.6f), S0(-0.08f, 0.6f)},
    {S0(0.15f, 0.5f), S0(-0.15f, 0.5f), S0(0, 0.6f)},
    {A0(1.1f, 0.6f, 0), A0(-1.1f, 0.6f, 0), S0(0, 0.6f)},
    {A0(1.8f, 0.6f, 0), A0(-1.8f, 0.6f, 0), A0(0.6f, 0.6f, 0), A0(-0.6f, 0.6f, 0)},
    kRays + Volley{S0(0, 0.6f)},
    kRays + Volley{S0(0.1f, 0.6f), S0(-0.1f, 0.6f)},
    kRays + Volley{S0(0.15f, 0.6f), S0(-0.15f, 0.6f), S0(0, 0.6f)},
    Volley{A0(2.4f, 0.6f, 0), A0(-2.4f, 0.6f, 0)} + kTail,
    kTwin24 + kTail,
    {A0(3.086f, 0.6f, 0.086f), A0(2.914f, 0.6f, -0.086f), A0(-3.086f, 0.6f, -0.086f),
     A0(-2.914f, 0.6f, 0.086f), A0(1.882f, 0.6f, 0.082f), A0(1.718f, 0.6f, -0.082f),
     A0(-1.882f, 0.6f, -0.082f), A0(-1.718f, 0.6f, 0.082f), A0(0.68f, 0.6f, 0.08f), A0(0.52f, 0.6f, -0.08f),
     A0(-0.68f, 0.6f, -0.08f), A0(-0.52f, 0.6f, 0.08f)},
    Volley{A0(3.689f, 0.6f, 0.089f), A0(3.511f, 0.6f, -0.089f), A0(-3.689f, 0.6f, -0.089f),
           A0(-3.511f, 0.6f, 0.089f)} +
        kTwin24 + kTail,
};

// Family 1: straight only, muzzles exactly at the volley's height.
Shot S1(float x, float y) {
    return {x, y, x, false};
}
const Volley kV5 = {S1(0.24f, 0.45f), S1(-0.24f, 0.45f), S1(0.12f, 0.52f), S1(-0.12f, 0.52f), S1(0, 0.6f)};
// From level 5 on the shape stays the same five bullets, and from level 6 the gain comes from the
// firing rate in the next table.
const Volley kFamily1[12] = {
    {S1(0, 0.6f)},
    {S1(0.1f, 0.6f), S1(-0.1f, 0.6f)},
    {S1(0.2f, 0.5f), S1(-0.2f, 0.5f), S1(0, 0.6f)},
    {S1(0.24f, 0.5f), S1(-0.24f, 0.5f), S1(0.08f, 0.6f), S1(-0.08f, 0.6f)},
    kV5,
    kV5,
    kV5,
    kV5,
    kV5,
    kV5,
    kV5,
    kV5,
};
// Seconds between volleys by level, falling from 0.1 to 0.045. Firing a volley also sets the gun's
// rate to its level's entry.
const float kFamily1Rates[12] = {0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.091f,
                                 0.083f, 0.075f, 0.067f, 0.059f, 0.051f, 0.045f};

// Family 2: the side pair leaves 0.27 to either side and aims 1.2 out; the centre bullet.
Volley V2(int side, int centre) {
    // A side of -1 means no side pair; otherwise side and centre are template numbers. The pair
    // goes in before the centre bullet to match the firing order. V2(1, 3) gives two bullets of
    // template 1 at the sides, then one of template 3 in the middle.
    Volley v;
    if (side >= 0) v = {{0.27f, 0.6f, 1.2f, true, side}, {-0.27f, 0.6f, -1.2f, true, side}};
    v.push_back({0, 0.6f, 0, false, centre});
    return v;
}
const Volley kFamily2[12] = {V2(-1, 0), V2(-1, 1), V2(0, 0), V2(0, 1), V2(0, 2), V2(1, 1),
                             V2(1, 2),  V2(1, 3),  V2(2, 2), V2(2, 3), V2(3, 2), V2(3, 3)};

// Levels count from 1 and the tables from 0. There is no range check, so callers must stay within
// families 0 to 2 and levels 1 to 12.
const Volley& Expected(int family, int level) {
    const Volley* tables[3] = {kFamily0, kFamily1, kFamily2};
    return tables[family][level - 1];
}

struct VolleyCase {
    int family;
    int level;
};

class EveryVolley : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(EveryVolley, SpawnsItsBulletsWithTheirStartTargetAndRotation) {
    const auto [family, level] = GetParam();
    GunRig rig(family);
    rig.Gun(family).Volley(level);

    const Volley& want = Expected(family, level);
    const std::vector<engine::GameObject*> got = rig.Bullets();
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("bullet " + std::to_string(i));
        const Shot& w = want[i];
        const engine::Vector3 start{kShip.x + w.sx, kShip.y + w.sy, 0};
        // The aim is 10.5 above the ship whatever the muzzle's height; from y = -3 that is 7.5.
        const engine::Vector3 target{kShip.x + w.ax, kShip.y + 10.5f, 0};
        const auto* b = got[i]->GetComponent<BulletBehavior>();
        EXPECT_NEAR(b->startPosition.x, start.x, 1e-5f);
        EXPECT_NEAR(b->startPosition.y, start.y, 1e-5f);
        EXPECT_EQ(b->startPosition.z, 0.0f);
        EXPECT_NEAR(b->targetPosition.x, target.x, 1e-5f);
        EXPECT_NEAR(b->targetPosition.y, target.y, 1e-5f);
        EXPECT_EQ(b->targetPosition.z, 0.0f);
        EXPECT_EQ(got[i]->Position(), b->startPosition);  // spawned at its muzzle
        // The angle is measured from straight up, hence the 90 degrees taken off, so a bullet
        // leaning right gets a negative rotation. A rise of 9.8 with a drift of 1.2 gives about 83
        // - 90 = -7 degrees.
        const float rotation =
            w.angled ? std::atan2(target.y - start.y, target.x - start.x) * 180.0f / 3.14159265f - 90.0f
                     : 0.0f;
        EXPECT_NEAR(got[i]->Rotation(), rotation, 1e-3f);
        if (family == 2) {
            EXPECT_EQ(got[i]->GetComponent<engine::Look>()->look, "bullet.heavy." + std::to_string(w.tmpl));
        }
    }
    // The gun remembers the last bullet it made.
    const GunShotStype& gun = rig.Gun(family);
    // Compared with the last bullet in the list, which ties the gun's remembered points to the end
    // of the firing order.
    EXPECT_EQ(gun.startPosition, got.back()->GetComponent<BulletBehavior>()->startPosition);
    EXPECT_EQ(gun.endPosition, got.back()->GetComponent<BulletBehavior>()->targetPosition);
    if (family == 1) {
        EXPECT_FLOAT_EQ(gun.fireRate, kFamily1Rates[level - 1]);
    }
}

std::vector<VolleyCase> AllVolleys() {
    std::vector<VolleyCase> cases;
    for (int family = 0; family < 3; ++family)
        for (int level = 1; level <= 12; ++level) cases.push_back({family, level});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Guns, EveryVolley, ::testing::ValuesIn(AllVolleys()),
                         [](const ::testing::TestParamInfo<VolleyCase>& c) {
                             return "Family" + std::to_string(c.param.family) + "Level" +
                                    std::to_string(c.param.level);
                         });

// Tries the values just outside both ends and a negative one. The rate is compared with its
// starting value because a valid level would have set the rapid gun's rate from its table.
TEST(Guns, LevelsOutsideOneToTwelveFireNothingAndLeaveTheRapidGunsRate) {
    for (int family = 0; family < 3; ++family) {
        GunRig rig(family);
        const float rate = rig.Gun(family).fireRate;
        for (int level : {0, -1, 13}) rig.Gun(family).Volley(level);
        EXPECT_TRUE(rig.Bullets().empty()) << "family " << family;
        EXPECT_EQ(rig.Gun(family).fireRate, rate);
    }
}

// Frames (counted from 1) in which the gun fired a volley.
std::vector<int> VolleyFrames(GunRig& rig, int family, int frames) {
    // A volley is recognised by a change in the last shot time, so at most one is noted per frame.
    // The starting value is read first, so a shot fired before the call is not reported.
    std::vector<int> out;
    double last = rig.Gun(family).lastShotTime;
    for (int f = 1; f <= frames; ++f) {
        rig.Frames(1);
        if (rig.Gun(family).lastShotTime != last) out.push_back(f);
        last = rig.Gun(family).lastShotTime;
    }
    return out;
}

TEST(Guns, TheFirstVolleyWaitsForTheEditorRateThenTheRapidGunKeepsItsLevelsRate) {
    GunRig rig(1);
    // At sixty frames a second, two frames are 0.033 seconds, short of the 0.045 asked for, and
    // three are 0.05, so the interval rounds up to three.
    rig.player->valuegun = 12;
    // 0.1 s gates the first volley (frame 7 is past it); level 12 then asks for 0.045 s: every third frame.
    EXPECT_EQ(VolleyFrames(rig, 1, 20), (std::vector<int>{7, 10, 13, 16, 19}));
    EXPECT_EQ(rig.Bullets().empty(), false);
}

TEST(Guns, AtHalfSpeedTheRapidGunFiresHalfAsOftenInRealTime) {
    GunRig full(1), half(1);
    full.player->valuegun = half.player->valuegun = 12;
    // Takes both guns past the slower first interval so that counting starts in the steady rhythm
    // of level 12.
    full.Frames(30);
    half.Frames(30);
    // Only one world is slowed. The gun measures game time, which now advances 0.0083 seconds a
    // frame: five frames give 0.042 and are too few, six give 0.05.
    half.world.Time().SetTimeScale(0.5f);
    const std::size_t atFull = VolleyFrames(full, 1, 120).size();
    const std::size_t atHalf = VolleyFrames(half, 1, 120).size();
    EXPECT_EQ(atFull, 40u);  // every 3 frames: 0.05 s
    EXPECT_EQ(atHalf, 20u);  // every 6 frames: 0.1 real seconds
}

TEST(Guns, TheSlowFamiliesKeepTheirOwnRate) {
    for (int family : {0, 2}) {
        GunRig rig(family);
        const std::vector<int> frames = VolleyFrames(rig, family, 60);
        ASSERT_GE(frames.size(), 2u);
        const float interval = float(frames[1] - frames[0]) * float(kFrame);
        // A volley leaves on the first frame past the rate, so the measured interval is longer
        // than the rate but by no more than one frame.
        EXPECT_GT(interval, rig.Gun(family).fireRate) << "family " << family;
        EXPECT_LE(interval, rig.Gun(family).fireRate + float(kFrame)) << "family " << family;
    }
}

TEST(Guns, NoVolleyWhileTheBattleIsOverAndFiringResumesAtOnceAfterARevive) {
    GunRig rig(0);
    rig.Frames(30);
    rig.gm->gameOver = true;
    // Taken after half a second of firing, so bullets are already in flight when the count is
    // recorded and the two later checks have something to compare.
    const double last = rig.Gun(0).lastShotTime;
    const std::size_t before = rig.Bullets().size();
    rig.Frames(60);
    EXPECT_EQ(rig.Gun(0).lastShotTime, last);
    EXPECT_LE(rig.Bullets().size(), before);  // those in flight fly on and leave; none are added

    rig.gm->gameOver = false;
    // One frame is enough because the wait ran on during the sixty silent frames; the rate had
    // long passed when the battle resumed.
    rig.Frames(1);
    EXPECT_DOUBLE_EQ(rig.Gun(0).lastShotTime, rig.world.Time().GameTime());
}

TEST(Guns, ReadTheShipsLevelAfreshForEveryVolley) {
    GunRig rig(0);
    rig.player->valuegun = 11;
    rig.Frames(10);  // first volley at frame 10 (past 0.15 s)
    EXPECT_EQ(rig.Bullets().size(), 12u);
    // Clears the first volley so the second count holds only new bullets. The list is a copy, so
    // recycling while walking through it does not disturb the loop.
    for (engine::GameObject* b : rig.Bullets()) rig.world.Recycle(*b);
    rig.player->valuegun = 2;
    // Nine frames make 0.15 seconds, which is not yet past the rate, so the tenth brings exactly
    // one more volley, now with the two bullets of level 2.
    rig.Frames(10);
    EXPECT_EQ(rig.Bullets().size(), 2u);
}

TEST(Guns, ActivationStartsTheFamilysFiringLoopUnlessPaused) {
    GunRig rig(0);
    engine::AudioSource& loop = *FXSound::THIS->SoundGun;
    EXPECT_EQ(loop.clip, FXSound::THIS->PlayerGun1);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(loop.loop);

    // The old gun is switched off before the new one is switched on, and no frame runs between the
    // switch and the check: the change of sound belongs to the activation itself.
    rig.guns[0]->SetActive(false);
    rig.guns[2]->SetActive(true);
    EXPECT_EQ(loop.clip, FXSound::THIS->PlayerGun3);

    // With time stopped, switching to family 1 must leave the clip of family 2 in place.
    rig.world.Time().SetTimeScale(0);
    rig.Frames(1);
    rig.guns[2]->SetActive(false);
    rig.guns[1]->SetActive(true);
    EXPECT_EQ(loop.clip, FXSound::THIS->PlayerGun3);  // paused: no sound started
}
}  // namespace

namespace {
// The battle scene as the loader builds it: the ship's guns are armed and fire from the ship.
TEST(Guns, TheBattleScenesShipFiresItsActiveFamilyAndSwitches) {
    engine::World world;
    world.BeginBuild();
    BuildBattleFromContent(world, 1);
    world.EndBuild();
    // The ship is reached through its shared instance, which is looked up only after the scene has
    // run a frame.
    world.Frame(kFrame);
    ASSERT_TRUE(Player::instance.Get());
    Player& ship = *Player::instance.Get();
    // Counts active bullets by their look, which tells the families apart: each test of a switch
    // asks for the look of the gun that should now be firing.
    auto fired = [&](std::string_view look) {
        int n = 0;
        for (engine::GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() && o->GetComponent<BulletBehavior>() &&
                o->GetComponent<engine::Look>()->look == look)
                ++n;
        return n;
    };
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_GT(fired("bullet.player.0"), 0);
    // Read after the bullets were fired, so the comparison relies on the ship having stayed where
    // it was during those frames.
    const engine::Vector3 at = ship.Object().Position();
    for (engine::GameObject* o : world.Roots())
        if (o->ActiveInHierarchy() && o->GetComponent<BulletBehavior>()) {
            EXPECT_NEAR(o->GetComponent<BulletBehavior>()->startPosition.x, at.x, 1e-5f);
            EXPECT_NEAR(o->GetComponent<BulletBehavior>()->targetPosition.y, at.y + 10.5f, 1e-5f);
        }

    ship.ChangeStypeGun(1);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_GT(fired("bullet.player.1"), 0);
    ship.ChangeStypeGun(2);
    // By the end of these frames family 0 has been silent for ninety, time enough for its last
    // bullets to leave play, which the final check depends on.
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    EXPECT_GT(fired("bullet.heavy.0"), 0);
    EXPECT_EQ(fired("bullet.player.0"), 0);  // long gone: only the active family fires
}
}  // namespace
