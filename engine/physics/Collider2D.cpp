/*
 * Colliders and bodies register with the world's physics while enabled. Colliders answer point
 * queries directly and fill a proxy, in world units, for the contact search.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Vector3 Collider2D::WorldCenter() const {
    return Object().TransformPoint(Vector3(offset.x, offset.y, 0));
}

void Collider2D::OnEnable() {
    GetWorld().Physics().Add(*this);
}
void Collider2D::OnDisable() {
    GetWorld().Physics().Remove(*this);
}

float CircleCollider2D::WorldRadius() const {
    Vector3 s = Object().LossyScale();
    // The absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-2, 1)
    // gives 1.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    Vector3 c = WorldCenter();
    float dx = p.x - c.x, dy = p.y - c.y, r = WorldRadius();
    // Comparing squares avoids a root. A point on the rim counts as inside, whereas the contact
    // test is strict.
    return dx * dx + dy * dy <= r * r;
}

void CircleCollider2D::FillProxy(ContactProxy& proxy) const {
    Vector3 c = WorldCenter();
    proxy.box = false;
    proxy.cx = c.x;
    proxy.cy = c.y;
    proxy.radius = WorldRadius();
    proxy.hx = proxy.hy = proxy.rotation = 0;
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    // In local space the object's rotation and scale are already undone, so offset and size are
    // compared unscaled.
    Vector3 local = Object().InverseTransformPoint(Vector3(p.x, p.y, 0));
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

void BoxCollider2D::FillProxy(ContactProxy& proxy) const {
    Vector3 c = WorldCenter();
    Vector3 s = Object().LossyScale();
    proxy.box = true;
    proxy.cx = c.x;
    proxy.cy = c.y;
    // The proxy wants half extents before rotation: width 2 at x scale -3 gives 3.
    proxy.hx = std::fabs(size.x * s.x) / 2;
    proxy.hy = std::fabs(size.y * s.y) / 2;
    proxy.rotation = Object().Rotation();
    proxy.radius = 0;
}

void Rigidbody2D::OnEnable() {
    GetWorld().Physics().Add(*this);
}
void Rigidbody2D::OnDisable() {
    GetWorld().Physics().Remove(*this);
}

}  // namespace engine
