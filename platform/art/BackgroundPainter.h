#pragma once
// The scrolling space behind the battle ("background.space", "bg.*"). The look's box is one tile;
// the tile repeats above itself, so an object that slides down by one tile and jumps back scrolls
// without a seam. Two star layers drift on their own for depth.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws deep space: nebulae, planets and twinkling stars.
class BackgroundPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
    /// The tile pair: base colour, clouds, planet and fixed stars.
    engine::Rect StillBounds(std::string_view name) const override;
    void PaintStill(ShapeBatch& pen, std::string_view name) override;

private:
    static void Nebulae(ShapeBatch& pen, float dy, std::uint32_t seed);
    static void Tile(ShapeBatch& pen, float dy, std::uint32_t seed, float time);
};

}  // namespace art
