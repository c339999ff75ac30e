// Class-wide instances: which copy wins, what survives a scene load, what a later copy does to
// itself, and the reset between worlds. Also the find-by-name-then-component lookup.

#include "engine/scene/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"

using engine::GameObject;
using engine::Lifetime;
using engine::World;

namespace {

// A manager every scene carries a copy of: the first one is kept.
struct Manager : engine::Behaviour<Manager> {
    static inline engine::Singleton<Manager> THIS{};
    int mode = 0;
    bool wasKept = false;
    void Awake() override {
        wasKept = THIS.KeepFirst(*this);
        mode = 0;  // every copy starts its own state afresh; the kept one's must not change
    }
};

// A player that lets the latest copy take over and lives for the run.
struct Sounds : engine::Behaviour<Sounds> {
    static inline engine::Singleton<Sounds> THIS{};
    void Awake() override { THIS.TakeOver(*this, Lifetime::Run); }
};

// A per-scene instance (the ship of the current battle).
struct Ship : engine::Behaviour<Ship> {
    static inline engine::Singleton<Ship> instance{};
    void Awake() override { instance.TakeOver(*this, Lifetime::Scene); }
};

// Two scenes that each carry one of everything.
struct TwoScenes {
    World world;
    TwoScenes() {
        for (const char* name : {"First", "Second"})
            world.Scenes().Register(name, [](World& w) {
                w.CreateObject("Manager").AddComponent<Manager>();
                w.CreateObject("Sounds").AddComponent<Sounds>();
                w.CreateObject("Ship").AddComponent<Ship>();
            });
        Load("First");
    }
    void Load(const char* scene) {
        world.Scenes().LoadScene(scene);
        world.Frame(0.02);
    }
    int Count(const char* name) const {
        int n = 0;
        for (GameObject* root : world.Roots()) n += root->Name() == name;
        return n;
    }
};

TEST(Singleton, KeepFirstSurvivesLoadsAndLaterCopiesDestroyThemselves) {
    TwoScenes run;
    Manager* first = Manager::THIS.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->wasKept);
    EXPECT_TRUE(first->Object().SurvivesSceneLoad());
    first->mode = 3;

    run.Load("Second");  // builds a second Manager, which removes itself at the end of the frame
    EXPECT_EQ(Manager::THIS.Get(), first);
    EXPECT_EQ(first->mode, 3) << "the copy's set-up must not reach the kept instance";
    run.world.Frame(0.02);
    EXPECT_EQ(run.Count("Manager"), 1);
    EXPECT_EQ(run.world.Find("Manager"), &first->Object());

    run.Load("First");
    EXPECT_EQ(Manager::THIS.Get(), first);
    run.world.Frame(0.02);
    EXPECT_EQ(run.Count("Manager"), 1);
}

TEST(Singleton, KeepFirstCopyIsDestroyedAtTheEndOfItsFrame) {
    World world;
    GameObject& kept = world.CreateObject("Manager");
    kept.AddComponent<Manager>();
    GameObject& copy = world.CreateObject("Manager");
    Manager& second = copy.AddComponent<Manager>();
    EXPECT_FALSE(second.wasKept);
    EXPECT_TRUE(copy.Alive()) << "destruction is deferred";
    EXPECT_FALSE(copy.SurvivesSceneLoad());
    world.Frame(0.02);
    EXPECT_FALSE(copy.Alive());
    EXPECT_EQ(&Manager::THIS->Object(), &kept);
}

TEST(Singleton, KeepFirstIsClaimedAgainOnceTheInstanceIsGone) {
    World world;
    GameObject& kept = world.CreateObject("Manager");
    kept.AddComponent<Manager>();
    world.DestroyImmediate(kept);
    EXPECT_FALSE(Manager::THIS);
    Manager& next = world.CreateObject("Manager").AddComponent<Manager>();
    EXPECT_TRUE(next.wasKept);
    EXPECT_EQ(Manager::THIS.Get(), &next);
}

TEST(Singleton, TakeOverRecordsTheLatestAndLeavesTheEarlierAlone) {
    TwoScenes run;
    Sounds* first = Sounds::THIS.Get();
    Ship* firstShip = Ship::instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstShip, nullptr);
    EXPECT_FALSE(firstShip->Object().SurvivesSceneLoad());

    run.Load("Second");
    run.world.Frame(0.02);
    ASSERT_NE(Sounds::THIS.Get(), nullptr);
    EXPECT_NE(Sounds::THIS.Get(), first) << "the later copy takes over";
    EXPECT_TRUE(first->Object().Alive()) << "and the earlier one plays on";
    EXPECT_EQ(run.Count("Sounds"), 2);
    // The scene's ship went with its scene; the new scene's ship is the instance.
    EXPECT_EQ(run.Count("Ship"), 1);
    EXPECT_EQ(Ship::instance.Get(), run.world.Find("Ship")->GetComponent<Ship>());
}

TEST(Singleton, SceneInstanceReadsEmptyOnceItsSceneIsGone) {
    World world;
    world.Scenes().Register("Battle", [](World& w) { w.CreateObject("Ship").AddComponent<Ship>(); });
    world.Scenes().Register("Menu", [](World& w) { w.CreateObject("Title"); });
    world.Scenes().LoadScene("Battle");
    world.Frame(0.02);
    ASSERT_TRUE(Ship::instance);
    world.Scenes().LoadScene("Menu");
    world.Frame(0.02);
    EXPECT_FALSE(Ship::instance);
    EXPECT_EQ(Ship::instance.Get(), nullptr);
}

TEST(Singleton, EveryWorldStartsWithoutInstances) {
    {
        TwoScenes run;
        ASSERT_TRUE(Manager::THIS && Sounds::THIS && Ship::instance);
    }
    World next;
    EXPECT_FALSE(Manager::THIS);
    EXPECT_FALSE(Sounds::THIS);
    EXPECT_FALSE(Ship::instance);
    // The first copy of the new run is kept, not destroyed as a second one.
    Manager& fresh = next.CreateObject("Manager").AddComponent<Manager>();
    EXPECT_TRUE(fresh.wasKept);
}

struct Health : engine::Behaviour<Health> {
    int points = 5;
};
struct BossHealth : Health {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BossHealth>(*this); }
};
struct Probe : engine::Behaviour<Probe> {};

TEST(FindComponent, SeesActiveObjectsOnly) {
    World world;
    Probe& probe = world.CreateObject("Probe").AddComponent<Probe>();
    GameObject& active = world.CreateObject("GameManager");
    Health& health = active.AddComponent<Health>();
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Health>();
    hidden.SetActive(false);
    world.CreateObject("Empty");
    GameObject& boss = world.CreateObject("Boss");
    boss.AddComponent<Probe>();
    BossHealth& bossHealth = boss.AddComponent<BossHealth>();

    struct Case {
        const char* name;
        Health* expected;
    };
    for (const Case& c : {Case{"GameManager", &health}, Case{"Hidden", nullptr}, Case{"Missing", nullptr},
                          Case{"Empty", nullptr}, Case{"Boss", &bossHealth}}) {
        EXPECT_EQ(probe.FindComponent<Health>(c.name), c.expected) << c.name;
        EXPECT_EQ(world.FindComponent<Health>(c.name), c.expected) << c.name;
    }

    // A disabled component is still found, as GetComponent finds it; its object going inactive hides it.
    health.SetEnabled(false);
    EXPECT_EQ(probe.FindComponent<Health>("GameManager"), &health);
    active.SetActive(false);
    EXPECT_EQ(probe.FindComponent<Health>("GameManager"), nullptr);
    hidden.SetActive(true);
    EXPECT_NE(probe.FindComponent<Health>("Hidden"), nullptr);
}

}  // namespace
