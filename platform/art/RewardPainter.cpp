/*
 * Draws two animated pictures with a shape batch, choosing by the variant part of the look's name.
 * Nothing is kept between frames: all motion is computed from the frame's time. Later shapes cover
 * earlier ones, so each picture is built from back to front. Light effects switch the pen to
 * additive blending, and each picture hands it back in alpha blending.
 */
#include "platform/art/RewardPainter.h"

#include <array>
#include <cmath>

#include "engine/core/Angles.h"

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::kPi;
using engine::Vector2;

bool RewardPainter::Draws(std::string_view name) const {
    return InFamily(name, "reward");
}

void RewardPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // Every variant other than "sunburst" ends up as the gift.
    if (Variant(name) == "sunburst")
        Sunburst(pen, frame);
    else
        Gift(pen, frame);
}

void RewardPainter::Gift(ShapeBatch& pen, const LookFrame& frame) {
    const float t = float(frame.time);
    const Color paper = Rgb(225, 45, 70), paperDark = Rgb(150, 20, 45), ribbon = Rgb(255, 205, 60),
                ribbonDark = Rgb(200, 130, 20), outline = Rgb(70, 10, 25);

    // A warm halo that breathes, so the present reads as something to open.
    pen.SetBlend(Blend::Add);
    // The halo's alpha swings between 0.16 and 0.40, one breath per 1.57 units of time.
    pen.Glow({0, -0.02f}, 0.52f, Rgb(255, 200, 90, 0.28f + 0.12f * std::sin(t * 4.0f)), Rgb(255, 120, 40, 0));
    // The box must cover the halo; in additive mode its dark outline would hardly show.
    pen.SetBlend(Blend::Alpha);

    // Body, then the lid over it, a little wider.
    pen.RoundedRect({0, -0.16f}, 0.7f, 0.52f, 0.05f, outline, outline);
    pen.RoundedRect({0, -0.16f}, 0.64f, 0.46f, 0.04f, paper, paperDark);
    pen.RoundedRect({0, 0.12f}, 0.82f, 0.2f, 0.05f, outline, outline);
    pen.RoundedRect({0, 0.12f}, 0.76f, 0.15f, 0.04f, Shade(paper, 0.2f), paper);
    // Dots on the paper.
    for (int i = 0; i < 6; ++i) {
        // The first three dots sit at x -0.22, -0.13 and -0.04, the other three 0.29 further right
        // at 0.07, 0.16 and 0.25. Odd ones drop from y -0.06 to -0.24, giving a zigzag.
        const Vector2 at{-0.22f + 0.09f * float(i % 3) + (i >= 3 ? 0.29f : 0.0f),
                         -0.06f - 0.18f * float(i % 2)};
        pen.Circle(at, 0.025f, Alpha(Rgb(255, 230, 240), 0.55f));
    }
    // The ribbon down the middle and the band round the lid.
    pen.RectGradient({0, -0.16f}, 0.13f, 0.46f, ribbon, ribbonDark);
    pen.RectGradient({0, 0.12f}, 0.13f, 0.15f, Shade(ribbon, 0.2f), ribbon);
    pen.Rect({-0.03f, -0.16f}, 0.025f, 0.46f, Alpha(Rgb(255, 250, 210), 0.6f));

    // The bow: two loops and their tails around a knot.
    for (const float side : {-1.0f, 1.0f}) {
        // Multiplying both the offset and the tilt by the side mirrors the bow, so the outer end
        // of each loop lifts.
        pen.Ellipse({side * 0.13f, 0.3f}, 0.15f, 0.085f, outline, side * 25.0f);
        pen.Ellipse({side * 0.13f, 0.3f}, 0.12f, 0.06f, ribbon, side * 25.0f);
        pen.Ellipse({side * 0.12f, 0.3f}, 0.055f, 0.025f, ribbonDark, side * 25.0f);
        const std::array<Vector2, 3> tail{
            {{side * 0.03f, 0.27f}, {side * 0.17f, 0.2f}, {side * 0.09f, 0.16f}}};
        pen.Polygon(tail, ribbonDark);
    }
    // The knot comes last to cover the place where loops and tails meet.
    pen.Circle({0, 0.29f}, 0.065f, outline);
    pen.Circle({0, 0.29f}, 0.048f, Shade(ribbon, 0.15f));

    // A glint crossing the lid now and then.
    const float sweep = std::fmod(t * 0.6f, 1.6f) - 0.3f;
    if (sweep > 0 && sweep < 1) {
        pen.SetBlend(Blend::Add);
        pen.Star({-0.35f + 0.7f * sweep, 0.14f}, 0.09f, 0.02f, {1, 1, 1, 0.85f * std::sin(sweep * kPi)}, 4,
                 0);
        pen.SetBlend(Blend::Alpha);
    }
}

void RewardPainter::Sunburst(ShapeBatch& pen, const LookFrame& frame) {
    const float t = float(frame.time);
    constexpr int kRays = 18;
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Rgb(255, 220, 120, 0.55f), Rgb(255, 150, 30, 0));
    for (int i = 0; i < kRays; ++i) {
        const float a = 2 * kPi * float(i) / float(kRays);
        // Rays are 20 degrees apart and this half-width is 5.5 degrees, so 11 degrees of light
        // alternate with 9 degrees of gap.
        const float half = kPi / float(kRays) * 0.55f;
        // Rays shimmer one after the other.
        const float shimmer = 0.75f + 0.25f * std::sin(t * 3.0f + float(i) * 1.3f);
        // Only the core shimmers, its alpha moving between 0.25 and 0.5; the tips have zero alpha,
        // so the rays fade out without a visible end.
        const Color core = Rgb(255, 235, 150, 0.5f * shimmer), tip = Rgb(255, 170, 40, 0);
        const Vector2 left{std::cos(a - half) * 0.5f, std::sin(a - half) * 0.5f};
        const Vector2 right{std::cos(a + half) * 0.5f, std::sin(a + half) * 0.5f};
        pen.Triangle({0, 0}, left, right, core, tip, tip);
    }
    pen.Glow({0, 0}, 0.2f, Rgb(255, 255, 230, 0.7f), Rgb(255, 220, 120, 0));
    pen.SetBlend(Blend::Alpha);
}

}  // namespace art
