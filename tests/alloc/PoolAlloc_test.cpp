// Steady-state play allocates nothing: a gun spawns bullets with colliders, bodies and timed
// sequences every frame; chickens recycle the bullets that hit them and the rest recycle themselves.

#include <gtest/gtest.h>

#include "alloc/CountingNew.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Routine;
using engine::World;

namespace {

// Flies up, blinks a child every few frames and recycles itself after a while.
struct Bullet : engine::Behaviour<Bullet> {
    engine::ObjectRef glow;
    int blinks = 0;
    void Start() override { StartRoutine(Life(0.4f)); }
    Routine Life(float seconds) {
        co_await engine::NextFrame();
        co_await engine::NextPhysicsStep();
        for (int i = 0; i < 3; ++i) {
            if (GameObject* g = glow.Get()) g->SetActive(!g->ActiveSelf());
            ++blinks;
            co_await engine::Seconds(seconds / 3);
        }
        co_await engine::EndOfFrame();
        Recycle(Object());
    }
};

// Recycles every bullet it meets.
struct Chicken : engine::Behaviour<Chicken> {
    int hits = 0;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (other.Object().CompareTag("Bullet")) {
            ++hits;
            Recycle(other.Object());
        }
    }
};

// Fires a spread of bullets every frame and finds the chickens by tag, as the game's turn flow does.
struct Gun : engine::Behaviour<Gun> {
    const GameObject* bullet = nullptr;
    int fired = 0;
    int seen = 0;
    void Update() override {
        for (int i = 0; i < 4; ++i) {
            GameObject& b = Spawn(*bullet, {float(i) - 1.5f, -4, 0});
            b.GetComponent<engine::Rigidbody2D>()->velocity = {0, 20};
            ++fired;
        }
        seen += GetWorld().CountWithTag("Enemy");
        if (Find("Chicken") == nullptr) ++seen;
    }
};

TEST(PoolAlloc, SteadyStateSpawningAllocatesNothing) {
    World world;
    world.Physics().gravity = 0;
    GameObject& templ = world.CreateTemplate("Bullet");
    templ.SetTag("Bullet");
    templ.SetLayer(8);
    GameObject& glow = world.CreateObject("Glow", &templ);
    templ.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
    templ.AddComponent<engine::Rigidbody2D>();
    templ.AddComponent<Bullet>().glow = glow;
    world.Physics().layers.Set(8, 8, false);

    std::vector<Chicken*> chickens;
    for (int i = 0; i < 4; ++i) {
        GameObject& c = world.CreateObject("Chicken");
        c.SetTag("Enemy");
        c.SetPosition({float(i) * 2 - 3, 2, 0});
        c.AddComponent<engine::BoxCollider2D>().size = {1.2f, 0.8f};
        chickens.push_back(&c.AddComponent<Chicken>());
    }
    auto& gun = world.CreateObject("Gun").AddComponent<Gun>();
    gun.bullet = &templ;

    for (int i = 0; i < 300; ++i) world.Frame(1.0 / 60);  // warm-up: pools and buffers reach their size
    const std::size_t objects = world.ObjectCount();
    const int firedBefore = gun.fired;
    int hitsBefore = 0;
    for (Chicken* c : chickens) hitsBefore += c->hits;

    const std::size_t before = alloc::Count();
    for (int i = 0; i < 600; ++i) world.Frame(1.0 / 60);
    const std::size_t allocations = alloc::Count() - before;

    int hits = 0;
    for (Chicken* c : chickens) hits += c->hits;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(gun.fired - firedBefore, 2400) << "the frames really spawned";
    EXPECT_GT(hits - hitsBefore, 600) << "and really hit";
    EXPECT_EQ(world.ObjectCount(), objects) << "instances are reused, not made";
    EXPECT_GT(world.PooledCount(), 0u);
}

// Types that appear in play only with a turn, so no earlier lookup holds an entry for them.
struct Spawner : engine::Behaviour<Spawner> {};
struct Formation : engine::Behaviour<Formation> {};

// Turns wait inactive and come one at a time, as a level's do: once their lookups are sized, switching
// from one to the next allocates nothing, even for names, tags and component types seen first there.
TEST(PoolAlloc, TurnsSizedAheadComeIntoPlayWithoutAllocating) {
    World world;
    std::vector<GameObject*> turns;
    const std::string tags[3] = {"FirstSpawnersLongTag", "SecondSpawnersLongTag", "ThirdSpawnersLongTag"};
    for (int t = 0; t < 3; ++t) {
        GameObject& turn = world.CreateObject("Turn" + std::to_string(t));
        turn.SetActive(false);
        for (int i = 0; i <= t * 4; ++i) {  // each turn bigger than the last
            GameObject& spawner = world.CreateObject("Spawner", &turn);
            spawner.SetTag(tags[t]);
            spawner.AddComponent<Spawner>();
        }
        world.CreateObject("Formation", &turn).AddComponent<Formation>();
        turns.push_back(&turn);
    }
    world.Frame(1.0 / 60);
    world.ReserveLookups({turns.begin(), turns.end()});

    const std::size_t before = alloc::Count();
    int seen = 0;
    for (int t = 0; t < 3; ++t) {
        turns[std::size_t(t)]->SetActive(true);
        world.Frame(1.0 / 60);
        seen += world.CountWithTag(tags[t]) == t * 4 + 1;
        seen += world.FindObjectOfType<Formation>() != nullptr;
        turns[std::size_t(t)]->SetActive(false);
        world.Frame(1.0 / 60);
    }
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(seen, 6) << "each turn was really in play";
    EXPECT_EQ(world.FindObjectOfType<Spawner>(), nullptr);
}

// The counter itself counts (so a zero above means something).
TEST(PoolAlloc, CounterSeesAllocations) {
    const std::size_t before = alloc::Count();
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < 3; ++i) lists.emplace_back(std::size_t(100 + i), i);
    EXPECT_EQ(lists.back().size(), 102u);
    EXPECT_GE(alloc::Count() - before, 4u);
}

}  // namespace
