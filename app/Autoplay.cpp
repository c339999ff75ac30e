#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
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
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Where the ship likes to be: low enough to see what comes, high enough to catch drops.
constexpr float kHomeY = -3.8f;
constexpr float kMinX = -3.1f, kMaxX = 3.1f, kMinY = -5.3f, kMaxY = -1.6f;
// Seconds of threat motion considered, in steps.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLookAheadFrames = 42;
constexpr float kLookAhead = kFrame * float(kLookAheadFrames);
// Clearance below which a pass counts as close, world units.
constexpr float kMargin = 0.4f;
// Threats farther than this are left out of the search.
constexpr float kWatch = 5.0f;
// A guessed curve is trusted this far: enemies change course (path corners, the end of a dive).
constexpr float kMaxAcceleration = 40.0f;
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

    // What is on screen, with speeds (and curves) from the last frames' positions.
    const float dt = float(std::max(1e-4, realDt * world.Time().TimeScale()));
    threats_.clear();
    pickups_.clear();
    now_.clear();
    float shipRadius = 0.3f;
    float attackX = shipPos.x, bestScore = std::numeric_limits<float>::max();
    for (engine::Collider2D* c : world.Physics().Colliders()) {
        const int layer = c->Object().Layer();
        const Vector2 p(c->WorldCenter());
        if (layer == Layers::Ship) {
            shipRadius = Radius(*c);
            continue;
        }
        if (layer != Layers::Enemies && layer != Layers::EnemyBullets && layer != Layers::Pickups) continue;
        Vector2 v{}, a{};
        Vector2 origin = p;
        const std::string* look = nullptr;
        bool homing = false;
        if (auto it = last_.find(c->ActivationKey()); it != last_.end()) {
            v = (p - it->second.position) * (1.0f / dt);
            if (Length(v) > 40.0f) v = {};  // a jump (a respawn), not a motion
            a = (v - it->second.velocity) * (1.0f / dt);
            if (Length(a) > kMaxAcceleration || Length(it->second.velocity) == 0.0f) a = {};
            origin = it->second.origin;
            look = it->second.look;
            // Straight bullets keep their heading; one that turns is after the ship.
            homing = it->second.homing || (layer == Layers::EnemyBullets && Length(a) > 1.0f);
        } else if (layer == Layers::EnemyBullets) {
            if (const auto* l = c->Object().GetComponentInChildren<engine::Look>()) look = &l->look;
        }
        now_[c->ActivationKey()] = {p, v, origin, look, homing};
        float remaining = std::numeric_limits<float>::max();
        if (look)
            if (auto r = range_.find(std::string_view(*look)); r != range_.end())
                remaining = std::max(0.0f, r->second - Length(p - origin));
        Seen s{p, v, layer == Layers::EnemyBullets ? Vector2{} : a, Radius(*c), layer, remaining, homing};
        if (layer == Layers::Pickups) {
            pickups_.push_back(s);
            continue;
        }
        if (layer == Layers::Enemies && p.y > kMaxY) {
            // Aim under the nearest enemy in x, preferring low ones: they die sooner and shoot closer.
            const float score = std::fabs(p.x - shipPos.x) + 0.15f * (p.y - shipPos.y);
            if (score < bestScore) bestScore = score, attackX = p.x;
        }
        if (Length(p - shipPos) < kWatch) threats_.push_back(s);
    }
    // Bullets that ended in the open (not at the screen's edges, not on the ship) show how far
    // their kind flies.
    for (const auto& [key, seen] : last_) {
        if (!seen.look || now_.contains(key)) continue;
        const Vector2 p = seen.position;
        const bool open = std::fabs(p.x) < 3.2f && p.y > -5.3f && p.y < 5.8f && Length(p - shipPos) > 1.2f;
        if (!open) continue;
        const float flown = Length(p - seen.origin) + Length(seen.velocity) * dt;
        float& range = range_[*seen.look];
        range = std::max(range, flown);
    }
    std::swap(last_, now_);

    const Vector2 target = Choose(shipPos, shipRadius, attackX);
    const Vector2 step = target - finger_;
    const float maxStep = fingerSpeed * float(realDt);
    const float len = Length(step);
    finger_ = len <= maxStep ? target : finger_ + step * (maxStep / len);
    input.PushPointerMove(camera.WorldToScreenPoint(finger_));
}

namespace {
// The sample times, as the scoring has always stepped them: frame k ahead, k = 1, 2, 3, 4, 6, ..., 42.
struct Sample {
    float s, then, soon, weight;
};
const std::array<Sample, 23>& Samples() {
    static const std::array<Sample, 23> table = [] {
        std::array<Sample, 23> t{};
        int i = 0;
        for (int k = 1; k <= kLookAheadFrames; k += k < 4 ? 1 : 2, ++i) {
            const float s = float(k) * kFrame, then = s - kFrame;
            // Sooner is worse; the later samples stand for two frames.
            t[std::size_t(i)] = {s, then, 1.0f - 0.6f * s / kLookAhead, k < 4 ? 1.0f : 2.0f};
        }
        return t;
    }();
    return table;
}
// Rounding room for the bounds that leave a threat out: far above a float's error at these sizes.
constexpr float kSlack = 1e-3f;
}  // namespace

void Autoplay::PlanCourses(const Vector2& ship, float shipRadius) {
    const auto& samples = Samples();
    static_assert(kSamples == 23);
    courses_.resize(threats_.size());
    for (std::size_t n = 0; n < threats_.size(); ++n) {
        const Seen& t = threats_[n];
        Course& c = courses_[n];
        c.threat = &t;
        // Bullets fly straight; bodies may turn, so they are given more room the further ahead.
        const float spread = t.layer == Layers::EnemyBullets ? 0.05f : 0.3f;
        const float speed = Length(t.velocity);
        c.samples = kSamples;
        c.reach = std::numeric_limits<float>::infinity();
        for (int j = 0; j < kSamples; ++j) {
            const float then = samples[std::size_t(j)].then;
            if (speed * then > t.remaining + 0.15f) {  // its flight is over by then
                c.samples = j;
                break;
            }
            c.spread[j] = spread * then;
            c.at[j] = t.position + t.velocity * then + t.acceleration * (0.5f * then * then);
            // A homing bullet runs after the ship, never more than its speed allows from where it is.
            const float distance =
                t.homing ? Length(ship - t.position) - speed * then : Length(ship - c.at[j]);
            // The finger must have come this far for the ship to pass within the margin.
            const float need = distance - t.radius - shipRadius - c.spread[j] - kMargin - kSlack;
            if (need <= fingerSpeed * samples[std::size_t(j)].s)
                c.reach = std::min(c.reach, std::max(need, 0.0f));
        }
    }
}

template <class Worse>
float Autoplay::Danger(const Vector2& ship, const Vector2& target, float shipRadius,
                       const Worse& worse) const {
    const auto& samples = Samples();
    const Vector2 way = target - ship;
    const float travel = Length(way);
    // Where the ship is at each sample on its way: the finger moves at its speed, the ship with it.
    Vector2 path[kSamples];
    bool pathKnown = false;
    float danger = 0;
    for (const Course& c : courses_) {
        if (travel < c.reach) continue;  // stays clear of this one all the way
        if (!pathKnown) {
            for (int j = 0; j < kSamples; ++j) {
                const float moved = std::min(travel, fingerSpeed * samples[std::size_t(j)].s);
                path[j] = travel > 0 ? ship + way * (moved / travel) : ship;
            }
            pathKnown = true;
        }
        const Seen& t = *c.threat;
        const float speed = Length(t.velocity);
        Vector2 chaser = t.position;  // a homing bullet, step by step after the ship
        float chased = 0;
        // Frame k from now: the finger has moved k steps and the ship with it, while contacts are
        // found before the threats move in that frame, so they stand where they were a frame before.
        for (int j = 0; j < c.samples; ++j) {
            const Sample& at = samples[std::size_t(j)];
            const Vector2 me = path[j];
            if (t.homing) {
                const Vector2 to = me - chaser;
                const float d = Length(to), reach = speed * (at.then - chased);
                chaser = d <= reach ? me : chaser + to * (reach / d);
                chased = at.then;
            }
            const Vector2 it = t.homing ? chaser : c.at[j];
            const float clear = Length(me - it) - t.radius - shipRadius - c.spread[j];
            if (clear >= kMargin) continue;
            if (clear < 0.0f) {
                danger += 1000.0f * at.soon;  // a hit: worse than any number of close passes
                break;
            }
            const float m = kMargin - clear;
            danger += at.soon * m * m * at.weight;
        }
        if (worse(danger)) break;
    }
    return danger;
}

Vector2 Autoplay::Choose(const Vector2& ship, float shipRadius, float attackX) {
    // Places the finger can reach soon: where it is, and rings around it.
    static constexpr float kRadii[] = {0.12f, 0.25f, 0.4f, 0.6f, 0.9f, 1.3f, 1.8f, 2.4f};
    constexpr int kDirections = 20;
    struct Offset {
        float x, y;
    };
    static const std::vector<Offset> ring = [] {
        std::vector<Offset> out;
        for (float r : kRadii)
            for (int k = 0; k < kDirections; ++k) {
                const float a = 6.2831853f * (float(k) + (r > 0.5f ? 0.5f : 0.0f)) / float(kDirections);
                out.push_back({r * std::cos(a), r * std::sin(a)});
            }
        return out;
    }();
    candidates_.clear();
    candidates_.push_back(ship);
    for (const Offset& o : ring)
        candidates_.push_back(
            {std::clamp(ship.x + o.x, kMinX, kMaxX), std::clamp(ship.y + o.y, kMinY, kMaxY)});
    PlanCourses(ship, shipRadius);

    // Everything of a place's cost but its danger, which can only add to it: the places are scored
    // cheapest first, and once that alone is no better than the best so far, no later place can win.
    const auto cost = [&](std::size_t i, float danger) {
        const Vector2& c = candidates_[i];
        return 300.0f * danger + 0.6f * std::fabs(c.x - attackX) + 0.25f * std::fabs(c.y - kHomeY) +
               0.08f * Length(c - ship) - 0.8f * bonus_[i] + 1.5f * cornered_[i];
    };
    bonus_.assign(candidates_.size(), 0.0f);
    cornered_.assign(candidates_.size(), 0.0f);
    order_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Vector2& c = candidates_[i];
        // Falling things are worth being under: the closer they have come down, the more.
        float bonus = 0;
        for (const Seen& p : pickups_) {
            const float dx = std::fabs(c.x - p.position.x), dy = p.position.y - c.y;
            if (dy > -0.6f && dy < 6.0f && dx < 1.5f)
                bonus += (1.5f - dx) * (1.0f - std::max(0.0f, dy) / 7.0f);
        }
        bonus_[i] = bonus;
        // Corners leave no way out.
        cornered_[i] = std::max(0.0f, std::fabs(c.x) - 2.6f) + std::max(0.0f, c.y + 2.4f);
        order_.push_back({cost(i, 0.0f), std::uint32_t(i)});
    }
    // A heap, cheapest on top: most frames only the first few are taken off it.
    const auto later = [](const Ranked& a, const Ranked& b) {
        return a.floor > b.floor || (a.floor == b.floor && a.index > b.index);
    };
    std::make_heap(order_.begin(), order_.end(), later);

    // The cheapest place wins; of equal ones, the first in the ring's order.
    std::size_t best = 0;
    float bestCost = std::numeric_limits<float>::max();
    const auto beats = [&](float total, std::size_t i) {
        return total < bestCost || (total == bestCost && i < best);
    };
    for (auto end = order_.end(); end != order_.begin(); --end) {
        std::pop_heap(order_.begin(), end, later);
        const Ranked& r = *(end - 1);
        if (!beats(r.floor, r.index)) break;
        const std::size_t i = r.index;
        const float danger =
            Danger(ship, candidates_[i], shipRadius, [&](float d) { return !beats(cost(i, d), i); });
        const float total = cost(i, danger);
        if (beats(total, i)) bestCost = total, best = i;
    }
    return candidates_[best];
}
