#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Physics2D::Add(Collider2D& c) {
    c.activationKey_ = nextKey_++;
    if (nextKey_ == 0) nextKey_ = 1;
    c.physicsSlot_ = std::int32_t(colliders_.size());
    colliders_.push_back(&c);
}

void Physics2D::Remove(Collider2D& c) {
    if (c.physicsSlot_ < 0) return;
    Collider2D* last = colliders_.back();
    colliders_[std::size_t(c.physicsSlot_)] = last;
    last->physicsSlot_ = c.physicsSlot_;
    colliders_.pop_back();
    c.physicsSlot_ = -1;
    c.activationKey_ = 0;  // pairs with the old key end; a comeback gets a new one
}

void Physics2D::Add(Rigidbody2D& b) {
    b.physicsSlot_ = std::int32_t(bodies_.size());
    bodies_.push_back(&b);
}

void Physics2D::Remove(Rigidbody2D& b) {
    if (b.physicsSlot_ < 0) return;
    Rigidbody2D* last = bodies_.back();
    bodies_[std::size_t(b.physicsSlot_)] = last;
    last->physicsSlot_ = b.physicsSlot_;
    bodies_.pop_back();
    b.physicsSlot_ = -1;
}

void Physics2D::Reserve(std::size_t colliders, std::size_t pairs) {
    if (pairs == 0) pairs = colliders * kPairsPerCollider;
    colliders_.reserve(colliders);
    bodies_.reserve(colliders);
    proxyOwners_.reserve(colliders);
    grid_.Reserve(colliders);
    history_.Reserve(colliders, pairs);
    overlaps_.reserve(pairs);
    begins_.reserve(pairs);
}

namespace {
// How a collider stands for a press: its depth (smaller is nearer the camera) and the draw order of
// what shows it (its own visual, or the first one below it).
struct PressRank {
    float depth;
    int order;
};
PressRank RankOf(const Collider2D& c) {
    const GameObject& o = c.Object();
    const Visual* v = o.GetComponentInChildren<Visual>();
    return {o.Position().z, v ? v->sortingOrder : 0};
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point) const {
    // A press belongs to what the finger sees first: the nearest collider, then the one drawn on top.
    // Taking the latest activated one instead let a coin or a bullet just spawned over the ship take
    // the drag. The list is reordered by removals, so "latest" (the last tie-break) is read from the
    // activation keys: the smallest distance back from the next key to be handed out.
    Collider2D* best = nullptr;
    PressRank bestRank{};
    std::uint32_t bestAge = 0;
    for (Collider2D* c : colliders_) {
        if (!c->OverlapPoint(point)) continue;
        const PressRank rank = RankOf(*c);
        const std::uint32_t age = nextKey_ - c->activationKey_;
        bool better = !best;
        if (!better && rank.depth != bestRank.depth)
            better = rank.depth < bestRank.depth;
        else if (!better && rank.order != bestRank.order)
            better = rank.order > bestRank.order;
        else if (!better)
            better = age < bestAge;
        if (better) {
            best = c;
            bestRank = rank;
            bestAge = age;
        }
    }
    return best;
}

void Physics2D::Step(float dt) {
    for (Rigidbody2D* b : bodies_) {
        b->velocity.y += gravity * b->gravityScale * dt;
        b->Object().Translate(Vector3(b->velocity.x * dt, b->velocity.y * dt, 0));
    }

    grid_.Clear();
    proxyOwners_.clear();
    for (Collider2D* c : colliders_) {
        ContactProxy proxy{};
        proxy.key = c->activationKey_;
        proxy.layer = std::uint8_t(c->Object().Layer());
        c->FillProxy(proxy);
        grid_.Add(proxy);
        proxyOwners_.push_back(c);
    }
    grid_.FindOverlaps(layers, overlaps_);
    history_.Step(grid_, overlaps_, begins_);

    // Dispatch after the search. Each side is checked just before its call: an earlier handler of this
    // step may have deactivated it (its key then no longer matches).
    for (const Overlap& o : begins_) {
        Collider2D* a = proxyOwners_[o.a];
        Collider2D* b = proxyOwners_[o.b];
        const std::uint32_t keyA = grid_.Proxy(o.a).key, keyB = grid_.Proxy(o.b).key;
        auto live = [&] { return a->activationKey_ == keyA && b->activationKey_ == keyB; };
        if (!live()) continue;
        ++contactsReported_;
        Dispatch(*a, keyA, *b);
        if (!live()) continue;
        Dispatch(*b, keyB, *a);
    }
}

void Physics2D::Dispatch(Collider2D& self, std::uint32_t key, Collider2D& other) {
    GameObject& object = self.Object();
    // Index loop with a live bound: a handler may destroy the object (its components leave the list)
    // or recycle it and have the pool hand it straight out again (a new key: not this contact's).
    for (std::size_t i = 0; i < object.Components().size() && self.activationKey_ == key; ++i) {
        Component& c = *object.Components()[i];
        if (c.IsActiveAndEnabled()) c.OnTriggerEnter2D(other);
    }
}

}  // namespace engine
