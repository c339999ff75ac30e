#pragma once
// Trigger colliders. Every collider is a trigger: contacts are reported, nothing is pushed apart.

#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

struct ContactProxy;

/// The base of circle and box colliders; follows its object's world position, rotation and scale.
class Collider2D : public Component {
public:
    /// Offset of the shape's centre in the object's local space.
    Vector2 offset{};
    /// Kept for parity with authored scenes; every collider reports trigger contacts.
    bool isTrigger = true;

    /// The shape's centre in world units.
    Vector3 WorldCenter() const;
    /// True when the world point lies inside the shape.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    /// This step's shape for the contact search.
    virtual void FillProxy(ContactProxy& proxy) const = 0;
    /// Identity of the current activation: a fresh value each time the collider becomes active.
    std::uint32_t ActivationKey() const { return activationKey_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    std::uint32_t activationKey_ = 0;
    std::int32_t physicsSlot_ = -1;
};

/// A circle of `radius` (scaled by the larger of the object's x and y scale).
class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    /// The radius in world units.
    float WorldRadius() const;
    bool OverlapPoint(Vector2 point) const override;
    void FillProxy(ContactProxy& proxy) const override;
};

/// A box of `size` (scaled by the object's scale, rotated with it).
class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 point) const override;
    void FillProxy(ContactProxy& proxy) const override;
};

/// Moves its object by a velocity each physics step, with gravity scaled by `gravityScale`.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    /// World units per second.
    Vector2 velocity{};
    /// Multiplies the world's gravity (-9.81 units/s² on y); 0 floats.
    float gravityScale = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    std::int32_t physicsSlot_ = -1;
};

}  // namespace engine
