// A formation built by the turn assembly, with the real templates and the container's sway: every
// chicken hunts, comes back and joins its slot again at 60 frames per second.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/ChickenControl.h"
#include "game/enemies/MoveEnemy.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/TurnAssembly.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Builds one spawner whose slots[k] has its own two-point path, straight down from y 6.9 to the
// slot, and a matching wave entry numbered k + 1. Slot {-1.5, 3} at k = 0 gives the path (-1.5,
// 6.9) to (-1.5, 3) and number 1.
SpawnerData TopRow(std::vector<engine::Vector2> slots, float begin, bool last) {
    SpawnerData s;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        s.waypoints[k] = {{slots[k].x, 6.9f}, slots[k]};
        s.waves.push_back({std::string(EnemyKinds::ChickenRed), int(k) + 1});
    }
    s.timeBeginWaves = begin;
    s.timeSpawn = 0.3f;
    s.speedChicken = 3.0f;
    s.lastSpawnChicken = last;
    return s;
}

// Records one chicken's first departure and first return; both flags only ever go from false to
// true, so later hunts leave the recorded x values alone.
struct Hunter {
    bool launched = false, rejoined = false;
    float launchX = 0, rejoinX = 0;
};

TEST(Formation, EveryHunterLeavesNearTheCentreAndJoinsItsSlotAgainWhileTheFormationSways) {
    engine::World world;
    world.BeginBuild();
    world.CreateObject(Objects::GameManager).AddComponent<GameManagerBehavior>().scenesValue = 1;
    engine::GameObject& ship = world.CreateObject(Objects::PlayerIngame);
    ship.SetPosition({0.4f, -3.0f, -2.0f});  // no collider: the hunters dive through it
    LevelData level;
    level.name = "Sway";
    TurnData turn;
    // Four slots and three make the seven chickens asserted at the end. Only the second row
    // carries the last-spawn flag, with which an arriving enemy starts the sway.
    turn.spawners = {TopRow({{-1.5f, 3}, {-0.5f, 3}, {0.5f, 3}, {1.5f, 3}}, 0.2f, false),
                     TopRow({{-1, 2}, {0, 2}, {1, 2}}, 1.6f, true)};
    turn.formation.timeHunt = 1.0f;
    turn.formation.timeBeginHunt = 0.5f;
    turn.formation.HeSovy = 1.0f;
    turn.formation.HeSoElapse_time = 1.0f;
    turn.formation.willSpawnBullet = false;
    // Wider than the launch window of 0.2 either side of the centre, so a hunt that comes due at
    // the edge of the sway has to wait.
    turn.formation.sway = 0.6f;
    level.turns.push_back(turn);
    BuildLevel(world, level, BuildEnemyTemplates(world));
    world.EndBuild();

    engine::GameObject* huntParent = nullptr;
    for (engine::GameObject* root : world.Roots())
        if (root->Name() == BattleObjects::ChickenStartHunt) huntParent = root;
    ASSERT_NE(huntParent, nullptr);

    ChickenControl* control = nullptr;
    engine::GameObject* house = nullptr;
    std::vector<engine::ObjectRef> chickens;
    std::vector<engine::Vector2> slots;
    std::vector<Hunter> hunters;
    float widest = 0.0f;
    // 2400 frames, 40 seconds of play.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // Read before the frame runs: a chicken that leaves at 0.199 could otherwise be judged by
        // a container already moved past 0.2.
        const float seenX = house ? house->Position().x : 0.0f;  // what this frame's steps see
        world.Frame(kFrame);
        if (!house) {
            house = world.Find(Objects::ChickenHouse);
            if (house) control = house->Parent()->GetComponent<ChickenControl>();
            continue;
        }
        widest = std::max(widest, std::fabs(house->Position().x));
        // Taken once, while the chickens are still the container's children; a hunting one hangs
        // under huntParent and would be missed.
        if (chickens.empty() && control->chicken[0]) {
            for (int k = 0; k < house->ChildCount(); ++k) {
                chickens.emplace_back(house->Child(k));
                slots.push_back(house->Child(k)->GetComponent<MoveEnemy>()->waypoints.back()->Position());
            }
            hunters.resize(chickens.size());
        }
        for (std::size_t k = 0; k < chickens.size(); ++k) {
            // The reference turns null once its chicken is recycled, so losing one ends the test
            // here.
            engine::GameObject* c = chickens[k].Get();
            ASSERT_NE(c, nullptr);
            Hunter& h = hunters[k];
            if (!h.launched && c->Parent() == huntParent) {
                h.launched = true;
                h.launchX = seenX;
            }
            // Needs the launch first, since a chicken that has never hunted is under the container
            // too.
            if (h.launched && !h.rejoined && c->Parent() == house) {
                h.rejoined = true;
                h.rejoinX = seenX;
            }
        }
    }
    ASSERT_EQ(chickens.size(), 7u);
    // Without real movement the window checks below would pass trivially.
    EXPECT_GT(widest, 0.55f) << "the formation swayed";
    for (std::size_t k = 0; k < hunters.size(); ++k) {
        EXPECT_TRUE(hunters[k].launched) << k;
        EXPECT_TRUE(hunters[k].rejoined) << k << " stranded off its slot";
        EXPECT_LT(std::fabs(hunters[k].launchX), MoveEnemy::kHuntStartWindow) << k;
        EXPECT_LT(std::fabs(hunters[k].rejoinX), MoveEnemy::kReturnWindow) << k;
    }
    // On a frame where the formation rests on its centre, every chicken stands on its slot.
    for (int i = 0; i < 300 && house->Position().x != 0.0f; ++i) world.Frame(kFrame);
    // The wait gives up after 300 frames. Any remaining offset would shift every chicken from its
    // recorded slot by the same amount.
    ASSERT_EQ(house->Position().x, 0.0f);
    for (std::size_t k = 0; k < chickens.size(); ++k) {
        // Depth is not compared, because a chicken back from a hunt rests at z = 1.
        const engine::Vector3 p = chickens[k]->Position();
        EXPECT_NEAR(p.x, slots[k].x, 1e-4f) << k;
        EXPECT_NEAR(p.y, slots[k].y, 1e-4f) << k;
        EXPECT_EQ(chickens[k]->Parent(), house) << k;
    }
}

}  // namespace
