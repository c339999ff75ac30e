#pragma once
// A careful player made of code: it watches what a player sees (where enemies, enemy bullets,
// pickups and the ship are, frame after frame) and drags the ship through the same input path as a
// finger. It never touches the game's state: all it does is push pointer events.
//
// Each frame it guesses where every threat will be over the next moments (from its last positions:
// speed and, for diving chickens, the curve of the dive), tries a ring of places the finger can
// reach, and takes the one that stays clear of everything while keeping under the formation, low
// enough to see what comes, and close to falling items.

#include <cstdint>
#include <string>
#include <string_view>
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
        engine::Vector2 acceleration;
        float radius;
        int layer;
        /// How much further it goes (a bullet whose kind was seen ending), world units.
        float remaining;
        /// It turns after the ship (a homing bullet): it will head for wherever the ship goes.
        bool homing;
    };
    struct Track {
        engine::Vector2 position;
        engine::Vector2 velocity;
        /// Where it was first seen: a bullet's gun.
        engine::Vector2 origin;
        /// Its look, by which bullets of a kind are told apart.
        const std::string* look;
        /// A bullet seen turning: it homes on the ship.
        bool homing;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    /// The frames ahead a threat is followed: 1, 2, 3, then every other frame.
    static constexpr int kSamples = 23;
    /// A threat's course over the samples, the same for every place tried.
    struct Course {
        const Seen* threat;
        /// Samples before its flight is over.
        int samples;
        /// A place less than this far from the ship keeps clear of it throughout: not worth scoring.
        float reach;
        /// Where it stands at each sample (a homing bullet's depends on the ship's way: unused).
        engine::Vector2 at[kSamples];
        /// The room given for a body's turns at each sample.
        float spread[kSamples];
    };
    /// Where the finger can go soon: where it is now, then rings around it (kept inside the field).
    static constexpr int kPlaces = 161;
    struct Places {
        float x[kPlaces], y[kPlaces];
        /// Worth of the falling things above a place.
        float bonus[kPlaces];
        /// How far into a corner a place is.
        float cornered[kPlaces];
        /// A place's cost without its danger: the least it can come to.
        float floor[kPlaces];
    };
    engine::Vector2 Choose(const engine::Vector2& ship, float shipRadius, float attackX);
    /// Adds each falling thing's worth to the places under it.
    void ScorePickups();
    /// Follows every threat over the samples, and works out which places it can come near.
    void PlanCourses(const engine::Vector2& ship, float shipRadius);
    /// How bad it is to head for `target` from `ship`: near misses, and hits above all. Gives up,
    /// returning the danger so far, once `worse(danger)` holds: more danger can only add to it.
    template <class Worse>
    float Danger(const engine::Vector2& ship, const engine::Vector2& target, float shipRadius,
                 const Worse& worse) const;

    bool pressed_ = false;
    engine::Vector2 finger_{};
    std::vector<Seen> threats_;
    std::vector<Seen> pickups_;
    struct Ranked {
        float floor;
        std::uint32_t index;
    };
    Places places_{};
    std::vector<Ranked> order_;
    std::vector<Course> courses_;
    /// What was seen this frame and the last, by collider activation (sorted by it).
    struct Keyed {
        std::uint32_t key;
        Track track;
    };
    std::vector<Keyed> last_, now_;
    static const Track* Lookup(const std::vector<Keyed>& seen, std::uint32_t key);
    /// The longest flight seen ending in the open, by bullet look: a player soon learns how far a
    /// kind of bullet goes.
    std::unordered_map<std::string, float, Hash, std::equal_to<>> range_;
};
