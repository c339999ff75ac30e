/*
 * Builds one boss picture per call from layered shapes around the origin, painting back to front
 * so that later shapes cover earlier ones. Motion and pulse come from frame.time alone and nothing
 * is kept between calls, so the same name and time give the same picture. Dark outline shapes go
 * down first, and slightly smaller coloured ones on top leave a rim. The blend mode is switched to
 * additive for light and must be back on alpha before a dark or solid shape follows.
 */
#include "platform/art/BossPainter.h"

#include <array>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

bool BossPainter::Draws(std::string_view name) const {
    return InFamily(name, "boss");
}

void BossPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    const float t = float(frame.time);
    // The first boss is a crimson hen; other kinds turn the hue.
    std::string_view kind = Variant(name);
    // The hue hangs on the name alone, so a kind keeps its colour from frame to frame; an empty
    // kind and "hen" share 0.98, just short of a full turn back to red.
    float hue = kind.empty() || kind == "hen" ? 0.98f : Hash01(HashName(kind));
    const Color body = Hsv(hue, 0.72f, 0.88f), dark = Hsv(hue, 0.8f, 0.42f), light = Hsv(hue, 0.45f, 1.0f);
    const Color armour = Rgb(150, 160, 180), armourDark = Rgb(70, 76, 96), outline = Rgb(20, 14, 24);
    const Color gold = Rgb(255, 200, 50), beak = Rgb(255, 160, 30);
    const float flap = std::sin(t * 4.0f) * 12.0f, bob = std::sin(t * 2.0f) * 0.012f;
    const float pulse = 0.5f + 0.5f * std::sin(t * 6.0f);

    // Thrusters.
    pen.SetBlend(Blend::Add);
    for (float s : {-1.0f, 1.0f}) {
        // The s in the phase sets the two flames two radians apart, so they do not flicker in
        // step; f runs from 0.8 to 1.
        float f = 0.9f + 0.1f * std::sin(t * 40.0f + s);
        pen.Triangle({s * 0.16f - 0.05f, -0.34f}, {s * 0.16f + 0.05f, -0.34f},
                     {s * 0.16f, -0.34f - 0.13f * f}, Rgb(120, 200, 255, 0.9f), Rgb(120, 200, 255, 0.9f),
                     Rgb(60, 80, 255, 0));
    }
    pen.SetBlend(Blend::Alpha);
    // Big wings with armoured edges.
    for (float s : {-1.0f, 1.0f}) {
        float angle = s * (18.0f + flap);
        Vector2 c{s * 0.33f, 0.03f + bob};
        pen.Ellipse(c, 0.2f, 0.15f, outline, angle);
        pen.EllipseGradient(c, 0.185f, 0.135f, light, dark, angle);
        for (int k = 0; k < 3; ++k) {
            // With flap at 0 the right wing's angle is 18, so its three plates sit at -12, 10 and
            // 32 degrees. On the left all signs flip, and the s in the tip's y flips them back,
            // which makes the wings mirror images.
            float a = (angle + s * (float(k) * 22.0f - 30.0f)) * 3.14159f / 180.0f;
            Vector2 tip{c.x + s * std::cos(a) * 0.15f, c.y + std::sin(a) * 0.15f * s};
            pen.Ellipse(tip, 0.06f, 0.035f, armour, angle);
        }
    }
    // Body, armour plate, belly core.
    pen.Ellipse({0, -0.02f + bob}, 0.3f, 0.33f, outline);
    pen.EllipseGradient({-0.04f, 0.02f + bob}, 0.28f, 0.31f, light, dark);
    std::array<Vector2, 5> plate{
        {{-0.2f, 0.05f}, {0.2f, 0.05f}, {0.16f, -0.2f}, {0, -0.3f}, {-0.16f, -0.2f}}};
    // The points are written for a body at rest, so both plates need the body's bob or the armour
    // would slide over it.
    for (auto& p : plate) p.y += bob;
    pen.Polygon(plate, outline);
    std::array<Vector2, 5> plateIn{
        {{-0.17f, 0.03f}, {0.17f, 0.03f}, {0.135f, -0.19f}, {0, -0.27f}, {-0.135f, -0.19f}}};
    for (auto& p : plateIn) p.y += bob;
    pen.PolygonGradient(plateIn, armour, armourDark);
    Vector2 core{0, -0.1f + bob};
    pen.Circle(core, 0.075f, outline);
    pen.SetBlend(Blend::Add);
    pen.Glow(core, 0.12f + 0.03f * pulse, Rgb(255, 90, 60, 0.7f), Rgb(255, 40, 0, 0));
    pen.SetBlend(Blend::Alpha);
    pen.EllipseGradient(core, 0.06f, 0.06f, Rgb(255, 250, 200), Rgb(255, 80, 30));
    // Head with helmet, crown and glowing eyes.
    Vector2 head{0, 0.25f + bob * 1.5f};
    pen.Circle(head, 0.19f, outline);
    pen.EllipseGradient({head.x - 0.02f, head.y + 0.02f}, 0.175f, 0.175f, light, body);
    std::array<Vector2, 4> helmet{{{-0.17f, 0.06f}, {0.17f, 0.06f}, {0.12f, 0.17f}, {-0.12f, 0.17f}}};
    for (auto& p : helmet) p = p + head;
    pen.PolygonGradient(helmet, armour, armourDark);
    for (int i = -2; i <= 2; ++i) {
        // The spikes fall off from the middle: 0.07, 0.09, 0.12, 0.09, 0.07.
        float x = head.x + float(i) * 0.05f, h = i == 0 ? 0.12f : (std::abs(i) == 1 ? 0.09f : 0.07f);
        pen.Triangle({x - 0.03f, head.y + 0.16f}, {x + 0.03f, head.y + 0.16f}, {x, head.y + 0.16f + h}, gold,
                     gold, Shade(gold, 0.5f));
    }
    pen.Circle({head.x, head.y + 0.23f}, 0.022f, Rgb(80, 220, 255));
    for (float s : {-1.0f, 1.0f}) {
        Vector2 e{head.x + s * 0.07f, head.y - 0.0f};
        pen.Triangle({e.x - s * 0.05f, e.y + 0.03f}, {e.x + s * 0.05f, e.y + 0.0f},
                     {e.x + s * 0.02f, e.y - 0.04f}, Rgb(255, 240, 120), Rgb(255, 200, 60),
                     Rgb(255, 120, 40));
        pen.SetBlend(Blend::Add);
        pen.Glow(e, 0.06f, Rgb(255, 200, 60, 0.35f + 0.3f * pulse), Rgb(255, 60, 0, 0));
        pen.SetBlend(Blend::Alpha);
    }
    pen.Triangle({head.x - 0.06f, head.y - 0.07f}, {head.x + 0.06f, head.y - 0.07f}, {head.x, head.y - 0.18f},
                 beak, beak, Shade(beak, -0.35f));
}

}  // namespace art
