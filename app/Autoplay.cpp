#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"

namespace {
using engine::Vector2;

float Radius(const engine::Collider2D& c) {
    if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) return circle->WorldRadius();
    if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        engine::Vector3 s = c.Object().LossyScale();
        return 0.5f * std::max(std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y));
    }
    return 0.3f;
}
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Where the ship likes to be: low enough to see what comes, high enough to catch drops.
constexpr float kHomeY = -3.6f;
constexpr float kMinX = -3.1f, kMaxX = 3.1f, kMinY = -5.3f, kMaxY = -0.8f;
constexpr float kLookAhead = 0.55f;  // seconds of threat motion considered
}  // namespace

void Autoplay::Step(engine::World& world, double realDt) {
    engine::GameObject* shipRoot = world.Find(Objects::PlayerIngame);
    engine::InputState& input = world.Input();
    engine::Camera& camera = world.Camera();
    if (!shipRoot) return;  // nothing to steer until the ship is back

    engine::GameObject* ship = world.FindWithTag(Tags::Player);
    Vector2 shipPos = ship ? Vector2(ship->Position()) : Vector2(shipRoot->Position());
    if (!pressed_) {
        // Press on the ship itself, so the drag takes hold of it.
        finger_ = shipPos;
        input.PushPointerDown(camera.WorldToScreenPoint(finger_));
        pressed_ = true;
        return;
    }

    // What is on screen, with velocities from the last frame's positions.
    float dt = float(std::max(1e-4, realDt * world.Time().TimeScale()));
    threats_.clear();
    pickups_.clear();
    now_.clear();
    float shipRadius = 0.3f;
    float attackX = shipPos.x, bestScore = std::numeric_limits<float>::max();
    for (engine::Collider2D* c : world.Physics().Colliders()) {
        int layer = c->Object().Layer();
        Vector2 p(c->WorldCenter());
        if (layer == Layers::Ship) {
            shipRadius = Radius(*c);
            continue;
        }
        if (layer != Layers::Enemies && layer != Layers::EnemyBullets && layer != Layers::Pickups) continue;
        now_[c->ActivationKey()] = p;
        Vector2 v{};
        if (auto it = last_.find(c->ActivationKey()); it != last_.end()) v = (p - it->second) * (1.0f / dt);
        if (Length(v) > 40.0f) v = {};  // a jump (a respawn), not a motion
        Seen s{p, v, Radius(*c), layer};
        if (layer == Layers::Pickups) {
            pickups_.push_back(s);
            continue;
        }
        if (layer == Layers::Enemies && p.y > kMaxY) {
            // Aim under the nearest enemy in x, preferring low ones: they die sooner and shoot closer.
            float score = std::fabs(p.x - shipPos.x) + 0.15f * (p.y - shipPos.y);
            if (score < bestScore) bestScore = score, attackX = p.x;
        }
        if (Length(p - shipPos) < 4.5f) threats_.push_back(s);
    }
    std::swap(last_, now_);

    Vector2 target = Choose(shipPos, shipRadius, attackX);
    Vector2 step = target - finger_;
    float maxStep = fingerSpeed * float(realDt);
    float len = Length(step);
    finger_ = len <= maxStep ? target : finger_ + step * (maxStep / len);
    input.PushPointerMove(camera.WorldToScreenPoint(finger_));
}

Vector2 Autoplay::Choose(const Vector2& ship, float shipRadius, float attackX) const {
    const float reach = fingerSpeed * 0.3f;
    Vector2 best = ship;
    float bestCost = std::numeric_limits<float>::max();
    for (float y = kMinY; y <= kMaxY + 1e-3f; y += 0.25f) {
        for (float x = kMinX; x <= kMaxX + 1e-3f; x += 0.2f) {
            Vector2 c(x, y);
            float travel = Length(c - ship);
            if (travel > reach) continue;
            float moveTime = travel / fingerSpeed;
            float danger = 0;
            for (const Seen& t : threats_) {
                for (float s = 0; s <= kLookAhead; s += 0.05f) {
                    float k = moveTime > 0 ? std::min(1.0f, s / moveTime) : 1.0f;
                    Vector2 me = ship + (c - ship) * k;
                    Vector2 it = t.position + t.velocity * s;
                    float gap = Length(me - it) - t.radius - shipRadius;
                    if (gap < 0.45f) {
                        float w = 1.0f - s / (kLookAhead + 0.1f);  // sooner is worse
                        float m = 0.45f - gap;
                        danger += w * m * m * (gap < 0.05f ? 40.0f : 1.0f);
                    }
                }
            }
            float bonus = 0;
            for (const Seen& p : pickups_) {
                float d = Length(c - p.position);
                if (d < 1.2f) bonus += 1.2f - d;
            }
            float cost = 400.0f * danger + 0.6f * std::fabs(x - attackX) + 0.25f * std::fabs(y - kHomeY) +
                         0.08f * travel - 0.5f * bonus;
            if (cost < bestCost) bestCost = cost, best = c;
        }
    }
    return best;
}
