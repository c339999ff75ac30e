// The object pool: instances start in their template's state, with references inside the template
// pointing into the instance, wake again on every spawn and leave play at once when recycled.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Handler.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Handler;
using engine::ObjectRef;
using engine::Ref;
using engine::Vector3;
using engine::World;
using support::CallLog;
using support::Recorder;
using ::testing::ElementsAre;

namespace {

struct Gun : engine::Behaviour<Gun> {
    int damage = 1;
    std::vector<int> pattern;
    std::string sound;
};

// A component with references into its own template: an object, a component and a bound call.
struct Chicken : engine::Behaviour<Chicken> {
    int health = 3;
    ObjectRef wing;
    Ref<Gun> gun;
    ObjectRef outside;  // points out of the template: copies keep pointing there
    Handler onDeath;
    int deaths = 0;
    int awakes = 0, enables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Die() { ++deaths; }
};

struct Fixture {
    World world;
    GameObject& outside = world.CreateObject("Player");
    GameObject& templ = world.CreateTemplate("Chicken");
    GameObject& wing = world.CreateObject("Wing", &templ);
    GameObject& hidden = world.CreateObject("Hidden", &templ);
    Gun& gun = wing.AddComponent<Gun>();
    Chicken& chicken = templ.AddComponent<Chicken>();

    Fixture() {
        templ.SetTag("Enemy");
        templ.SetLayer(9);
        templ.AddComponent<CircleCollider2D>().radius = 0.4f;
        wing.SetLocalPosition({0.5f, 0, 0});
        wing.SetLocalScale({2, 2, 1});
        hidden.SetActive(false);
        gun.damage = 7;
        gun.pattern = {1, 2, 3};
        gun.sound = "cluck";
        chicken.health = 5;
        chicken.wing = wing;
        chicken.gun = gun;
        chicken.outside = outside;
        chicken.onDeath = Handler::To(chicken, &Chicken::Die);
    }
};

// Every field as the template has it, children included, and references that stay inside the copy.
void ExpectTemplateState(Fixture& f, GameObject& i, Vector3 at) {
    EXPECT_TRUE(i.ActiveInHierarchy());
    EXPECT_FALSE(i.IsTemplate());
    EXPECT_EQ(i.Name(), "Chicken");
    EXPECT_EQ(i.Tag(), "Enemy");
    EXPECT_EQ(i.Layer(), 9);
    EXPECT_EQ(i.Position(), at);
    ASSERT_EQ(i.ChildCount(), 2);
    GameObject* wing = i.FindChild("Wing");
    GameObject* hidden = i.FindChild("Hidden");
    ASSERT_TRUE(wing && hidden);
    EXPECT_NE(wing, &f.wing);
    EXPECT_TRUE(wing->ActiveInHierarchy());
    EXPECT_FALSE(hidden->ActiveSelf()) << "a child's active flag comes from the template";
    EXPECT_EQ(wing->LocalPosition(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(wing->LocalScale(), Vector3(2, 2, 1));
    auto* c = i.GetComponent<Chicken>();
    auto* g = wing->GetComponent<Gun>();
    ASSERT_TRUE(c && g);
    EXPECT_EQ(c->health, 5);
    EXPECT_EQ(g->damage, 7);
    EXPECT_THAT(g->pattern, ElementsAre(1, 2, 3));
    EXPECT_EQ(g->sound, "cluck");
    EXPECT_EQ(c->wing.Get(), wing) << "a reference to the template's child points to the instance's child";
    EXPECT_EQ(c->gun.Get(), g);
    EXPECT_EQ(c->outside.Get(), &f.outside);
    EXPECT_EQ(i.GetComponent<CircleCollider2D>()->radius, 0.4f);
    int before = c->deaths;
    c->onDeath();
    EXPECT_EQ(c->deaths, before + 1) << "a bound call reaches the instance's component";
    EXPECT_EQ(f.chicken.deaths, 0) << "never the template's";
}

TEST(Pool, InstanceStartsInTemplateState) {
    Fixture f;
    GameObject& i = f.world.Spawn(f.templ, {1, 2, 0}, 30);
    ExpectTemplateState(f, i, {1, 2, 0});
    EXPECT_EQ(i.Rotation(), 30.0f);
    EXPECT_EQ(f.world.Find("Chicken"), &i);
    EXPECT_EQ(f.world.Find("Wing"), i.FindChild("Wing"));
    EXPECT_EQ(f.world.Find("Hidden"), nullptr);
    EXPECT_FALSE(f.templ.ActiveInHierarchy());
    EXPECT_FALSE(f.wing.ActiveInHierarchy()) << "the template's children stay out of play";
}

// A modified instance, recycled, comes back exactly in template state and wakes again.
TEST(Pool, RecycledInstanceComesBackInTemplateState) {
    Fixture f;
    GameObject& i = f.world.Spawn(f.templ, {1, 2, 0});
    f.world.Frame(0.02);
    auto* c = i.GetComponent<Chicken>();
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 1);
    // The game changes it every way it can while it is in play.
    c->health = 0;
    c->wing = nullptr;
    c->SetEnabled(false);
    GameObject* wing = i.FindChild("Wing");
    wing->GetComponent<Gun>()->pattern.push_back(4);
    wing->GetComponent<Gun>()->damage = 99;
    wing->SetLocalPosition({9, 9, 0});
    wing->SetActive(false);
    i.FindChild("Hidden")->SetActive(true);
    i.SetName("Renamed");
    i.SetTag("Dead");
    i.SetLayer(3);
    i.SetLocalScale({3, 3, 3});
    i.DontDestroyOnLoad();

    f.world.Recycle(i);
    EXPECT_EQ(f.world.PooledCount(), 1u);
    GameObject& again = f.world.Spawn(f.templ, {4, 5, 0});
    EXPECT_EQ(&again, &i) << "the pool reuses the instance";
    EXPECT_EQ(f.world.PooledCount(), 0u);
    ExpectTemplateState(f, again, {4, 5, 0});
    EXPECT_EQ(again.LocalScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(again.SurvivesSceneLoad());
    EXPECT_TRUE(c->Enabled());
    EXPECT_EQ(f.world.Find("Renamed"), nullptr);
    EXPECT_EQ(f.world.FindWithTag("Enemy"), &again);
    EXPECT_EQ(f.world.FindWithTag("Dead"), nullptr);
    // Awake, OnEnable and Start run again on every spawn.
    f.world.Frame(0.02);
    EXPECT_EQ(c->awakes, 1) << "reset to the template's 0, then Awake ran again";
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(c->starts, 1) << "and Start in the next frame";
}

// The lifecycle of each spawn, read from a recorder in the template.
TEST(Pool, EverySpawnRunsAwakeEnableAndStart) {
    World world;
    CallLog log;
    GameObject& templ = world.CreateTemplate("Bullet");
    templ.AddComponent<Recorder>(&log).quietSteps = true;
    EXPECT_TRUE(log.empty()) << "a template never wakes";
    for (int n = 0; n < 3; ++n) {
        GameObject& b = world.Spawn(templ, {});
        world.Frame(0.02);
        world.Recycle(b);
    }
    EXPECT_THAT(log, ElementsAre("Bullet.Awake", "Bullet.OnEnable", "Bullet.Start", "Bullet.OnDisable",
                                 "Bullet.Awake", "Bullet.OnEnable", "Bullet.Start", "Bullet.OnDisable",
                                 "Bullet.Awake", "Bullet.OnEnable", "Bullet.Start", "Bullet.OnDisable"));
    EXPECT_EQ(world.PooledCount(), 1u);
}

// Recycling takes an instance out of play at once: no lookups, no contacts, and no more steps in the
// very frame it was recycled in.
TEST(Pool, RecycledInstanceLeavesPlayAtOnce) {
    World world;
    CallLog log;
    GameObject& templ = world.CreateTemplate("Bullet");
    templ.SetTag("Bullet");
    templ.AddComponent<CircleCollider2D>();
    templ.AddComponent<Recorder>(&log);
    GameObject& killer = world.CreateObject("Killer");  // created first: updates before the bullet
    auto& k = killer.AddComponent<Recorder>();
    GameObject& b = world.Spawn(templ, {});
    GameObject& sensor = world.CreateObject("Sensor");
    sensor.SetPosition({5, 0, 0});
    sensor.AddComponent<CircleCollider2D>();
    world.Frame(0.02);
    log.clear();

    k.onUpdate = [&](Recorder&) {
        world.Recycle(b);
        sensor.SetPosition({0, 0, 0});
    };
    k.onFixedUpdate = [&](Recorder&) {};
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("Bullet.FixedUpdate", "Bullet.OnDisable")) << "no Update after the recycle";
    EXPECT_EQ(world.Find("Bullet"), nullptr);
    EXPECT_EQ(world.FindWithTag("Bullet"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &k);
    k.onUpdate = nullptr;
    log.clear();
    support::RunFrames(world, 3, 0.02);
    EXPECT_THAT(log, ElementsAre()) << "no contact with the sensor now lying on it, no steps";
    EXPECT_EQ(world.Physics().ColliderCount(), 1u);
}

// Recycling twice (two hits in one frame) must not put one instance in the pool twice: two spawns
// would then hand out the same object as two bullets.
TEST(Pool, RecyclingTwiceKeepsOneEntry) {
    World world;
    GameObject& templ = world.CreateTemplate("Bullet");
    GameObject& b = world.Spawn(templ, {});
    world.Recycle(b);
    world.Recycle(b);
    EXPECT_EQ(world.PooledCount(), 1u);
    GameObject& first = world.Spawn(templ, {});
    GameObject& second = world.Spawn(templ, {});
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_TRUE(second.ActiveInHierarchy());
}

// A bullet asked to be destroyed and then recycled in the same frame is not destroyed under its next
// owner, and that owner can still destroy it.
TEST(Pool, DestroyThenRecycleLeavesTheNextSpawnAlone) {
    World world;
    GameObject& templ = world.CreateTemplate("Bullet");
    GameObject& b = world.Spawn(templ, {});
    world.Destroy(b);
    world.Recycle(b);
    GameObject& again = world.Spawn(templ, {});
    ASSERT_EQ(&again, &b);
    world.Frame(0.02);
    EXPECT_TRUE(again.Alive());
    EXPECT_TRUE(again.ActiveInHierarchy());
    world.Destroy(again);
    world.Frame(0.02);
    EXPECT_FALSE(again.Alive());

    // Likewise for a child of the instance.
    world.CreateObject("Spark", &templ);
    GameObject& withChild = world.Spawn(templ, {});
    world.Destroy(*withChild.FindChild("Spark"));
    world.Recycle(withChild);
    GameObject& back = world.Spawn(templ, {});
    ASSERT_EQ(&back, &withChild);
    GameObject* spark = back.FindChild("Spark");
    ASSERT_NE(spark, nullptr);
    world.Frame(0.02);
    EXPECT_TRUE(spark->Alive());
    world.Destroy(*spark);
    world.Frame(0.02);
    EXPECT_EQ(back.FindChild("Spark"), nullptr) << "the new incarnation's Destroy is honoured";
}

// An instance the game reshaped (a child added) cannot be reset in place: the pool hands out a
// fresh copy instead, still in template state.
TEST(Pool, ReshapedInstanceIsReplacedByAFreshCopy) {
    Fixture f;
    GameObject& i = f.world.Spawn(f.templ, {});
    f.world.CreateObject("Extra", &i);
    f.world.Recycle(i);
    GameObject& next = f.world.Spawn(f.templ, {1, 1, 0});
    ExpectTemplateState(f, next, {1, 1, 0});
    EXPECT_EQ(f.world.Find("Extra"), nullptr);
}

// A spawned child of another object is detached when recycled; Instantiate makes copies the pool
// does not keep.
TEST(Pool, RecycleDetachesAndInstantiateIsNotPooled) {
    Fixture f;
    GameObject& parent = f.world.CreateObject("Formation");
    GameObject& i = f.world.Spawn(f.templ, {});
    i.SetParent(&parent);
    f.world.Recycle(i);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(i.Parent(), nullptr);

    GameObject& copy = f.world.Instantiate(f.templ, {2, 0, 0});
    ExpectTemplateState(f, copy, {2, 0, 0});
    std::size_t pooled = f.world.PooledCount();
    f.world.Recycle(copy);  // not from the pool: destroyed
    EXPECT_FALSE(copy.Alive());
    EXPECT_EQ(f.world.PooledCount(), pooled);
}

// Any object can serve as the original; its pool ends with it.
TEST(Pool, PoolOfADestroyedOriginalIsEmptied) {
    World world;
    GameObject& original = world.CreateObject("Live");
    original.AddComponent<Gun>().damage = 4;
    GameObject& copy = world.Spawn(original, {});
    EXPECT_EQ(copy.GetComponent<Gun>()->damage, 4);
    GameObject& other = world.Spawn(original, {});
    world.Recycle(copy);
    EXPECT_EQ(world.PooledCount(), 1u);
    world.DestroyImmediate(original);
    EXPECT_EQ(world.PooledCount(), 0u);
    EXPECT_FALSE(copy.Alive());
    world.Recycle(other);  // in play when its original went: destroyed, not pooled
    EXPECT_FALSE(other.Alive());
    EXPECT_EQ(world.PooledCount(), 0u);
}

}  // namespace
