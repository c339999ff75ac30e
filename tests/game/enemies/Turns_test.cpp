// The battle scenes as the game builds them: the enemy templates, the battle's collision matrix, and
// Level1 (from its level file) played by its hunts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/content/ContentCatalog.h"
#include "game/enemies/ChickenControl.h"
#include "game/enemies/MoveEnemy.h"
#include "game/player/Player.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/PickupTemplates.h"
#include "game/scenes/SceneCatalog.h"
#include "game/scenes/TurnAssembly.h"

namespace {
// Expected times and distances below are counted in these steps: 44 frames at speed 1 make a walk
// of 44/60 units.
constexpr double kFrame = 1.0 / 60.0;

// Each entry of a spawner's waves stands for one chicken, so the sum over the spawners is the
// number a turn releases. A turn without spawners gives 0.
int Chickens(const TurnData& turn) {
    int n = 0;
    for (const SpawnerData& s : turn.spawners) n += int(s.waves.size());
    return n;
}

TEST(EnemyTemplates, KindsDifferInHealthAndScoreAndCarryWhatBulletsAndTheTurnFlowLookFor) {
    engine::World world;
    const EnemyTemplates t = BuildEnemyTemplates(world);
    struct Kind {
        std::string_view name;
        int chickenValue;
    };
    // Health and score are collected over the four kinds and compared after the loop, so the test
    // asks only that they differ and leaves the values free to be tuned.
    std::vector<int> heaths, scores;
    for (Kind k : {Kind{EnemyKinds::ChickenRed, 1}, Kind{EnemyKinds::ChickenBlue, 1},
                   Kind{EnemyKinds::ChickenGreen, 1}, Kind{EnemyKinds::Stone, 2}}) {
        const engine::GameObject* o = t.ByKind(k.name).Get();
        ASSERT_NE(o, nullptr) << k.name;
        EXPECT_EQ(o->Tag(), Tags::Enemy);
        EXPECT_EQ(o->Layer(), Layers::Enemies);
        EXPECT_NE(o->GetComponent<engine::CircleCollider2D>(), nullptr);
        const MoveEnemy* m = o->GetComponent<MoveEnemy>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->ChickenValue, k.chickenValue);
        EXPECT_EQ(m->EF_PlayerDie, t.playerExplosion);
        // The look is searched for in the children too, and its name has to be the same string
        // that ByKind is asked for.
        const engine::Look* look = o->GetComponentInChildren<engine::Look>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->look, k.name);
        heaths.push_back(m->Heath);
        scores.push_back(m->scoreBonus);
    }
    // std::unique compares neighbours only, hence the sorting first. It returns the end just when
    // nothing was dropped: 1, 2, 2, 3 would give an iterator one short of the end and fail.
    std::sort(heaths.begin(), heaths.end());
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(std::unique(heaths.begin(), heaths.end()), heaths.end());
    EXPECT_EQ(std::unique(scores.begin(), scores.end()), scores.end());
    // An unknown kind yields an empty reference, which callers can test before use.
    EXPECT_FALSE(t.ByKind("chicken.purple"));
}

TEST(EnemyTemplates, AHitFlashesTheLookAndNeverMovesTheChickenOffItsPath) {
    engine::World world;
    const EnemyTemplates t = BuildEnemyTemplates(world);
    engine::GameObject& a = world.CreateObject("A");
    a.SetPosition({-2, 1, 0});
    engine::GameObject& b = world.CreateObject("B");
    b.SetPosition({2, 1, 0});
    engine::GameObject& chicken = world.Spawn(*t.chickenBlue, t.chickenBlue->Position());
    MoveEnemy& m = *chicken.GetComponent<MoveEnemy>();
    // The path runs level from x = -2 to x = 2. At speed 1 that takes four seconds, so the chicken
    // is still between the points when the test ends, and its x tells exactly how many frames it
    // has walked.
    m.waypoints = {a, b};
    m.speed = 1.0f;
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    const engine::Look& look = *chicken.GetComponentInChildren<engine::Look>();
    EXPECT_EQ(look.color, engine::Color::White());
    // Taken just before the hit, so that a flash that threw the chicken back or held it in place
    // would show in the comparison after the next frame.
    const float before = chicken.Position().x;
    chicken.GetComponentInChildren<engine::Animator>()->SetTrigger(AnimParams::Hit);
    world.Frame(kFrame);
    EXPECT_NE(look.color, engine::Color::White()) << "the flash";
    engine::Animator& ani = *chicken.GetComponentInChildren<engine::Animator>();
    // This trigger arrives while the flash is still playing. If it stayed pending, a second flash
    // would start as soon as the first one ended, and the colour would not be white at the check
    // below.
    ani.SetTrigger(AnimParams::Hit);  // a second hit during the flash
    EXPECT_GT(chicken.Position().x, before) << "the walk goes on from where it was";
    EXPECT_EQ(chicken.Position().y, 1.0f);
    // Past the flash's 0.16 s, but within the time a second flash would take.
    for (int i = 0; i < 13; ++i) world.Frame(kFrame);
    EXPECT_EQ(look.color, engine::Color::White()) << "and back, once";
    EXPECT_FALSE(ani.GetBool(AnimParams::Hit)) << "the flash's end leaves no hit pending";
    EXPECT_EQ(ani.CurrentState(), "Idle");
    // 30 frames before the hit, 1 with it and 13 after it are 44 steps of 1/60, so x is about
    // -1.267. A single frame lost to the flash would be off by 0.017, far more than the tolerance.
    EXPECT_NEAR(chicken.Position().x, -2.0f + 44.0f / 60.0f, 1e-4f);
}

TEST(BattleLayers, OnlyThePairsThatMatterMeet) {
    engine::World world;
    SetBattleCollisionMatrix(world);
    const engine::LayerMatrix& m = world.Physics().layers;
    using namespace Layers;
    struct Pair {
        int a, b;
        bool meet;
    };
    for (Pair p :
         {Pair{Ship, Enemies, true}, Pair{Ship, EnemyBullets, true}, Pair{Ship, Pickups, true},
          Pair{PlayerBullets, Enemies, true}, Pair{Zones, Enemies, true}, Pair{Zones, EnemyBullets, true},
          Pair{Zones, Pickups, true}, Pair{PlayerBullets, EnemyBullets, false},
          Pair{PlayerBullets, PlayerBullets, false}, Pair{EnemyBullets, EnemyBullets, false},
          Pair{Pickups, Enemies, false}, Pair{Enemies, Enemies, false}, Pair{Ship, PlayerBullets, false},
          Pair{Zones, Ship, false}, Pair{Enemies, EnemyBullets, false}}) {
        // Each pair is asked in both orders, because a matrix set for (a, b) alone would make the
        // result depend on which object is named first.
        EXPECT_EQ(m.Collides(p.a, p.b), p.meet) << p.a << "-" << p.b;
        EXPECT_EQ(m.Collides(p.b, p.a), p.meet) << p.b << "-" << p.a;
    }
}

// Level1 as the scene loader builds it, with the formations' fire and the ship's guns held back: the
// chickens come in along their paths, the hunts dive at the ship, and one that reaches the
// unshielded ship ends the battle.
TEST(Level1, ChickensComeInAlongTheirPathsAndAHuntRamsTheShip) {
    engine::World world;
    RegisterScenes(world.Scenes());
    StartScene(world, "Level1");
    engine::GameObject* manager = world.Find(Objects::LevelManager);
    ASSERT_NE(manager, nullptr);
    const LevelManager& flow = *manager->GetComponent<LevelManager>();
    ContentErrors errors;
    const LevelData* level1 = ContentCatalog::Level("Level1", errors);
    ASSERT_NE(level1, nullptr);
    ASSERT_EQ(flow.Level.size(), level1->turns.size());
    // The level has one object per turn, and all of them are still inactive here. The fire has to
    // be switched off now, before the flow activates a turn. With the guns off as well, a chicken
    // reaching the ship is what ends the battle.
    for (const engine::ObjectRef& turn : flow.Level) {
        EXPECT_FALSE(turn->ActiveSelf());
        turn->GetComponent<ChickenControl>()->willSpawnBullet = false;
    }
    EXPECT_EQ(world.Find(Objects::ChickenHouse), nullptr);
    engine::GameObject* ship = world.Find(Objects::PlayerIngame);
    ASSERT_NE(ship, nullptr);
    const Player* player = world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    for (const engine::ObjectRef& gun : player->StypeGun)
        if (gun) gun->SetActive(false);
    engine::GameObject* huntParent = nullptr;
    // The parent of the hunting chickens is looked up among the scene's roots by name. Chickens
    // move under it when they leave the formation to dive.
    for (engine::GameObject* root : world.Roots())
        if (root->Name() == BattleObjects::ChickenStartHunt) huntParent = root;
    ASSERT_NE(huntParent, nullptr);
    const GameManagerBehavior& gm = *world.Find(Objects::GameManager)->GetComponent<GameManagerBehavior>();

    // Here released counts chickens first seen in the house, onPath those that began at their
    // first waypoint, and hunts the largest number diving at the same time, not a total.
    int released = 0, onPath = 0, hunts = 0, frame = 0;
    float lowestHunter = 10.0f;
    engine::ObjectRef closest;  // the hunter nearest the ship before the frame
    std::vector<engine::ObjectRef> seen, fresh;
    // The limit is 3600 frames, one minute of game time, so a battle that doesn't end fails at the
    // assertion after the loop instead of running on.
    for (; frame < 60 * 60 && !gm.gameOver; ++frame) {
        // Measured before the frame is played, because the frame of the collision also takes the
        // hunter out of play and it could no longer be found afterwards. Depth is left out of the
        // distance, since only x and y matter for who is nearest.
        float nearest = 1e9f;
        closest = nullptr;
        for (engine::GameObject* h : huntParent->Children()) {
            const engine::Vector3 p = h->Position(), s = ship->Position();
            if (const float d = engine::Vector3::Distance({p.x, p.y}, {s.x, s.y}); d < nearest) {
                nearest = d;
                closest = h;
            }
        }
        world.Frame(kFrame);
        // Released on its path: on its first frame it stood on point 0 and took one step.
        for (const engine::ObjectRef& c : fresh) {
            const MoveEnemy& m = *c->GetComponent<MoveEnemy>();
            EXPECT_EQ(m.EF_PlayerDie, FindPickupTemplates(world)->effectExplosion)
                << "the battle's own explosion";
            // A chicken noticed at the end of one frame is checked after the next, when it has
            // moved once. It may therefore be at most speed / 60 from point 0, plus a little for
            // rounding.
            const float step = m.speed * float(kFrame);
            if (engine::Vector3::Distance(c->Position(), m.waypoints[0]->Position()) <= step + 1e-4f)
                ++onPath;
        }
        // Emptied before the house is searched again, so a chicken is checked after exactly one
        // step and counted in onPath once at most.
        fresh.clear();
        if (engine::GameObject* house = world.Find(Objects::ChickenHouse)) {
            EXPECT_EQ(house->Parent(), flow.Level[0].Get()) << "the first turn's formation";
            for (engine::GameObject* c : house->Children())
                if (std::find(seen.begin(), seen.end(), engine::ObjectRef(c)) == seen.end()) {
                    seen.emplace_back(c);
                    fresh.emplace_back(c);
                    ++released;
                }
        }
        // Taken after the frame, so the lowest point includes the position reached in the frame
        // just played.
        for (engine::GameObject* h : huntParent->Children())
            lowestHunter = std::min(lowestHunter, h->Position().y);
        hunts = std::max(hunts, huntParent->ChildCount());
    }
    ASSERT_TRUE(gm.gameOver) << "after " << frame << " frames";
    EXPECT_EQ(gm.checkDefeat, 1) << "a defeat";
    EXPECT_FALSE(ship->ActiveSelf());
    // All of the first turn's chickens came out before the defeat, and onPath being equal means
    // that none of them started away from its path.
    EXPECT_EQ(released, Chickens(level1->turns[0]));
    EXPECT_EQ(onPath, released);
    EXPECT_GE(hunts, 1);
    EXPECT_LE(lowestHunter, ship->Position().y + 1.0f) << "the hunts dive down to the ship";
    // The reference reads as empty once its object is gone, so this holds only if the hunter
    // nearest the ship before the final frame was removed in it.
    EXPECT_FALSE(closest) << "the hunter that rammed the ship left play with it";
}

}  // namespace
