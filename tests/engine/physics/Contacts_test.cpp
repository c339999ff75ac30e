// Trigger contacts through the world: begin-only reports, buffered dispatch, pooled comebacks,
// layers, and bodies that move objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using support::CallLog;
using support::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Shape { Circle, Box };

// A unit-sized collider (circle of radius 0.5 or a 1x1 box) on `o`.
Collider2D& AddShape(GameObject& o, Shape shape) {
    if (shape == Shape::Circle) return o.AddComponent<CircleCollider2D>();
    return o.AddComponent<BoxCollider2D>();
}

// Counts the contacts its object gets.
struct Counter : engine::Behaviour<Counter> {
    int enters = 0;
    std::vector<std::string> others;
    std::vector<std::int64_t> steps;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        others.push_back(other.Object().Name());
        steps.push_back(Time().PhysicsStepCount());
    }
};

struct ShapePair {
    Shape sensor, mover;
};

class ThroughSensor : public ::testing::TestWithParam<ShapePair> {};

// A thing flies straight through a sensor over many steps: one enter on each side, on the step the
// overlap begins, and none while it stays inside.
TEST_P(ThroughSensor, OneEnterPerPassage) {
    World world;
    world.Physics().gravity = 0;
    GameObject& sensor = world.CreateObject("Sensor");
    AddShape(sensor, GetParam().sensor);
    auto& sensorCount = sensor.AddComponent<Counter>();
    GameObject& mover = world.CreateObject("Mover");
    mover.SetPosition({-3, 0, 0});
    AddShape(mover, GetParam().mover);
    auto& moverCount = mover.AddComponent<Counter>();
    auto& body = mover.AddComponent<Rigidbody2D>();
    body.velocity = {5, 0};  // 0.1 a step: about ten steps of overlap
    std::int64_t firstOverlap = -1;
    for (int i = 0; i < 60 * 3; ++i) {
        world.Frame(0.02);
        if (firstOverlap < 0 && std::fabs(mover.Position().x) < 1.0f - 1e-4f)
            firstOverlap = world.Time().PhysicsStepCount();
    }
    EXPECT_THAT(sensorCount.others, ElementsAre("Mover"));
    EXPECT_THAT(moverCount.others, ElementsAre("Sensor"));
    ASSERT_EQ(sensorCount.steps.size(), 1u);
    EXPECT_EQ(sensorCount.steps[0], firstOverlap);
    EXPECT_GT(mover.Position().x, 3.0f) << "it went all the way through";

    // Back through again: a new overlap, a new contact.
    body.velocity = {-5, 0};
    support::RunFrames(world, 60 * 3, 0.02);
    EXPECT_EQ(sensorCount.enters, 2);
    EXPECT_EQ(moverCount.enters, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThroughSensor,
                         ::testing::Values(ShapePair{Shape::Circle, Shape::Circle},
                                           ShapePair{Shape::Circle, Shape::Box},
                                           ShapePair{Shape::Box, Shape::Circle},
                                           ShapePair{Shape::Box, Shape::Box}));

// A pooled bullet recycled while overlapping and spawned back at the same place triggers again; so
// does an object switched off and on in place. Staying put does not.
TEST(Contacts, ComebackAtTheSamePlaceTriggersAgain) {
    World world;
    GameObject& sensor = world.CreateObject("Sensor");
    sensor.AddComponent<BoxCollider2D>().size = {2, 2};
    auto& count = sensor.AddComponent<Counter>();
    GameObject& templ = world.CreateTemplate("Bullet");
    templ.AddComponent<CircleCollider2D>().radius = 0.1f;
    templ.AddComponent<Rigidbody2D>().gravityScale = 0;

    GameObject* bullet = &world.Spawn(templ, {0.5f, 0, 0});
    support::RunFrames(world, 10, 0.02);
    EXPECT_EQ(count.enters, 1);
    world.Recycle(*bullet);
    bullet = &world.Spawn(templ, {0.5f, 0, 0});
    EXPECT_EQ(world.PooledCount(), 0u) << "the same instance came back";
    support::RunFrames(world, 10, 0.02);
    EXPECT_EQ(count.enters, 2);

    bullet->SetActive(false);
    bullet->SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(count.enters, 3);

    // A step that runs while the bullet is away forgets the pair too.
    bullet->SetActive(false);
    world.Frame(0.02);
    bullet->SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(count.enters, 4);
    EXPECT_THAT(count.others, ElementsAre("Bullet", "Bullet", "Bullet", "Bullet"));
}

// Two bullets reach a chicken in the same step. The first contact's handler kills the chicken (switches
// it off): the second contact, found in the same search, is not reported to either side.
TEST(Contacts, SideSwitchedOffEarlierInTheStepIsNotReported) {
    World world;
    CallLog log;
    GameObject& chicken = world.CreateObject("Chicken");
    chicken.AddComponent<CircleCollider2D>();
    chicken.AddComponent<Recorder>(&log).quietSteps = true;
    for (const char* name : {"Bullet1", "Bullet2"}) {
        GameObject& b = world.CreateObject(name);
        b.SetPosition({name[6] == '1' ? 0.3f : -0.3f, 0, 0});  // both in the chicken, apart from each other
        b.AddComponent<CircleCollider2D>().radius = 0.1f;
        auto& r = b.AddComponent<Recorder>(&log);
        r.quietSteps = true;
        r.onTrigger = [](Recorder&, Collider2D& other) { other.Object().SetActive(false); };
    }
    log.clear();
    world.Frame(0.02);
    auto chickenTriggers = support::Only(log, "Chicken.Trigger");
    auto bulletTriggers = support::Only(log, "Bullet1.Trigger");
    for (const auto& e : support::Only(log, "Bullet2.Trigger")) bulletTriggers.push_back(e);
    EXPECT_EQ(chickenTriggers.size(), 1u);
    ASSERT_EQ(bulletTriggers.size(), 1u);
    EXPECT_NE(bulletTriggers[0].find("Trigger(Chicken)"), std::string::npos);
    EXPECT_EQ(world.Physics().ContactsReported(), 1u);
    EXPECT_FALSE(chicken.ActiveInHierarchy());
}

// A chicken whose handler recycles each bullet it meets; many bullets and chickens overlap at once.
// The search is not disturbed: every chicken hears of every bullet that reached it.
TEST(Contacts, HandlerThatRecyclesTheOtherDoesNotBreakTheSearch) {
    World world;
    GameObject& bulletTemplate = world.CreateTemplate("Bullet");
    bulletTemplate.AddComponent<CircleCollider2D>().radius = 0.05f;
    std::vector<Counter*> counters;
    for (int i = 0; i < 5; ++i) {
        GameObject& c = world.CreateObject("Chicken");
        c.SetPosition({float(i) * 3, 0, 0});
        c.AddComponent<BoxCollider2D>();
        auto& r = c.AddComponent<Recorder>();
        r.onTrigger = [](Recorder& self, Collider2D& other) { self.Recycle(other.Object()); };
        counters.push_back(&c.AddComponent<Counter>());
    }
    // Four bullets inside each chicken.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            world.Spawn(bulletTemplate, {float(i) * 3 + 0.1f * float(k) - 0.15f, 0.1f, 0});
    world.Frame(0.02);
    for (Counter* c : counters) EXPECT_EQ(c->enters, 4);
    EXPECT_EQ(world.PooledCount(), 20u);
    EXPECT_EQ(world.Physics().ColliderCount(), 5u);
    world.Frame(0.02);
    for (Counter* c : counters) EXPECT_EQ(c->enters, 4);
}

// The first component's handler recycles its own object and the pool hands the same instance
// straight back (a bullet that splits): the new incarnation's other components must not hear of the
// old one's contact; the new incarnation's own overlap is a new contact on the next step.
struct Splitter : engine::Behaviour<Splitter> {
    bool* done = nullptr;
    const GameObject* templ = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
        if (*done) return;
        *done = true;
        Vector3 at = Object().Position();
        Recycle(Object());
        Spawn(*templ, at);
    }
};

TEST(Contacts, ReusedInstanceDoesNotInheritItsPredecessorsContact) {
    World world;
    bool done = false;
    GameObject& sensor = world.CreateObject("Sensor");
    sensor.AddComponent<CircleCollider2D>();
    auto& sensorCount = sensor.AddComponent<Counter>();
    GameObject& templ = world.CreateTemplate("Bullet");
    templ.AddComponent<CircleCollider2D>().radius = 0.1f;
    auto& splitter = templ.AddComponent<Splitter>();
    splitter.done = &done;
    splitter.templ = &templ;
    templ.AddComponent<Counter>();
    GameObject& bullet = world.Spawn(templ, {0.2f, 0, 0});
    world.Frame(0.02);
    ASSERT_TRUE(done);
    ASSERT_TRUE(bullet.ActiveInHierarchy()) << "the same instance, spawned again";
    EXPECT_EQ(bullet.GetComponent<Counter>()->enters, 0);
    EXPECT_EQ(sensorCount.enters, 1) << "the sensor side was told first, before the split";
    world.Frame(0.02);
    EXPECT_EQ(bullet.GetComponent<Counter>()->enters, 1);
    EXPECT_EQ(sensorCount.enters, 2);
}

struct LayerCase {
    int a, b;
    bool off;  // the pair is switched off in the matrix
};

class Layers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(Layers, SwitchedOffPairsNeverMeet) {
    World world;
    world.Physics().layers.Set(8, 8, false);  // bullets never meet bullets
    world.Physics().layers.Set(8, 9, false);
    GameObject& a = world.CreateObject("A");
    a.SetLayer(GetParam().a);
    a.AddComponent<CircleCollider2D>();
    auto& ca = a.AddComponent<Counter>();
    GameObject& b = world.CreateObject("B");
    b.SetLayer(GetParam().b);
    b.AddComponent<CircleCollider2D>();
    auto& cb = b.AddComponent<Counter>();
    support::RunFrames(world, 5, 0.02);
    EXPECT_EQ(ca.enters, GetParam().off ? 0 : 1);
    EXPECT_EQ(cb.enters, GetParam().off ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Matrix, Layers,
                         ::testing::Values(LayerCase{8, 8, true}, LayerCase{8, 9, true},
                                           LayerCase{9, 8, true}, LayerCase{8, 0, false},
                                           LayerCase{9, 9, false}, LayerCase{0, 0, false}));

// A contact goes to every active, enabled component of both objects; a disabled collider has none.
TEST(Contacts, ReportedToEveryEnabledComponentOfBothSides) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.AddComponent<CircleCollider2D>();
    auto& first = a.AddComponent<Counter>();
    auto& second = a.AddComponent<Counter>();
    auto& disabled = a.AddComponent<Counter>();
    disabled.SetEnabled(false);
    GameObject& b = world.CreateObject("B");
    auto& bCollider = b.AddComponent<BoxCollider2D>();
    auto& cb = b.AddComponent<Counter>();
    bCollider.SetEnabled(false);
    world.Frame(0.02);
    EXPECT_EQ(first.enters, 0);
    bCollider.SetEnabled(true);
    world.Frame(0.02);
    EXPECT_EQ(first.enters, 1);
    EXPECT_EQ(second.enters, 1);
    EXPECT_EQ(disabled.enters, 0);
    EXPECT_EQ(cb.enters, 1);
    EXPECT_EQ(world.Physics().ContactsReported(), 1u);
}

// Colliders follow their object's world transform: a child collider under a moved, scaled parent.
TEST(Contacts, CollidersFollowTheWorldTransform) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.AddComponent<CircleCollider2D>().radius = 0.25f;
    auto& count = child.AddComponent<Counter>();
    GameObject& probe = world.CreateObject("Probe");
    probe.SetPosition({4, 0, 0});
    probe.AddComponent<CircleCollider2D>().radius = 0.1f;
    world.Frame(0.02);
    EXPECT_EQ(count.enters, 0);
    parent.SetLocalScale({4, 4, 1});  // child now at x = 4, radius 1
    world.Frame(0.02);
    EXPECT_EQ(count.enters, 1);
    EXPECT_TRUE(world.Physics().OverlapPoint({4.9f, 0}) != nullptr);
    EXPECT_EQ(world.Physics().OverlapPoint({5.2f, 0}), nullptr);
}

// A point over several colliders picks the one activated last (what a press drags), however the
// others came and went before.
TEST(Contacts, OverlapPointPicksTheLatestActivated) {
    World world;
    std::vector<GameObject*> stack;
    for (const char* name : {"Bottom", "Middle", "Top"}) {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<CircleCollider2D>();
        stack.push_back(&o);
    }
    auto top = [&] {
        Collider2D* c = world.Physics().OverlapPoint({0.1f, 0.1f});
        return c ? c->Object().Name() : std::string("none");
    };
    EXPECT_EQ(top(), "Top");
    stack[0]->SetActive(false);
    EXPECT_EQ(top(), "Top");
    stack[1]->SetActive(false);
    stack[1]->SetActive(true);
    EXPECT_EQ(top(), "Middle");
    stack[0]->SetActive(true);
    EXPECT_EQ(top(), "Bottom");
    stack[0]->SetActive(false);
    EXPECT_EQ(top(), "Middle");
    EXPECT_EQ(world.Physics().OverlapPoint({0.6f, 0}), nullptr);
}

// A press belongs to the nearest collider (smallest z), then to the one drawn on top, and only then
// to the latest activated: a coin spawned over the ship must not take its drag.
TEST(Contacts, OverlapPointPicksTheNearestThenTheOneDrawnOnTop) {
    struct Stacked {
        const char* name;
        float z;
        int order;  // sorting order of a look on a child; INT_MIN: no look
    };
    struct Case {
        std::vector<Stacked> stack;  // in activation order
        const char* want;
    };
    const Case cases[] = {
        {{{"Ship", -2, 0}, {"Coin", 0, 0}, {"Item", 1, 5}}, "Ship"},
        {{{"Item", 1, 5}, {"Ship", -2, 0}}, "Ship"},
        {{{"Front", 0, 3}, {"Back", 0, 1}}, "Front"},
        {{{"Plain", 0, INT_MIN}, {"Below", 0, -4}}, "Plain"},
        {{{"First", 0, 2}, {"Second", 0, 2}}, "Second"},
    };
    for (const Case& c : cases) {
        World world;
        for (const Stacked& st : c.stack) {
            GameObject& o = world.CreateObject(st.name);
            o.SetPosition({0, 0, st.z});
            o.AddComponent<CircleCollider2D>();
            if (st.order != INT_MIN)
                world.CreateObject("Look", &o).AddComponent<engine::Look>("x", 1.0f).sortingOrder = st.order;
        }
        Collider2D* hit = world.Physics().OverlapPoint({0.1f, 0.1f});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Object().Name(), c.want);
    }
}

// Bodies move their objects each step: velocity in units per second, gravity scaled per body.
TEST(Bodies, VelocityAndGravityMoveObjects) {
    World world;
    GameObject& drifter = world.CreateObject("Drifter");
    auto& d = drifter.AddComponent<Rigidbody2D>();
    d.gravityScale = 0;
    d.velocity = {1, -2};
    GameObject& faller = world.CreateObject("Faller");
    faller.AddComponent<Rigidbody2D>();
    GameObject& floater = world.CreateObject("Floater");
    floater.AddComponent<Rigidbody2D>().gravityScale = 0;
    support::RunFrames(world, 50, 0.02);  // one second
    EXPECT_NEAR(drifter.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(drifter.Position().y, -2.0f, 1e-4f);
    EXPECT_NEAR(faller.GetComponent<Rigidbody2D>()->velocity.y, -9.81f, 1e-3f);
    // Velocity first, then position, each step: y = -g dt² (1 + 2 + ... + 50).
    EXPECT_NEAR(faller.Position().y, -9.81f * 0.02f * 0.02f * 1275.0f, 1e-3f);
    EXPECT_EQ(floater.Position(), Vector3(0, 0, 0));
    // Paused: nothing moves.
    world.Time().SetTimeScale(0);
    Vector3 before = drifter.Position();
    support::RunFrames(world, 10, 0.02);
    EXPECT_EQ(drifter.Position(), before);
}

}  // namespace
