// What waits in a pool costs a frame nothing: the frame's walks start from the active roots, a reused
// instance steps where it stepped before it was recycled, and instances made ahead of play (Prewarm)
// leave play exactly as it would have gone without them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/scene/World.h"

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;

namespace {

// Writes its id into the world's step log on every frame step.
struct Stepper : engine::Behaviour<Stepper> {
    int id = 0;
    std::vector<int>* log = nullptr;
    void Update() override {
        // The log is null until Scene::Spawn sets it, so a Stepper that was not given one steps
        // silently.
        if (log) log->push_back(id);
    }
};

// The world is declared first because the references below are initialised from it, in order:
// bullet, chicken, house. The house is thus a root before anything a test spawns.
struct Scene {
    World world;
    std::vector<int> log;
    GameObject& bullet = world.CreateTemplate("Bullet");
    GameObject& chicken = world.CreateTemplate("Chicken");
    GameObject& house = world.CreateObject("House");

    Scene() {
        world.CreateObject("Glow", &bullet);
        bullet.AddComponent<Stepper>();
        chicken.AddComponent<Stepper>();
    }
    GameObject& Spawn(GameObject& original, int id) {
        GameObject& o = world.Spawn(original, {});
        // A spawn starts from the template's state, where id is 0 and log is null, so both are
        // written again even for a reused instance.
        Stepper& s = *o.GetComponent<Stepper>();
        s.id = id;
        s.log = &log;
        return o;
    }
    std::vector<int> Frame() {
        // Cleared first, so the returned copy holds the ids of this one frame in step order.
        log.clear();
        world.Frame(1.0 / 60);
        return log;
    }
};

TEST(PoolWalk, AFrameVisitsOnlyActiveObjectsWhateverThePoolHolds) {
    for (const int waiting : {0, 30000}) {
        SCOPED_TRACE(waiting);
        Scene s;
        std::vector<GameObject*> spawned;
        for (int i = 0; i < waiting / 2; ++i) spawned.push_back(&s.Spawn(s.bullet, i));
        for (GameObject* o : spawned) s.world.Recycle(*o);
        // Prewarm counts the recycled instances towards its total: with 15000 already waiting it
        // makes 15000 more, not 30000.
        s.world.Prewarm(s.bullet, std::size_t(waiting));
        ASSERT_EQ(s.world.PooledCount(), std::size_t(waiting));

        for (int i = 0; i < 10; ++i) s.Spawn(s.bullet, i);
        s.Frame();
        // The house and ten bullets with their glows.
        EXPECT_EQ(s.world.ActiveObjectCount(), 21u);
        EXPECT_EQ(s.world.WalkVisits(), 21u) << "the pooled instances were looked at";
        // The glows are children, so only the house and the ten bullets count as roots.
        EXPECT_EQ(s.world.ActiveRoots().size(), 11u);
        EXPECT_EQ(s.world.Roots().size(), 13u) << "the two templates, the house and the bullets in play";
    }
}

TEST(PoolWalk, AReusedInstanceStepsWhereItSteppedBefore) {
    Scene s;
    GameObject& a = s.Spawn(s.bullet, 1);
    s.Spawn(s.chicken, 2);
    GameObject& c = s.Spawn(s.chicken, 3);
    c.SetParent(&s.house);  // a formation member: recycling makes it a root again, from then on
    EXPECT_THAT(s.Frame(), ElementsAre(3, 1, 2)) << "the house was made before the bullets";

    s.world.Recycle(a);
    s.world.Recycle(c);
    EXPECT_THAT(s.Frame(), ElementsAre(2));
    // Spawned in the opposite order to their expected steps, which shows that the place among the
    // roots decides, not the time of the spawn.
    EXPECT_EQ(&s.Spawn(s.chicken, 4), &c);
    EXPECT_EQ(&s.Spawn(s.bullet, 5), &a);
    s.Spawn(s.bullet, 6);
    EXPECT_EQ(s.world.InstanceCount(s.bullet), 2u) << "a fresh copy once none waits";
    EXPECT_THAT(s.Frame(), ElementsAre(5, 2, 4, 6))
        << "the bullet where it stood, the chicken where it was recycled, the fresh copy last";
}

// One script of spawns, recycles and re-parenting, run with and without instances made ahead.
std::vector<std::vector<int>> Play(std::size_t made) {
    Scene s;
    s.world.Prewarm(s.bullet, made);
    s.world.Prewarm(s.chicken, made / 2);
    // Counted after the prewarming, so the check at the end sees only objects made during play.
    const std::size_t objects = s.world.ObjectCount();
    std::vector<GameObject*> live;
    std::vector<std::vector<int>> frames;
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 1 + frame % 3; ++k) {
            // Ids stay unique because k is at most 2: frame 4 gives 40 and 41. The parity of frame
            // + k alternates bullets and chickens.
            GameObject& o = s.Spawn((frame + k) % 2 ? s.bullet : s.chicken, frame * 10 + k);
            if (k == 1) o.SetParent(&s.house);
            live.push_back(&o);
        }
        // The starting index cycles through 0, 1 and 2, so recycling hits different places in the
        // list.
        for (std::size_t i = std::size_t(frame) % 3; i < live.size(); i += 3) s.world.Recycle(*live[i]);
        // Recycled instances are recognised by being inactive. They must go before the next frame
        // spawns, or a reused one would be active again and stand in the list twice.
        std::erase_if(live, [](GameObject* o) { return !o->ActiveSelf(); });
        frames.push_back(s.Frame());
    }
    if (made >= 40) {
        EXPECT_EQ(s.world.ObjectCount(), objects) << "enough were made ahead: nothing new was made";
    }
    return frames;
}

TEST(PoolWalk, ACrowdComingAndGoingStepsInRootOrderThroughout) {
    // Hundreds of bullets spawned, recycled, spawned again and destroyed at random, frame after
    // frame, with plain objects made and destroyed among them (their memory reused): every frame
    // steps the roots in the order they first became roots, a reused instance in its old place.
    Scene s;
    std::mt19937 rng(3);
    std::map<const GameObject*, int> order;  // when each instance in play first became a root
    int nextOrder = 1;                       // the house and the templates came first
    std::vector<GameObject*> live;
    int nextId = 0;
    auto place = [&](GameObject& o, bool fresh) {
        if (fresh) order[&o] = ++nextOrder;
        live.push_back(&o);
    };
    for (int frame = 0; frame < 300; ++frame) {
        const int spawns = int(rng() % 40);
        for (int k = 0; k < spawns; ++k) {
            const bool reused = s.world.PooledCount() > 0;
            place(s.Spawn(s.bullet, nextId++), !reused);
        }
        if (frame % 7 == 0) {  // an object that is not pooled: made now, destroyed later
            GameObject& o = s.world.CreateObject("Plain");
            Stepper& stepper = o.AddComponent<Stepper>();
            stepper.id = nextId++, stepper.log = &s.log;
            place(o, true);
        }
        std::shuffle(live.begin(), live.end(), rng);
        const std::size_t leaving = live.empty() ? 0 : rng() % (live.size() / 2 + 1);
        for (std::size_t i = 0; i < leaving; ++i) {
            GameObject* o = live.back();
            live.pop_back();
            if (o->Name() == "Plain") {
                order.erase(o);
                s.world.DestroyImmediate(*o);
            } else {
                s.world.Recycle(*o);
            }
        }
        if (frame % 50 == 0) {
            ASSERT_EQ(s.world.Roots().size(), 3 + live.size());  // read mid-churn
        }
        std::vector<GameObject*> expected = live;
        std::sort(expected.begin(), expected.end(),
                  [&](const GameObject* a, const GameObject* b) { return order[a] < order[b]; });
        std::vector<int> ids;
        for (const GameObject* o : expected) ids.push_back(o->GetComponent<Stepper>()->id);
        ASSERT_EQ(s.Frame(), ids) << "frame " << frame;
        ASSERT_EQ(s.world.ActiveRoots().size(), 1 + live.size());
    }
}

TEST(PoolWalk, InstancesMadeAheadLeavePlayAsItWas) {
    const auto plain = Play(0);
    // Three bullets but only one chicken, since made / 2 rounds down, so both pools can run dry
    // during play.
    EXPECT_EQ(Play(3), plain) << "some made ahead, the rest made in play";
    EXPECT_EQ(Play(60), plain);
}

TEST(PoolWalk, MadeAheadWaitBeneathTheRecycled) {
    Scene s;
    GameObject& first = s.Spawn(s.bullet, 1);
    s.world.Recycle(first);
    s.world.Prewarm(s.bullet, 4);
    EXPECT_EQ(s.world.InstanceCount(s.bullet), 4u) << "the recycled one counts";
    EXPECT_EQ(s.world.PooledCount(), 4u);
    EXPECT_EQ(&s.Spawn(s.bullet, 2), &first) << "the recycled instance comes out first";
    // The recycled instance is already out, so this is one of the three made by Prewarm, complete
    // with its Glow child.
    GameObject& made = s.Spawn(s.bullet, 3);
    EXPECT_TRUE(made.ActiveInHierarchy());
    EXPECT_EQ(made.ChildCount(), 1);
    // Four instances exist, two in play and two waiting, so asking for two makes none.
    s.world.Prewarm(s.bullet, 2);
    EXPECT_EQ(s.world.InstanceCount(s.bullet), 4u) << "never fewer than asked, never more than needed";
}

TEST(PoolWalk, ASceneLoadTakesThePoolsAlong) {
    World world;
    GameObject* kept = nullptr;
    world.Scenes().Register("Battle", [&](World& w) {
        GameObject& t = w.CreateTemplate("Bullet");
        w.Prewarm(t, 100);
        // Takes one of the hundred and puts it back, leaving the count at 100.
        w.Recycle(w.Spawn(t, {}));
    });
    world.Scenes().Register("Menu", [&](World& w) {
        GameObject& t = w.CreateTemplate("Coin");
        t.DontDestroyOnLoad();
        w.Prewarm(t, 10);
        kept = &t;
    });
    world.Scenes().LoadScene("Menu");
    world.Frame(1.0 / 60);
    ASSERT_EQ(world.PooledCount(), 10u);
    world.Scenes().LoadScene("Battle");
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.PooledCount(), 100u) << "what waited for the coin went with the menu";
    // The coin template outlives the load, so it can still be asked, but its ten instances are
    // gone.
    EXPECT_EQ(world.InstanceCount(*kept), 0u);
    // The second visit registers another Coin template beside the surviving one, and kept now
    // points to the new one.
    world.Scenes().LoadScene("Menu");
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.PooledCount(), 10u);
    EXPECT_EQ(world.ObjectCount(), 12u) << "the kept template, the new one and its ten";
}

}  // namespace
