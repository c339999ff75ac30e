#pragma once
// A world object's appearance, by name. Looks are drawn by the platform from vector shapes; the
// engine only says which look, how big, and where in its animation cycle this instance is.

#include <string>
#include <string_view>

#include "engine/render/Visual.h"

namespace engine {

/// A named procedural look ("ship", "chicken.red", "bullet.enemy.small", "coin").
class Look : public Behaviour<Look, Visual> {
public:
    Look() = default;
    /// The look `name` at nominal diameter `size_`.
    explicit Look(std::string_view name, float size_ = 1.0f) : look(name), size(size_) {}

    /// Which look to draw.
    std::string look;
    /// Nominal diameter in world units (scaled with the object).
    float size = 1.0f;
    /// Seconds added to the clock when animating this instance, so a formation does not flap in unison.
    float phase = 0.0f;
    /// Mirrors the look left to right.
    bool flipX = false;
};

}  // namespace engine
