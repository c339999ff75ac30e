#pragma once
// A careful player made of code: it watches what a player sees (enemies, enemy bullets, pickups
// and the ship) and drags the ship through the same input path as a finger. It never touches the
// game's state: all it does is push pointer events.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class World;
}

/// Drives the primary pointer so the ship stays under the formation, dodges and picks things up.
class Autoplay {
public:
    /// The fastest a finger moves, in world units per real second.
    float fingerSpeed = 9.0f;

    /// Looks at the world and pushes this frame's pointer events (call before World::Frame).
    void Step(engine::World& world, double realDt);

private:
    struct Seen {
        engine::Vector2 position;
        engine::Vector2 velocity;
        float radius;
        int layer;
    };
    engine::Vector2 Choose(const engine::Vector2& ship, float shipRadius, float attackX) const;

    bool pressed_ = false;
    engine::Vector2 finger_{};
    std::vector<Seen> threats_;
    std::vector<Seen> pickups_;
    std::unordered_map<std::uint32_t, engine::Vector2> last_;  // position by collider activation
    std::unordered_map<std::uint32_t, engine::Vector2> now_;
};
