#pragma once
// A UI rectangle: a plain (optionally rounded) panel in the visual's colour, or a named sprite look
// that the platform draws procedurally. A Button on the same object draws through its Image: the draw
// list carries the button's state (normal, pressed, disabled) and the platform picks the look for it.

#include <string>
#include <utility>

#include "engine/core/Vector.h"
#include "engine/render/Visual.h"

namespace engine {

/// A filled panel or a named sprite.
class Image : public Behaviour<Image, Visual> {
public:
    Image() = default;
    /// A plain panel of `size`.
    explicit Image(Vector2 size_) : size(size_) {}
    /// The sprite `sprite_` at `size_`.
    Image(std::string sprite_, Vector2 size_) : sprite(std::move(sprite_)), size(size_) {}

    /// Name of a procedural sprite look ("switch.on", "button.green"); empty draws a plain panel.
    std::string sprite;
    /// Width and height in world units, centred on the object (scaled with it).
    Vector2 size{1.0f, 1.0f};
    /// Corner radius of a plain panel in world units; 0 = square corners.
    float cornerRadius = 0.0f;
};

}  // namespace engine
