#pragma once
// The contact benchmarks' common scenario: equal circles of radius 0.1 in a 6.8 x 12 world, each at a
// speed of 1 to 6 units a second in a random direction, bouncing off the walls, stepped at 1/60 s.
// Seeded with the engine's own generator, so every run and every machine sees the same circles.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace bench {

inline constexpr float kWorldHalfWidth = 3.4f;
inline constexpr float kWorldHalfHeight = 6.0f;
inline constexpr float kCircleRadius = 0.1f;
inline constexpr float kStepSeconds = 1.0f / 60.0f;

/// Circles in structure-of-arrays form; index k is circle k for the whole run.
struct MovingCircles {
    std::vector<float> x, y, vx, vy;

    MovingCircles(int count, std::uint64_t seed) {
        engine::Random random(seed);
        for (int k = 0; k < count; ++k) {
            x.push_back(random.Range(-kWorldHalfWidth, kWorldHalfWidth));
            y.push_back(random.Range(-kWorldHalfHeight, kWorldHalfHeight));
            const float speed = random.Range(1.0f, 6.0f);
            const float angle = random.Range(0.0f, 6.2831853f);
            vx.push_back(speed * std::cos(angle));
            vy.push_back(speed * std::sin(angle));
        }
    }

    std::size_t Count() const { return x.size(); }

    /// One step: move, and turn back any circle that has crossed a wall while heading outwards.
    void Move() {
        for (std::size_t k = 0; k < x.size(); ++k) {
            x[k] += vx[k] * kStepSeconds, y[k] += vy[k] * kStepSeconds;
            if ((x[k] < -kWorldHalfWidth && vx[k] < 0) || (x[k] > kWorldHalfWidth && vx[k] > 0))
                vx[k] = -vx[k];
            if ((y[k] < -kWorldHalfHeight && vy[k] < 0) || (y[k] > kWorldHalfHeight && vy[k] > 0))
                vy[k] = -vy[k];
        }
    }
};

}  // namespace bench
