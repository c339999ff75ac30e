/*
 * Checks how LevelManager moves a battle from turn to turn, using empty turns in place of real
 * spawners. A test plays the spawners' part by setting spawnedAll and holds a turn open with a
 * tagged Foe. Once a turn counts as cleared, the flow reports the next index to
 * GameManagerBehavior, which shows the banner or declares the victory, and three scaled seconds
 * later it swaps the active turn. Waits are counted in frames of 1/60 s, with a check just before
 * and just after each deadline.
 */
#include "game/battle/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The turn flow over three hand-made turns, each with its own formation container, and a battle
// state with just the banners.
struct TurnFlow : ::testing::Test {
    engine::World world;
    GameManagerBehavior* gm = nullptr;
    LevelManager* flow = nullptr;
    engine::GameObject* ship = nullptr;
    std::vector<engine::GameObject*> turns;

    void SetUp() override {
        world.BeginBuild();
        world.CreateObject("TrackingSceneController").AddComponent<TrackingSceneController>();
        engine::GameObject& gmObject = world.CreateObject(Objects::GameManager);
        gm = &gmObject.AddComponent<GameManagerBehavior>();
        gm->scenesValue = 2;
        gm->waveLabel = Banner("WaveLabel");
        gm->waveMax = Banner("WaveMax");
        gm->finalwave = Banner("FinalWave");
        ship = &world.CreateObject(Objects::PlayerIngame);
        flow = &world.CreateObject(Objects::LevelManager).AddComponent<LevelManager>();
        for (int k = 0; k < 3; ++k) {
            engine::GameObject& turn = world.CreateObject("Turn");
            world.CreateObject(Objects::ChickenHouse, &turn).AddComponent<engine::Animator>();
            // Turns start inactive; it is the flow that switches them on, one at a time.
            turn.SetActive(false);
            turns.push_back(&turn);
            // Filled before EndBuild, so the flow knows all three turns by the first frame, when
            // maxwave becomes 3.
            flow->Level.emplace_back(turn);
        }
        world.EndBuild();
        TrackingSceneController::Instance()->gameState = GameState::AdventureScene;
    }
    engine::Ref<engine::Label> Banner(std::string_view name) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetActive(false);
        return engine::Ref<engine::Label>(&o.AddComponent<engine::Label>());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    bool Shown(const engine::Ref<engine::Label>& l) { return l->Object().ActiveInHierarchy(); }
    // Relies on the formation container being the turn's first child: SetUp creates it before any
    // Foe is added.
    engine::Animator& House(int k) {
        return *turns[std::size_t(k)]->Child(0)->GetComponent<engine::Animator>();
    }
    // An enemy (or boss) of turn k, in play.
    engine::GameObject& Foe(int k, std::string_view tag) {
        // Parented to the turn, because the flow looks for what is left of a turn among that
        // turn's own objects.
        engine::GameObject& o = world.CreateObject("Foe", turns[std::size_t(k)]);
        o.SetTag(tag);
        return o;
    }
    bool Active(int k) { return turns[std::size_t(k)]->ActiveSelf(); }
};

TEST_F(TurnFlow, ThreeTurnsWithTheirBannersPausesAndTheVictoryAfterTheLast) {
    Frames(1);
    EXPECT_EQ(gm->maxwave, 3);
    EXPECT_EQ(gm->waveMax->Text(), "/3");
    EXPECT_EQ(gm->waveLabel->Text(), "WAVE 1");
    EXPECT_TRUE(Shown(gm->waveLabel));
    EXPECT_TRUE(Shown(gm->waveMax));
    // The first turn comes 3 scaled seconds after the scene starts.
    Frames(177);
    EXPECT_FALSE(Active(0));
    Frames(4);
    EXPECT_TRUE(Active(0));

    // Turn 1: everything released, but an enemy is left.
    engine::GameObject& enemy = Foe(0, Tags::Enemy);
    flow->spawnedAll = true;
    House(0).SetTrigger(AnimParams::Move);
    // Two seconds with spawnedAll set and one enemy active: the turn must not count as cleared.
    Frames(120);
    EXPECT_EQ(gm->Wave(), 0);
    EXPECT_EQ(flow->count, 0);
    // Switching the enemy off is enough; it need not be destroyed for the turn to be cleared.
    enemy.SetActive(false);
    Frames(1);
    EXPECT_EQ(gm->Wave(), 1);
    EXPECT_EQ(gm->waveLabel->Text(), "WAVE 2");
    EXPECT_TRUE(Shown(gm->waveMax));
    EXPECT_EQ(flow->count, 1);
    EXPECT_FALSE(House(0).GetBool(AnimParams::Move)) << "the cleared formation stops its sway";
    // Turn 2 follows 3 seconds later; turn 1 goes.
    Frames(178);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    Frames(3);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(flow->level_current, 1);
    EXPECT_FALSE(flow->spawnedAll);
    EXPECT_EQ(flow->count, 0);

    // Turn 2: a boss holds it.
    engine::GameObject& boss = Foe(1, Tags::Boss);
    flow->spawnedAll = true;
    Frames(60);
    EXPECT_EQ(gm->Wave(), 1);
    world.Destroy(boss);
    Frames(2);
    EXPECT_EQ(gm->Wave(), 2);
    EXPECT_TRUE(Shown(gm->finalwave)) << "the last turn's banner";
    EXPECT_FALSE(Shown(gm->waveLabel));
    Frames(181);
    EXPECT_TRUE(Active(2));

    // Turn 3 cleared: the victory, no banner, and the flow stops there.
    flow->spawnedAll = true;
    Frames(1);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(gm->checkDefeat, 0);
    EXPECT_FALSE(Shown(gm->waveLabel));
    EXPECT_FALSE(Shown(gm->finalwave));
    // More than twice the pause between turns. With no turn after index 2 there is no swap, so
    // count keeps its 1 and the last turn stays active.
    Frames(400);
    EXPECT_EQ(flow->count, 1);
    EXPECT_EQ(flow->level_current, 2);
    EXPECT_TRUE(Active(2));
}

TEST_F(TurnFlow, ATurnClearedWhileTheShipIsGoneCountsOnlyWhenItIsBack) {
    // 200 frames are 3.33 s, past the opening wait, so the first turn is in play when the ship
    // goes.
    Frames(200);
    ship->SetActive(false);
    flow->spawnedAll = true;
    Frames(300);
    EXPECT_EQ(gm->Wave(), 0);
    EXPECT_EQ(flow->count, 0);
    ship->SetActive(true);  // a revive
    Frames(1);
    EXPECT_EQ(gm->Wave(), 1);
    EXPECT_EQ(flow->count, 1);
}

// The turn holds no enemy at all for nearly 27 seconds, yet it does not end: an empty field counts
// only once spawnedAll is set.
TEST_F(TurnFlow, ATurnWhoseSpawnersNeverFinishNeverEnds) {
    Frames(60 * 30);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(gm->Wave(), 0);
    EXPECT_EQ(flow->count, 0);
}

TEST_F(TurnFlow, WaitsStretchWithTheTimeScale) {
    world.Time().SetTimeScale(0.5f);  // the finger is off the screen
    // At half speed 357 frames are 2.975 scaled seconds and 363 are 3.025, on either side of the 3
    // s wait.
    Frames(357);
    EXPECT_FALSE(Active(0));
    Frames(6);
    EXPECT_TRUE(Active(0)) << "3 scaled seconds are 6 real ones";
    world.Time().SetTimeScale(0.0f);  // paused
    flow->spawnedAll = true;
    // The clear is still noticed at time scale 0; only the wait that follows it stands still.
    Frames(1);
    EXPECT_EQ(flow->count, 1);
    Frames(600);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1)) << "the pause between turns stands still";
}

}  // namespace
