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
    /// The size in pixels of what it draws to, or false when it cannot tell. The world asks before
    /// each frame's layout, so a window resized since the last frame is laid out for its new size in
    /// the very frame that draws it.
    virtual bool DrawingSize(int& /*width*/, int& /*height*/) const { return false; }
};

}  // namespace engine
