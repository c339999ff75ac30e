/*
 * Draws a slotted wheel in separate pieces, one for each call of Paint, which picks the piece from
 * the variant in the name and reads the slot count out of the same text. Slot, Rim and Glow work
 * out their angles from that count, with one slot centred at the top, so their edges meet only
 * when all three names carry the same count. Frame and Glow move with the frame's time and put the
 * pen back to alpha blending after adding light.
 */
#include "platform/art/WheelPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Angles.h"

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::kDegToRad;
using engine::kPi;
using engine::Vector2;

namespace {
// Where the slots end and the rim begins, as a part of the wheel's radius (0.5 in the box).
constexpr float kSlotRadius = 0.47f;

// "slot10" → 10; a name without a count draws a wheel of ten.
int SlotCount(std::string_view kind) {
    const auto digits = kind.find_first_of("0123456789");
    int n = 10;
    // When the digits overflow an int, from_chars leaves n alone and the ten stays. The clamp
    // keeps later divisions by the count sound: "slot1" gives 2 and "slot100" gives 64.
    if (digits != std::string_view::npos) std::from_chars(kind.data() + digits, kind.data() + kind.size(), n);
    return std::clamp(n, 2, 64);
}

// Angles run counter-clockwise from the right, so 90 degrees is the top of the wheel.
Vector2 At(float radius, float degrees) {
    return {radius * std::cos(degrees * kDegToRad), radius * std::sin(degrees * kDegToRad)};
}

// A pie slice from the centre, shaded from `inner` at the hub to `outer` at the edge.
void Fan(ShapeBatch& pen, float radius, float fromDeg, float toDeg, Color inner, Color outer) {
    // About one triangle for every 4 degrees keeps the edge round: a slice of 36 degrees takes 9.
    // Narrow slices still get 4.
    const int steps = std::max(4, int(std::fabs(toDeg - fromDeg) / 4.0f));
    for (int i = 0; i < steps; ++i) {
        const float a = fromDeg + (toDeg - fromDeg) * float(i) / float(steps);
        const float b = fromDeg + (toDeg - fromDeg) * float(i + 1) / float(steps);
        pen.Triangle({0, 0}, At(radius, a), At(radius, b), inner, outer, outer);
    }
}
}  // namespace

bool WheelPainter::Draws(std::string_view name) const {
    return InFamily(name, "wheel");
}

void WheelPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    const std::string_view kind = Variant(name);
    if (kind == "frame") {
        Frame(pen, frame);
    } else if (kind.starts_with("slot")) {
        // The count follows the word directly, so slot, rim and glow are matched by prefix and the
        // other pieces by their whole variant.
        Slot(pen, SlotCount(kind), frame);
    } else if (kind.starts_with("rim")) {
        Rim(pen, SlotCount(kind));
    } else if (kind.starts_with("glow")) {
        Glow(pen, SlotCount(kind), frame);
    } else if (kind == "hub") {
        Hub(pen);
    } else if (kind == "pointer") {
        Pointer(pen);
    } else if (kind == "lose") {
        LoseMark(pen);
    }
}

void WheelPainter::Frame(ShapeBatch& pen, const LookFrame& frame) {
    // A deep shadow, a gold band and a ring of bulbs that chase round two by two.
    pen.Glow({0, -0.01f}, 0.52f, Rgb(0, 0, 0, 0.55f), Rgb(0, 0, 0, 0));
    pen.Circle({0, 0}, 0.5f, Rgb(90, 40, 10));
    pen.RingGradient({0, 0}, 0.4f, 0.49f, Rgb(255, 205, 80), Rgb(170, 95, 20));
    pen.Ring({0, 0}, 0.405f, 0.415f, Rgb(120, 60, 10));
    constexpr int kBulbs = 20;
    const int lit = int(std::floor(frame.time * 5.0));
    for (int i = 0; i < kBulbs; ++i) {
        const Vector2 c = At(0.452f, 90.0f - 360.0f * float(i) / kBulbs);
        // Every other bulb is lit and the two halves swap five times a second: even bulbs at time
        // 0, odd ones from 0.2. An even number of bulbs keeps the pattern unbroken between the
        // last and the first.
        const bool on = (i + lit) % 2 == 0;
        if (on) {
            pen.SetBlend(Blend::Add);
            pen.Glow(c, 0.05f, Rgb(255, 230, 140, 0.8f), Rgb(255, 200, 80, 0));
            // Back to alpha before the bulb itself, which must cover its glow instead of adding to
            // it.
            pen.SetBlend(Blend::Alpha);
        }
        pen.Circle(c, 0.021f, on ? Rgb(255, 250, 215) : Rgb(150, 100, 50));
    }
}

void WheelPainter::Slot(ShapeBatch& pen, int slots, const LookFrame& frame) {
    const Color hue = HueOf(frame, Rgb(230, 80, 70));
    KeepTintAlpha(pen, frame);
    // Half a slot to either side of the top: ten slots give 18, a slice from 72 to 108 degrees.
    const float half = 180.0f / float(slots);
    Fan(pen, kSlotRadius, 90.0f - half, 90.0f + half, Shade(hue, -0.35f), Shade(hue, 0.12f));
    // A light band along the outer edge gives the slot some depth.
    pen.Ring({0, 0}, kSlotRadius - 0.035f, kSlotRadius, Alpha(Shade(hue, 0.45f), 0.9f), 90.0f - half,
             90.0f + half);
}

void WheelPainter::Rim(ShapeBatch& pen, int slots) {
    const float width = 360.0f / float(slots);
    const Color gold = Rgb(255, 215, 90);
    // Gold spokes between the slots, the rim band and a peg at each slot edge.
    for (int i = 0; i < slots; ++i) {
        // Edges start left of the top slot and go clockwise: 108, 72, 36 and so on for ten slots,
        // the same edges Slot draws to.
        const float edge = 90.0f + width / 2 - width * float(i);
        pen.Line(At(0.06f, edge), At(kSlotRadius, edge), 0.012f, Rgb(120, 60, 10));
        pen.Line(At(0.06f, edge), At(kSlotRadius, edge), 0.006f, gold);
    }
    // Drawn after the spokes to cover their outer ends, and before the pegs, which sit on it.
    pen.Ring({0, 0}, kSlotRadius, 0.5f, Rgb(200, 130, 30));
    pen.Ring({0, 0}, kSlotRadius + 0.006f, kSlotRadius + 0.014f, Rgb(255, 235, 150));
    for (int i = 0; i < slots; ++i) {
        const Vector2 peg = At(0.485f, 90.0f + width / 2 - width * float(i));
        pen.Circle(peg, 0.017f, Rgb(110, 55, 10));
        pen.Circle({peg.x - 0.003f, peg.y + 0.003f}, 0.011f, Rgb(255, 250, 225));
    }
}

void WheelPainter::Glow(ShapeBatch& pen, int slots, const LookFrame& frame) {
    // The winning slot breathes light.
    const float half = 180.0f / float(slots);
    // Swings between 0 and 1 about every 0.7 seconds, taking the alpha at the slot's edge from
    // 0.35 to 0.7.
    const float beat = 0.5f + 0.5f * float(std::sin(frame.time * 9.0));
    pen.SetBlend(Blend::Add);
    Fan(pen, kSlotRadius, 90.0f - half, 90.0f + half, Rgb(255, 240, 180, 0.15f + 0.2f * beat),
        Rgb(255, 255, 255, 0.35f + 0.35f * beat));
    pen.Ring({0, 0}, kSlotRadius - 0.02f, kSlotRadius + 0.02f, Rgb(255, 250, 200, 0.5f + 0.4f * beat),
             90.0f - half, 90.0f + half);
    pen.SetBlend(Blend::Alpha);
}

void WheelPainter::Hub(ShapeBatch& pen) {
    pen.Glow({0, -0.03f}, 0.5f, Rgb(0, 0, 0, 0.5f), Rgb(0, 0, 0, 0));
    pen.Circle({0, 0}, 0.44f, Rgb(120, 60, 10));
    pen.EllipseGradient({0, 0.02f}, 0.4f, 0.4f, Rgb(255, 240, 160), Rgb(220, 140, 30));
    pen.Ring({0, 0}, 0.3f, 0.33f, Rgb(160, 90, 20));
    pen.Star({0, 0}, 0.24f, 0.1f, Rgb(200, 40, 50));
    pen.Star({0, 0.01f}, 0.19f, 0.08f, Rgb(255, 90, 80));
    pen.Ellipse({-0.1f, 0.17f}, 0.14f, 0.06f, {1, 1, 1, 0.35f}, 20);
}

void WheelPainter::Pointer(ShapeBatch& pen) {
    // A red arrowhead hanging from a gold pin, its tip at the bottom of the box.
    pen.Triangle({-0.3f, 0.17f}, {0.3f, 0.17f}, {0, -0.5f}, Rgb(90, 20, 20));
    pen.Triangle({-0.24f, 0.15f}, {0.24f, 0.15f}, {0, -0.42f}, Rgb(255, 90, 80), Rgb(220, 40, 40),
                 Rgb(140, 10, 20));
    pen.Triangle({-0.12f, 0.12f}, {0.0f, 0.12f}, {0, -0.3f}, Rgb(255, 255, 255, 0.3f));
    // The pin comes after the arrowhead so that it hides the middle of its flat top.
    pen.Circle({0, 0.24f}, 0.2f, Rgb(120, 60, 10));
    pen.EllipseGradient({0, 0.25f}, 0.16f, 0.16f, Rgb(255, 240, 160), Rgb(220, 140, 30));
    pen.Circle({0, 0.25f}, 0.07f, Rgb(200, 40, 50));
}

void WheelPainter::LoseMark(ShapeBatch& pen) {
    pen.Circle({0, -0.02f}, 0.46f, Rgb(10, 10, 25, 0.6f));
    pen.EllipseGradient({0, 0}, 0.42f, 0.42f, Rgb(90, 90, 110), Rgb(45, 45, 60));
    // The cross ends well inside the disc: its arms reach about 0.24 from the centre before their
    // thickness.
    pen.Capsule({-0.17f, -0.17f}, {0.17f, 0.17f}, 0.11f, Rgb(255, 110, 100));
    pen.Capsule({-0.17f, 0.17f}, {0.17f, -0.17f}, 0.11f, Rgb(255, 110, 100));
}

}  // namespace art
