#pragma once
// Box2D 2.4 as the contact step's outside reference: one dynamic body with a circle sensor per object,
// begin contacts counted by a contact listener. Each step places every body where the benchmark has
// moved it with SetTransform, as a game places bodies its own code moves. Box2D 2.4 does not search for
// contacts on that call: it moves the body's box in the broad phase and leaves the search to the next
// Step ("contacts are updated on the next call to b2World::Step", b2_body.h), so one search a step,
// at this step's positions. Setting velocities instead was slower here (the broad phase stretches
// every box by the predicted motion, about twice the pairs to keep) and reports each begin a step late
// (Step tests its contacts before it moves the bodies).
// Built only where the Box2D package is installed (VEXMOOR_HAVE_BOX2D); the game never links it.

#if VEXMOOR_HAVE_BOX2D

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

class Box2dSensors {
public:
    Box2dSensors() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
        world_->SetAllowSleeping(false);
        world_->SetContactListener(&listener_);
    }

    /// Adds a circle sensor; it touches the bodies whose category is in its mask and whose mask holds
    /// its category.
    void Add(float x, float y, float radius, std::uint16_t category = 1, std::uint16_t mask = 0xFFFF) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.position.Set(x, y);
        b2Body* b = world_->CreateBody(&body);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        b->CreateFixture(&fixture);
        bodies_.push_back(b);
    }

    /// Moves body k to (x[k], y[k]) and steps the world; returns the contacts that began in the step.
    std::uint64_t Step(const std::vector<float>& x, const std::vector<float>& y, float dt) {
        for (std::size_t k = 0; k < bodies_.size(); ++k) bodies_[k]->SetTransform(b2Vec2(x[k], y[k]), 0.0f);
        listener_.begins = 0;
        world_->Step(dt, 1, 1);
        return listener_.begins;
    }

private:
    struct Listener : b2ContactListener {
        std::uint64_t begins = 0;
        void BeginContact(b2Contact*) override { ++begins; }
    };

    Listener listener_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;
};

}  // namespace bench

#endif
