#pragma once
// Short-lived effects ("fx.explosion", "fx.pickup", "fx.hit", "fx.feathers", "fx.boss", ...), drawn
// from the instance's age: each plays once from the moment it appears, then draws nothing.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws explosions, sparkles and other particle bursts.
class EffectPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
    SpriteLoop Sprites(std::string_view name) const override;

    /// How long the effect `name` plays, in seconds.
    static float Duration(std::string_view name);

private:
    static void Explosion(ShapeBatch& pen, float k, std::uint32_t seed, bool big);
    static void Sparkle(ShapeBatch& pen, float k, std::uint32_t seed);
    static void Hit(ShapeBatch& pen, float k, std::uint32_t seed);
    static void Feathers(ShapeBatch& pen, float k, std::uint32_t seed);
};

}  // namespace art
