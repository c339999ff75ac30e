#pragma once
// The battle's scrolling space: one object far behind everything, carrying the "background.space"
// look and a MapMove that slides it down by one tile and jumps it back (the look repeats the tile
// above itself, so there is no seam).

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// Tunables of the background.
struct BackgroundSetup {
    /// Height of one tile of the look, world units (a little more than the view's 12.09).
    float tile = 12.5f;
    /// Scroll speed, world units per scaled second.
    float speed = 0.45f;
};

/// Adds the scrolling background to the scene being built.
engine::GameObject& AddBackground(engine::World& world, const BackgroundSetup& setup = {});
