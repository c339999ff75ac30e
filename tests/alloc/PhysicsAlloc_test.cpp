// A physics step allocates nothing once the world has made room for its colliders: a crowd of moving
// circles, some coming and going, meets and parts for many steps on the buffers Reserve made.

#include <gtest/gtest.h>

#include <vector>

#include "alloc/CountingNew.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

namespace {

constexpr int kCircles = 3000;
constexpr float kHalfWidth = 3.4f, kHalfHeight = 6.0f;
constexpr float kStep = 1.0f / 60.0f;

// Circles flying about a portrait screen and bouncing off its edges; every step a few of them leave
// play and come back (fresh keys, and the collider list no longer in key order).
struct Swarm {
    engine::World world;
    std::vector<engine::Rigidbody2D*> bodies;
    std::vector<engine::CircleCollider2D*> colliders;
    engine::Random random{11};

    explicit Swarm(int circles) {
        world.Physics().gravity = 0;
        for (int k = 0; k < circles; ++k) {
            engine::GameObject& o = world.CreateObject("Circle");
            o.SetPosition(
                {random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight), 0});
            // A few large ones, so that the grid's wide-proxy paths run too.
            auto& collider = o.AddComponent<engine::CircleCollider2D>();
            collider.radius = k % 100 == 0 ? 0.6f : 0.05f;
            colliders.push_back(&collider);
            auto& body = o.AddComponent<engine::Rigidbody2D>();
            body.velocity = {random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f)};
            bodies.push_back(&body);
        }
    }

    void Step(int step) {
        for (engine::Rigidbody2D* b : bodies) {
            const engine::Vector3 p = b->Object().Position();
            if ((p.x < -kHalfWidth && b->velocity.x < 0) || (p.x > kHalfWidth && b->velocity.x > 0))
                b->velocity.x = -b->velocity.x;
            if ((p.y < -kHalfHeight && b->velocity.y < 0) || (p.y > kHalfHeight && b->velocity.y > 0))
                b->velocity.y = -b->velocity.y;
        }
        for (int k = step % 7; k < int(colliders.size()); k += 97) {
            engine::CircleCollider2D& c = *colliders[std::size_t(k)];
            c.SetEnabled(!c.Enabled());
        }
        world.Physics().Step(kStep);
    }
};

TEST(PhysicsAlloc, AStepAllocatesNothingAfterReserve) {
    struct Case {
        const char* name;
        int circles;
        bool reserve;
        bool allocates;
    };
    const Case cases[] = {
        {"after Reserve", kCircles, true, false},
        {"without Reserve (so the check can fail)", kCircles, false, true},
        {"an empty world, without Reserve", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swarm swarm(c.circles);
        if (c.reserve) swarm.world.Physics().Reserve(std::size_t(c.circles));
        const std::uint64_t contacts = swarm.world.Physics().ContactsReported();
        const std::size_t before = alloc::Count();
        for (int step = 0; step < 300; ++step) swarm.Step(step);
        const std::size_t allocations = alloc::Count() - before;
        if (c.circles > 0) {
            EXPECT_GT(swarm.world.Physics().ContactsReported() - contacts, 3000u)
                << "the circles really meet";
        }
        if (c.allocates) {
            EXPECT_GT(allocations, 0u);
        } else {
            EXPECT_EQ(allocations, 0u);
        }
    }
}

}  // namespace
