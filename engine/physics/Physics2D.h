#pragma once
// Trigger contacts, found once per physics step.
//
// A contact is reported once, on the step in which two colliders start to overlap, to the
// components of both objects (OnTriggerEnter2D). All begin contacts of a step are found first and
// dispatched afterwards, in a fixed order, so a handler that recycles or moves an object never
// disturbs the search. A pair is forgotten when either side is deactivated: a pooled instance that
// comes back triggers again. A contact whose side was deactivated earlier in the same step (by
// another contact's handler) is not reported. Layers whose pair is off in the collision matrix never
// meet.

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/ContactGrid.h"
#include "engine/physics/ContactHistory.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The world's physics: bodies, colliders and the contact step.
class Physics2D {
public:
    /// World gravity on y, in units per second squared.
    float gravity = -9.81f;
    /// Which layers can touch.
    LayerMatrix layers;

    /// One physics step: moves bodies, finds the contacts that begin, dispatches them.
    void Step(float dt);
    /// Makes room for `colliders` active colliders (and as many bodies) and the contact pairs such a
    /// crowd makes (up to `pairs`, by default kPairsPerCollider each): after this, activating colliders
    /// up to that count and a step with at most that many allocate nothing. A step that meets more
    /// pairs grows its buffers once and keeps them.
    void Reserve(std::size_t colliders, std::size_t pairs = 0);
    /// Pairs made room for per collider when Reserve is not told: a crowd of bullets over a few
    /// targets meets far fewer, a tight swarm of equal circles about this many.
    static constexpr std::size_t kPairsPerCollider = 4;
    /// The active collider a press at the world point belongs to, or null: the nearest the camera
    /// (smallest world z), among equals the one drawn on top (highest sorting order of the visual on
    /// its object or below it), then the latest activated.
    Collider2D* OverlapPoint(Vector2 point) const;
    /// Active colliders.
    std::size_t ColliderCount() const { return colliders_.size(); }
    /// Every active collider (for observers such as the autoplay; order changes as colliders come and go).
    const std::vector<Collider2D*>& Colliders() const { return colliders_; }
    /// Contacts reported since the world started.
    std::uint64_t ContactsReported() const { return contactsReported_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    static void Dispatch(Collider2D& self, std::uint32_t key, Collider2D& other);

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::uint32_t nextKey_ = 1;
    ContactGrid grid_;
    std::vector<Collider2D*> proxyOwners_;
    ContactHistory history_;
    std::vector<Overlap> overlaps_, begins_;
    std::uint64_t contactsReported_ = 0;
};

}  // namespace engine
