#pragma once
// Bosses ("boss", "boss.<kind>"): an armoured giant hen with a glowing core; each kind its own colours.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the bosses.
class BossPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
};

}  // namespace art
