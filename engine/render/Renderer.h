#pragma once
// The platform's drawing, called once per frame after the sequences (see World.h).

namespace engine {

class World;

/// Draws a world's visible objects and UI.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the current frame of `world`.
    virtual void Render(World& world) = 0;
};

}  // namespace engine
