#pragma once
// The prize wheel, in layers that the wheel's screen stacks: the frame with its blinking bulbs
// ("wheel.frame"), one slot of a wheel of n ("wheel.slot10": a wedge centred at the top, coloured by
// the image's tint), the turning rim with its pegs ("wheel.rim10"), the glow over a winning slot
// ("wheel.glow10"), the hub ("wheel.hub"), the pointer ("wheel.pointer", tip down) and the mark
// of a losing slot ("wheel.lose").

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the prize wheel's parts.
class WheelPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;

private:
    static void Frame(ShapeBatch& pen, const LookFrame& frame);
    static void Slot(ShapeBatch& pen, int slots, const LookFrame& frame);
    static void Rim(ShapeBatch& pen, int slots);
    static void Glow(ShapeBatch& pen, int slots, const LookFrame& frame);
    static void Hub(ShapeBatch& pen);
    static void Pointer(ShapeBatch& pen);
    static void LoseMark(ShapeBatch& pen);
};

}  // namespace art
