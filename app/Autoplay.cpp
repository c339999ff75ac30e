#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Math.h"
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
        if (layer == Layers::Ship) {
            shipRadius = Radius(*c);
            continue;
        }
        // The ship's own bullets are most of what flies, and of no concern.
        if (layer != Layers::Enemies && layer != Layers::EnemyBullets && layer != Layers::Pickups) continue;
        const Vector2 p(c->WorldCenter());
        Vector2 v{}, a{};
        Vector2 origin = p;
        const std::string* look = nullptr;
        bool homing = false;
        if (const Track* seen = Lookup(last_, c->ActivationKey())) {
            v = (p - seen->position) * (1.0f / dt);
            if (Length(v) > 40.0f) v = {};  // a jump (a respawn), not a motion
            a = (v - seen->velocity) * (1.0f / dt);
            if (Length(a) > kMaxAcceleration || Length(seen->velocity) == 0.0f) a = {};
            origin = seen->origin;
            look = seen->look;
            // Straight bullets keep their heading; one that turns is after the ship.
            homing = seen->homing || (layer == Layers::EnemyBullets && Length(a) > 1.0f);
        } else if (layer == Layers::EnemyBullets) {
            if (const auto* l = c->Object().GetComponentInChildren<engine::Look>()) look = &l->look;
        }
        now_.push_back({c->ActivationKey(), {p, v, origin, look, homing}});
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
    std::sort(now_.begin(), now_.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    // Bullets that ended in the open (not at the screen's edges, not on the ship) show how far
    // their kind flies.
    for (const Keyed& k : last_) {
        const Track& seen = k.track;
        if (!seen.look || Lookup(now_, k.key)) continue;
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

const Autoplay::Track* Autoplay::Lookup(const std::vector<Keyed>& seen, std::uint32_t key) {
    const auto it = std::lower_bound(seen.begin(), seen.end(), key,
                                     [](const Keyed& k, std::uint32_t wanted) { return k.key < wanted; });
    return it != seen.end() && it->key == key ? &it->track : nullptr;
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

namespace {
// The rings around the finger: radii, and directions on each (the outer rings turned half a step).
constexpr float kRadii[] = {0.12f, 0.25f, 0.4f, 0.6f, 0.9f, 1.3f, 1.8f, 2.4f};
constexpr int kDirections = 20;
constexpr int kRing = int(std::size(kRadii)) * kDirections;
struct Ring {
    float x[kRing], y[kRing];
};
const Ring& TheRing() {
    static const Ring ring = [] {
        Ring out{};
        int n = 0;
        for (float r : kRadii)
            for (int k = 0; k < kDirections; ++k, ++n) {
                const float a = 6.2831853f * (float(k) + (r > 0.5f ? 0.5f : 0.0f)) / float(kDirections);
                out.x[n] = r * engine::math::Cos(a);
                out.y[n] = r * engine::math::Sin(a);
            }
        return out;
    }();
    return ring;
}
}  // namespace

void Autoplay::ScorePickups() {
    Places& at = places_;
    std::fill(std::begin(at.bonus), std::end(at.bonus), 0.0f);
    // Falling things are worth being under: the closer they have come down, the more. Each place sums
    // them in the order they were seen, as it always has; adding nothing changes no sum, so a thing
    // out of reach of a whole block of places is left out there.
    const auto add = [&](int i, float px, float py) {
        const float dx = std::fabs(at.x[i] - px), dy = py - at.y[i];
        const float worth = (1.5f - dx) * (1.0f - (dy > 0.0f ? dy : 0.0f) / 7.0f);
        const bool under = (dy > -0.6f) & (dy < 6.0f) & (dx < 1.5f);
        at.bonus[i] += under ? worth : 0.0f;  // without branches: the four of a block at once
    };
    // Nothing falling (most frames): no boxes to work out either.
    if (pickups_.empty()) return;
    // The rings' places in blocks of four neighbours, after the one where the finger is.
    constexpr int kBlock = 4, kBlocks = (kPlaces - 1) / kBlock;
    static_assert(1 + kBlocks * kBlock == kPlaces);
    // Each block's box, side by side, so that a falling thing is tried against all of them at once.
    float left[kBlocks], right[kBlocks], low[kBlocks], high[kBlocks];
    for (int b = 0; b < kBlocks; ++b) {
        const int i = 1 + b * kBlock;
        const auto [l, r] = std::minmax_element(at.x + i, at.x + i + kBlock);
        const auto [d, u] = std::minmax_element(at.y + i, at.y + i + kBlock);
        left[b] = *l - 1.5f - kSlack, right[b] = *r + 1.5f + kSlack;
        low[b] = *d - 0.6f - kSlack, high[b] = *u + 6.0f + kSlack;
    }
    for (const Seen& p : pickups_) {
        const float px = p.position.x, py = p.position.y;
        add(0, px, py);
        // Without branches (the compiler does four blocks at a time); a thing at no number (NaN)
        // is in no box, as it adds nothing anywhere.
        bool near[kBlocks];
        for (int b = 0; b < kBlocks; ++b)
            near[b] = (px > left[b]) & (px < right[b]) & (py > low[b]) & (py < high[b]);
        for (int b = 0; b < kBlocks; ++b) {
            if (!near[b]) continue;
            for (int i = 1 + b * kBlock; i < 1 + (b + 1) * kBlock; ++i) add(i, px, py);
        }
    }
}

Vector2 Autoplay::Choose(const Vector2& ship, float shipRadius, float attackX) {
    // Places the finger can reach soon: where it is, and rings around it.
    const Ring& ring = TheRing();
    Places& at = places_;
    at.x[0] = ship.x;
    at.y[0] = ship.y;
    for (int k = 0; k < kRing; ++k) {
        at.x[k + 1] = std::clamp(ship.x + ring.x[k], kMinX, kMaxX);
        at.y[k + 1] = std::clamp(ship.y + ring.y[k], kMinY, kMaxY);
    }
    PlanCourses(ship, shipRadius);
    ScorePickups();

    // Everything of a place's cost but its danger, which can only add to it: the places are scored
    // cheapest first, and once that alone is no better than the best so far, no later place can win.
    const auto cost = [&](int i, float danger) {
        const Vector2 c{at.x[i], at.y[i]};
        return 300.0f * danger + 0.6f * std::fabs(c.x - attackX) + 0.25f * std::fabs(c.y - kHomeY) +
               0.08f * Length(c - ship) - 0.8f * at.bonus[i] + 1.5f * at.cornered[i];
    };
    for (int i = 0; i < kPlaces; ++i) {
        // Corners leave no way out.
        at.cornered[i] = std::max(0.0f, std::fabs(at.x[i]) - 2.6f) + std::max(0.0f, at.y[i] + 2.4f);
        at.floor[i] = cost(i, 0.0f);
    }

    // The cheapest place wins; of equal ones, the first in the ring's order.
    int best = 0;
    float bestCost = std::numeric_limits<float>::max();
    const auto beats = [&](float total, int i) {
        return total < bestCost || (total == bestCost && i < best);
    };
    const auto score = [&](int i) {
        const float danger =
            Danger(ship, {at.x[i], at.y[i]}, shipRadius, [&](float d) { return !beats(cost(i, d), i); });
        const float total = cost(i, danger);
        if (beats(total, i)) bestCost = total, best = i;
    };
    // Most frames the cheapest floor is safe and nothing else can beat it. The least floor is found
    // four lanes at a time, then the first place that has it.
    float least[4] = {at.floor[0], at.floor[1], at.floor[2], at.floor[3]};
    for (int i = 4; i + 4 <= kPlaces; i += 4)
        for (int lane = 0; lane < 4; ++lane) least[lane] = std::min(least[lane], at.floor[i + lane]);
    float lowest = std::min(std::min(least[0], least[1]), std::min(least[2], least[3]));
    for (int i = kPlaces / 4 * 4; i < kPlaces; ++i) lowest = std::min(lowest, at.floor[i]);
    int first = 0;
    while (at.floor[first] != lowest) ++first;
    score(first);
    // The others that can still win, cheapest first off a heap: once the first is safe, few are left.
    order_.clear();
    for (int i = 0; i < kPlaces; ++i)
        if (i != first && beats(at.floor[i], i)) order_.push_back({at.floor[i], std::uint32_t(i)});
    const auto later = [](const Ranked& a, const Ranked& b) {
        return a.floor > b.floor || (a.floor == b.floor && a.index > b.index);
    };
    std::make_heap(order_.begin(), order_.end(), later);
    for (auto end = order_.end(); end != order_.begin(); --end) {
        std::pop_heap(order_.begin(), end, later);
        const Ranked& r = *(end - 1);
        if (!beats(r.floor, int(r.index))) break;
        score(int(r.index));
    }
    return {at.x[best], at.y[best]};
}
