// The small components that give the battle its look: self-cleaning particle effects, the growing
// blast circle, the scrolling background, the spin and the grid snap.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/EditorGrid.h"
#include "game/pickups/EffectTNT.h"
#include "game/pickups/MapMove.h"
#include "game/pickups/ParticleEffect.h"
#include "game/pickups/Rotate.h"
#include "game/scenes/Background.h"

namespace {
// Frame counts in the tests are chosen against this length: 17 frames make 0.283 s and 19 make
// 0.317 s, on either side of a 0.3 s burst.
constexpr double kFrame = 1.0 / 60.0;

struct Effects : ::testing::Test {
    engine::World world;
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // An effect template: a particle burst of `seconds` that cleans itself up.
    engine::GameObject& EffectTemplate(std::string_view name, float seconds) {
        engine::GameObject& t = world.CreateTemplate(name);
        t.AddComponent<ParticleEffect>().duration = seconds;
        t.AddComponent<DesTroyParticle>();
        return t;
    }
};

TEST_F(Effects, AParticleEffectGoesBackToThePoolWhenItsBurstEndsAndLeavesItsFollowUps) {
    engine::GameObject& smoke = EffectTemplate("Smoke", 0.5f);
    engine::GameObject& boom = EffectTemplate("Boom", 0.3f);
    auto* destroy = boom.GetComponent<DesTroyParticle>();
    // The two lists go together by index: the first follow-up appears at the first place, the
    // second at the second, as the smoke positions checked below show.
    destroy->particle = {engine::ObjectRef(smoke), engine::ObjectRef(smoke)};
    destroy->place = {{1, 2, 0}, {-1, 2, 0}};

    engine::GameObject& fx = world.Spawn(boom, {0, 0, 0});
    engine::ObjectRef handle(fx);
    Frames(17);  // 0.283 s: still bursting
    EXPECT_TRUE(handle);
    Frames(2);  // past 0.3 s
    EXPECT_FALSE(handle) << "recycled once the particles stopped";
    // Only the burst itself is in the pool; the two smokes it left run for 0.5 s and have barely
    // begun.
    EXPECT_EQ(world.PooledCount(), 1u);
    std::vector<engine::GameObject*> smokes;
    for (engine::GameObject* root : world.Roots())
        if (root->Name().starts_with("Smoke") && root->ActiveInHierarchy()) smokes.push_back(root);
    ASSERT_EQ(smokes.size(), 2u);
    EXPECT_EQ(smokes[0]->Position(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(smokes[1]->Position(), (engine::Vector3{-1, 2, 0}));

    // The pooled instance replays from the start when spawned again.
    engine::ObjectRef again(world.Spawn(boom, {0, 0, 0}));
    // Ten frames are 0.167 s and twenty are 0.333 s. Time left over from the first run would end
    // this one early.
    Frames(10);
    EXPECT_TRUE(again);
    Frames(10);
    EXPECT_FALSE(again);
}

TEST_F(Effects, AnEffectWithoutFollowUpsOnlyRecyclesItselfAndStandsStillWhilePaused) {
    engine::GameObject& boom = EffectTemplate("Boom", 0.2f);
    engine::ObjectRef fx(world.Spawn(boom, {0, 0, 0}));
    world.Time().SetTimeScale(0);
    // Sixty frames are a full real second, five times the burst, yet no scaled time passes. The 14
    // frames after the pause add 0.233 s, enough for the 0.2 s burst.
    Frames(60);
    EXPECT_TRUE(fx) << "a burst lasts scaled seconds";
    world.Time().SetTimeScale(1);
    Frames(14);
    EXPECT_FALSE(fx);
    EXPECT_EQ(world.ActiveObjectCount(), 0u);
}

struct Blast : Effects {
    EffectTNT* tnt = nullptr;
    engine::CircleCollider2D* circle = nullptr;
    engine::GameObject* object = nullptr;
    void SetUp() override {
        object = &world.CreateObject("TNT");
        circle = &object->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.5f;
        auto& particles = object->AddComponent<ParticleEffect>();
        particles.playOnAwake = false;
        tnt = &object->AddComponent<EffectTNT>();
        tnt->circleCollider2D = engine::Ref<engine::CircleCollider2D>(circle);
        tnt->parS = engine::Ref<ParticleEffect>(&particles);
        // Each step adds 0.1 to the radius. A limit of 1.05 lies midway between 1.0 and 1.1, so
        // rounding cannot change the step count: six steps go from 0.5 to 1.1, and the seventh
        // finds the limit passed.
        tnt->maxRadius = 1.05f;
    }
    // Runs exactly one physics step.
    void Step() { world.Frame(engine::Clock::kFixedDeltaTime); }
};

TEST_F(Blast, TheCircleIsOffWhileIdleThenGrowsOverSixStepsAndSwitchesOffAtTheSeventh) {
    Step();  // started
    Step();
    EXPECT_FALSE(circle->Enabled()) << "idle: disabled";
    tnt->Play();
    EXPECT_TRUE(circle->Enabled());
    EXPECT_TRUE(tnt->parS->IsPlaying());
    const float expected[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f};
    for (float r : expected) {
        Step();
        EXPECT_NEAR(circle->radius, r, 1e-5f);
        EXPECT_TRUE(circle->Enabled());
        EXPECT_TRUE(tnt->playing);
    }
    Step();
    EXPECT_FALSE(circle->Enabled());
    EXPECT_FALSE(tnt->playing);
    EXPECT_NEAR(circle->radius, 1.1f, 1e-5f) << "never reset: it blasts once";
}

TEST_F(Blast, TheEffectIsDestroyedFiveRealSecondsAfterItWentOffEvenWhilePaused) {
    engine::ObjectRef handle(*object);
    tnt->Play();
    world.Time().SetTimeScale(0);
    Frames(299);  // 4.98 real seconds
    EXPECT_TRUE(handle);
    // 301 frames are 5.02 s, just past the limit. Scaled time has stood still since the pause, so
    // only a countdown in real time can end here.
    Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(Effects, MapMoveScrollsDownJumpsBackAndRepeatsAndStandsStillAtTimeScaleZero) {
    engine::GameObject& bg = world.CreateObject("Background");
    bg.SetPosition({0, 1, 0});  // the first pass starts wherever the object stands
    auto& move = bg.AddComponent<MapMove>();
    // The first pass runs from y = 1 to -3, 4 units; later ones start from 3 and cover 6.
    move.startPotion = {0, 3, 0};
    move.endPosition = {0, -3, 0};
    move.speed = 2;
    Frames(30, 0.05);  // 1.5 s: 3 units down
    EXPECT_NEAR(bg.Position().y, -2.0f, 1e-4f);
    Frames(11, 0.05);  // reaches the end (4 units: 2 s, a hair more in summed frames) and jumps back at once
    EXPECT_EQ(bg.Position(), move.startPotion);
    // One more second at speed 2 takes it from 3 down to 1, so the new pass is timed from the jump
    // and not from the first start.
    Frames(20, 0.05);
    EXPECT_NEAR(bg.Position().y, 1.0f, 1e-4f);
    world.Time().SetTimeScale(0);
    engine::Vector3 held = bg.Position();
    Frames(20, 0.05);
    EXPECT_EQ(bg.Position(), held);
}

TEST_F(Effects, TheBattleBackgroundScrollsSeamlesslyByOneTile) {
    world.BeginBuild();
    engine::GameObject& bg = AddBackground(world, BackgroundSetup{12.5f, 2.5f});
    world.EndBuild();
    float lowest = 0;
    for (int i = 0; i < 300; ++i) {
        world.Frame(kFrame);
        lowest = std::min(lowest, bg.Position().y);
        ASSERT_LE(bg.Position().y, 0.0f);
        ASSERT_GT(bg.Position().y, -12.5f) << "at the end of a pass it is already back at the start";
    }
    EXPECT_LT(lowest, -12.0f) << "five seconds at 2.5 units a second: one whole pass";
}

TEST_F(Effects, RotateTurnsOnceIn3Point6ScaledSeconds) {
    engine::GameObject& o = world.CreateObject("Spinner");
    o.AddComponent<Rotate>();
    // 36 frames of 0.1 s are 3.6 s, so it turns 100 degrees a second. The angle keeps adding up
    // past 360: the slowed run gives 1.8 scaled seconds, 180 degrees more, and ends at 540.
    Frames(36, 0.1);
    EXPECT_NEAR(o.Rotation(), 360.0f, 1e-3f);
    world.Time().SetTimeScale(0.5f);
    Frames(36, 0.1);
    EXPECT_NEAR(o.Rotation(), 540.0f, 1e-3f) << "half speed in slow motion";
}

TEST(EditorGridRule, NearestWholeNumberSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float v, expected;
    };
    // Negative values mirror the positive ones, and anything off the exact half goes to the
    // nearest: 1.4999 gives 1, -0.51 gives -1. A result of minus zero for -0.5 passes too, as it
    // compares equal to 0.
    const Case cases[] = {{2.5f, 2},  {3.5f, 4},    {-2.5f, -2},  {-3.5f, -4},  {0.5f, 0}, {-0.5f, 0},
                          {1.65f, 2}, {-1.25f, -1}, {1.4999f, 1}, {-0.51f, -1}, {7, 7},    {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(EditorGrid::NearestEven(c.v), c.expected) << c.v;
}

TEST_F(Effects, EditorGridSnapsTheObjectAndKeepsItsDepth) {
    engine::GameObject& o = world.CreateObject("Placed");
    o.SetPosition({0.33f, -0.25f, -2});
    auto& grid = o.AddComponent<EditorGrid>();
    world.Frame(kFrame);
    // Both results fit a cell of 0.2: 0.33 is 1.65 cells, rounded to 2, and -0.25 is -1.25 cells,
    // rounded to -1.
    EXPECT_NEAR(o.Position().x, 0.4f, 1e-6f);
    EXPECT_NEAR(o.Position().y, -0.2f, 1e-6f);
    EXPECT_EQ(o.Position().z, -2.0f);
    EXPECT_EQ(grid.x, o.Position().x);
    EXPECT_EQ(grid.y, o.Position().y);
    EXPECT_EQ(grid.z, -2.0f);
}

}  // namespace
