#pragma once
// The player's ship ("ship", "ship.*"): a fighter pointing up, engines burning.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the ship with flickering engine flames.
class ShipPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
};

}  // namespace art
