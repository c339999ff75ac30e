// A game left running for days: the world's clock is then far from 0, however the battle was reached
// (started again in the same run, as the runner's --again and the replay buttons do, or through the
// menus). What is timed from that clock must play as in a battle of a fresh run: the ship's volleys,
// its bullets, the enemies' eggs and the items. Read as a float, a clock six days on moves only every
// fourth frame, and a chicken parked between two steps of the ship's bullets is never hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleStats.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"
#include "game/pickups/MoveItem.h"
#include "game/player/BulletBehavior.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SceneCatalog.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDay = 24 * 3600;

enum class Reached { Directly, ThroughTheMenus };

struct SessionCase {
    const char* name;
    double clock;  // game seconds played before the battle
    Reached how;
};

engine::GameObject& Template(engine::World& world, std::string_view name) {
    for (engine::GameObject* o : world.Roots())
        if (o->IsTemplate() && o->Name() == name) return *o;
    ADD_FAILURE() << "no template " << name;
    return *world.Roots().front();
}

// What five seconds of an endless battle showed, with the ship held still where it came in.
struct Played {
    int volleys = 0;
    // For the ship's bullets, the eggs and the items: frame-to-frame moves measured, and the largest
    // miss of one against speed times frame time, in world units.
    struct Moves {
        int measured = 0;
        float worst = 0;
    } bullets, eggs, items;
};

Played PlayEndless(const SessionCase& c) {
    engine::World world;
    RegisterScenes(world.Scenes());
    world.Prefs().SetInt(Keys::TotalLevelDone, 4);  // the endless mode is open
    if (c.how == Reached::ThroughTheMenus) {
        StartScene(world, "Main");
        world.Frame(c.clock);  // the home screen left open all that while
        world.Frame(kFrame);
        engine::GameObject* button = world.Find(HomeNames::Endless);
        EXPECT_NE(button, nullptr);
        if (!button) return {};
        auto* endless = button->GetComponent<engine::Button>();
        EXPECT_TRUE(endless && endless->interactable);
        if (endless) endless->Click();
        world.Frame(kFrame);  // the load happens at the end of the frame
    } else {
        world.Frame(c.clock);  // what --again and the replay buttons start a battle on
        StartScene(world, "Endless");
    }
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Endless");
    EXPECT_NEAR(world.Time().GameTime(), c.clock, 1.0);

    engine::GameObject* ship = world.FindWithTag(Tags::Player);
    EXPECT_NE(ship, nullptr);
    if (!ship) return {};
    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint(ship->Position()));

    Played p;
    // Where each flight was in the last frame and in how many frames it was seen, by its collider's
    // activation: a pooled instance handed out again is a new flight. A bullet the gun makes during a
    // frame stands at its start until its first frame of flight: its first move is not measured.
    struct Seen {
        engine::Vector3 at;
        int frames = 0;
    };
    std::map<std::uint32_t, Seen> last, now;
    auto measure = [&](const engine::Collider2D& col, float speed, Played::Moves& moves) {
        Seen s{col.Object().Position(), 1};
        if (auto it = last.find(col.ActivationKey()); it != last.end()) {
            s.frames = it->second.frames + 1;
            if (s.frames > 2) {
                const float moved = (s.at - it->second.at).Magnitude();
                moves.worst = std::max(moves.worst, std::fabs(moved - speed * float(kFrame)));
                ++moves.measured;
            }
        }
        now[col.ActivationKey()] = s;
    };
    const int shotsBefore = BattleStats::shotsFired;
    int shots = shotsBefore;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 60) {
            // An egg falling from above the ship and an item gliding down beside it, both far from
            // anything they could touch before they are measured.
            const engine::Vector3 at = ship->Position();
            engine::GameObject& egg = world.Spawn(Template(world, "EnemyBulletEgg"), {at.x - 1.5f, 4.0f, 1});
            auto& e = *egg.GetComponent<BulletEnemy>();
            e.speed = 3.0f;
            e.startPosition = {at.x - 1.5f, 4.0f, 1};
            e.targetPosition = {at.x - 1.5f, -8.0f, 1};
            engine::GameObject& item = world.Spawn(Template(world, "ItemLevelUp"), {at.x + 1.5f, 4.0f, 1});
            auto& i = *item.GetComponent<MoveItem>();
            i.startPosition = {at.x + 1.5f, 4.0f, 1};
            i.targetPosition = {at.x + 1.5f, -8.0f, 1};
        }
        world.Frame(kFrame);
        if (BattleStats::shotsFired != shots) ++p.volleys;
        shots = BattleStats::shotsFired;
        now.clear();
        for (engine::Collider2D* col : world.Physics().Colliders()) {
            engine::GameObject& o = col->Object();
            if (auto* b = o.GetComponent<BulletBehavior>())
                measure(*col, b->speed, p.bullets);
            else if (auto* e = o.GetComponent<BulletEnemy>())
                measure(*col, e->speed, p.eggs);
            else if (auto* i = o.GetComponent<MoveItem>())
                measure(*col, i->speed, p.items);
        }
        std::swap(last, now);
    }
    EXPECT_GT(BattleStats::shotsFired, shotsBefore);
    return p;
}

class LongSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(LongSession, TheBattlePlaysAsInAFreshRun) {
    const SessionCase& c = GetParam();
    const Played fresh = PlayEndless({"fresh", 0, Reached::Directly});
    const Played p = PlayEndless(c);
    // The ship's gun keeps its rate (about six volleys a second at the start).
    EXPECT_GT(fresh.volleys, 25);
    EXPECT_NEAR(p.volleys, fresh.volleys, 1);
    // Each flight moves on every frame by its speed's worth.
    for (const auto& [what, moves] :
         {std::pair{"bullets", p.bullets}, {"eggs", p.eggs}, {"items", p.items}}) {
        EXPECT_GT(moves.measured, what == std::string("bullets") ? 1000 : 100) << what;
        EXPECT_LT(moves.worst, 1e-3f) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clock, LongSession,
    ::testing::Values(SessionCase{"BattleStartedAgainAfterSixDays", 6.1 * kDay, Reached::Directly},
                      SessionCase{"HomeScreenOpenForSixDays", 6.1 * kDay, Reached::ThroughTheMenus},
                      SessionCase{"BattleStartedAgainAfterSevenWeeks", 49 * kDay, Reached::Directly}),
    [](const ::testing::TestParamInfo<SessionCase>& c) { return std::string(c.param.name); });

}  // namespace
