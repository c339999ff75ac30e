/*
 * Draws a fighter from filled shapes, back to front, around the origin with the nose at y = 0.5.
 * Later shapes cover earlier ones, so the order of the steps puts the pods over the wings and the
 * hull over the pods. Paired parts come from loops where s = -1 or 1 mirrors x. What moves depends
 * on the frame's time alone, so no state is kept between frames.
 */
#include "platform/art/ShipPainter.h"

#include <array>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

bool ShipPainter::Draws(std::string_view name) const {
    return InFamily(name, "ship") || InFamily(name, "player");
}

void ShipPainter::Paint(ShapeBatch& pen, std::string_view, const LookFrame& frame) {
    const float t = float(frame.time);
    const Color hull = Rgb(214, 224, 240), hullDark = Rgb(112, 128, 160), trim = Rgb(40, 120, 255);
    const Color wing = Rgb(52, 96, 210), wingDark = Rgb(24, 44, 120), outline = Rgb(14, 18, 40);
    const Color tipRed = Rgb(255, 70, 70);

    // Engine flames under everything, additive so they glow over the background.
    pen.SetBlend(Blend::Add);
    for (float s : {-1.0f, 1.0f}) {
        // The flicker runs from 0.64 to 1.06, making a flame about 0.13 to 0.21 long. The s term
        // shifts the slower wave so that the two flames don't pulse together.
        float flicker = 0.85f + 0.15f * std::sin(t * 37.0f + s * 1.7f) + 0.06f * std::sin(t * 91.0f);
        Vector2 base{s * 0.11f, -0.33f};
        float len = 0.2f * flicker;
        pen.Triangle({base.x - 0.055f, base.y}, {base.x + 0.055f, base.y}, {base.x, base.y - len},
                     Rgb(255, 150, 40, 0.9f), Rgb(255, 150, 40, 0.9f), Rgb(255, 60, 20, 0.0f));
        pen.Triangle({base.x - 0.03f, base.y}, {base.x + 0.03f, base.y}, {base.x, base.y - len * 0.6f},
                     Rgb(255, 250, 200, 1), Rgb(255, 250, 200, 1), Rgb(255, 200, 80, 0));
        pen.Glow({base.x, base.y - 0.03f}, 0.09f, Rgb(255, 160, 60, 0.55f), Rgb(255, 80, 20, 0));
    }
    // What follows must cover what lies under it, which dark colours could not do if added.
    pen.SetBlend(Blend::Alpha);

    // Swept wings with an outline.
    for (float s : {-1.0f, 1.0f}) {
        std::array<Vector2, 4> outer{
            {{s * 0.08f, 0.12f}, {s * 0.47f, -0.2f}, {s * 0.45f, -0.3f}, {s * 0.08f, -0.22f}}};
        std::array<Vector2, 4> inner{
            {{s * 0.09f, 0.08f}, {s * 0.42f, -0.2f}, {s * 0.41f, -0.265f}, {s * 0.09f, -0.19f}}};
        pen.Polygon(outer, outline);
        pen.PolygonGradient(inner, wing, wingDark);
        pen.Line({s * 0.14f, 0.0f}, {s * 0.4f, -0.21f}, 0.02f, Shade(wing, 0.45f));
        // Wing-tip cannons with blinking lights.
        pen.Rect({s * 0.43f, -0.16f}, 0.05f, 0.2f, outline);
        pen.RectGradient({s * 0.43f, -0.16f}, 0.03f, 0.18f, hull, hullDark);
        // The lights are half a cycle apart: at t = 0 the left one is at 1.0 and the right at
        // 0.35, and they swap every third of a unit of t.
        float blink = std::fmod(t * 1.5f + (s > 0 ? 0.5f : 0.0f), 1.0f) < 0.5f ? 1.0f : 0.35f;
        pen.Circle({s * 0.43f, -0.27f}, 0.022f, Alpha(tipRed, blink));
    }
    // Engine pods.
    for (float s : {-1.0f, 1.0f}) {
        pen.RoundedRect({s * 0.11f, -0.24f}, 0.13f, 0.2f, 0.05f, outline, outline);
        pen.RoundedRect({s * 0.11f, -0.24f}, 0.1f, 0.17f, 0.04f, hullDark, Rgb(60, 66, 90));
    }
    // Fuselage: a long pointed hull.
    std::array<Vector2, 7> body{{{0, 0.5f},
                                 {0.1f, 0.3f},
                                 {0.12f, 0.0f},
                                 {0.1f, -0.3f},
                                 {-0.1f, -0.3f},
                                 {-0.12f, 0.0f},
                                 {-0.1f, 0.3f}}};
    // Pulled in from body by 0.02 at the sides and 0.05 at the nose, so the outline shows as a
    // rim; change both lists together.
    std::array<Vector2, 7> bodyIn{{{0, 0.45f},
                                   {0.08f, 0.28f},
                                   {0.1f, 0.0f},
                                   {0.08f, -0.27f},
                                   {-0.08f, -0.27f},
                                   {-0.1f, 0.0f},
                                   {-0.08f, 0.28f}}};
    pen.Polygon(body, outline);
    pen.PolygonGradient(bodyIn, hull, hullDark);
    pen.Line({0, 0.38f}, {0, -0.25f}, 0.03f, trim);
    // Cockpit glass with a moving glint.
    pen.Ellipse({0, 0.16f}, 0.065f, 0.12f, outline);
    pen.EllipseGradient({0, 0.16f}, 0.05f, 0.1f, Rgb(140, 240, 255), Rgb(20, 90, 170));
    // Climbs from 0 towards 1 over two units of t, then starts again, so the glint rises from y =
    // 0.12 to 0.2 and jumps back.
    float glint = std::fmod(t * 0.5f, 1.0f);
    pen.Ellipse({-0.015f, 0.12f + glint * 0.08f}, 0.014f, 0.03f, {1, 1, 1, 0.8f});
}

}  // namespace art
