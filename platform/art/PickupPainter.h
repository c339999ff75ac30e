#pragma once
// What the ship picks up or wears: items ("item.gun0".."item.gun2", "item.levelup", "item.power"),
// the coin, the lucky clover, the shield bubble and the power glow. Pickups have bright white rims
// and sparkle, unlike the dark-rimmed enemy bullets.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws items, coins, the clover, the shield and the power glow.
class PickupPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
    SpriteLoop Sprites(std::string_view name) const override;

private:
    static void Item(ShapeBatch& pen, std::string_view kind, const LookFrame& frame);
    static void Coin(ShapeBatch& pen, const LookFrame& frame);
    static void Clover(ShapeBatch& pen, const LookFrame& frame);
    static void Shield(ShapeBatch& pen, const LookFrame& frame);
    static void PowerGlow(ShapeBatch& pen, const LookFrame& frame);
    static void PowerWing(ShapeBatch& pen, const LookFrame& frame);
    static void CoinGlint(ShapeBatch& pen, const LookFrame& frame);
};

}  // namespace art
