#pragma once
// Chickens of every kind ("chicken.red", "chicken.blue", ...) and the stone enemy ("stone").

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the formation's chickens (flapping, blinking) and the tumbling stone.
class EnemyPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
    SpriteLoop Sprites(std::string_view name) const override;
    bool InSprites(std::string_view name, const LookFrame& frame) const override;

    /// The body colour of a chicken kind (unknown kinds get a colour of their own from the name).
    static engine::Color ChickenColor(std::string_view kind);
    /// True when `kind` is one of the named colours (others get a colour of their own from the name).
    static bool NamedColour(std::string_view kind);

private:
    static void Chicken(ShapeBatch& pen, engine::Color body, const LookFrame& frame, std::uint32_t seed);
    static void Stone(ShapeBatch& pen, const LookFrame& frame, std::uint32_t seed);
};

}  // namespace art
