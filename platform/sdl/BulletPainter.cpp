/*
 * Paints bullets and eggs as small glowing shapes around the origin. Draws claims the names of the
 * bullet and egg families, and Paint then picks one of four shapes from the words in the name; for
 * a player's bolt the digits in the name also choose the colours. Nothing is kept between frames,
 * as every pulse and spin is worked out from frame.time. Every shape starts in additive blending
 * and hands the pen back in alpha blending.
 */
#include "platform/sdl/BulletPainter.h"

#include <array>
#include <cmath>

#include "platform/sdl/Noise.h"

namespace sdl {

using engine::Color;
using engine::Vector2;

namespace {
// The last number in a name ("bullet.player.2.3" → 3), or -1.
int TrailingNumber(std::string_view name) {
    // A value of -1 means no digit met yet, so a tail without digits is skipped; after that the
    // first non-digit ends the run. Digits arrive from right to left: "12" gives 2, then 2 + 1 *
    // 10 = 12.
    int value = -1, scale = 1;
    for (std::size_t i = name.size(); i-- > 0;) {
        char c = name[i];
        if (c < '0' || c > '9') {
            if (value >= 0) break;
            continue;
        }
        value = (value < 0 ? 0 : value) + (c - '0') * scale;
        scale *= 10;
    }
    return value;
}
// The first number in a name, or -1.
int FirstNumber(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] >= '0' && name[i] <= '9') {
            int v = 0;
            while (i < name.size() && name[i] >= '0' && name[i] <= '9') v = v * 10 + (name[i++] - '0');
            return v;
        }
    return -1;
}
}  // namespace

bool BulletPainter::Draws(std::string_view name) const { return InFamily(name, "bullet") || InFamily(name, "egg"); }

void BulletPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // The order decides: the player's prefix wins over the words searched for after it, and "egg"
    // wins over "chase" and "homing". These words count anywhere in a name, so "bullet.boss.chase"
    // is a Chaser and not a boss orb.
    if (name.starts_with("bullet.player"))
        PlayerBolt(pen, name, frame);
    else if (name.find("egg") != std::string_view::npos)
        Egg(pen, frame);
    else if (name.find("chase") != std::string_view::npos || name.find("homing") != std::string_view::npos)
        Chaser(pen, frame);
    else
        EnemyOrb(pen, name, frame);
}

void BulletPainter::PlayerBolt(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // The gun family picks the colour: 0 golden laser, 1 green needles, 2 violet plasma growing with its level.
    int family = FirstNumber(name);
    // With a single number in the name, both searches find the same one, and level equals family.
    int level = TrailingNumber(name);
    const float t = float(frame.time);
    float shimmer = 0.85f + 0.15f * std::sin(t * 30.0f);
    pen.SetBlend(Blend::Add);
    if (family == 1) {
        Color c = Rgb(90, 255, 170);
        pen.Ellipse({0, 0}, 0.14f, 0.5f, Alpha(c, 0.25f * shimmer));
        pen.Ellipse({0, 0.02f}, 0.07f, 0.45f, Alpha(c, 0.8f));
        pen.Ellipse({0, 0.04f}, 0.03f, 0.38f, {0.9f, 1, 0.95f, 1});
    } else if (family >= 2) {
        // "bullet.player.2.3" has family 2 and level 3, so grade 3 and a hue of 0.74 - 0.09 =
        // 0.65; plain "bullet.player.2" has grade 0 and keeps 0.74.
        int grade = level > family ? level : 0;
        Color c = Hsv(0.74f - 0.03f * float(grade), 0.7f, 1.0f);
        pen.Glow({0, 0}, 0.5f, Alpha(c, 0.55f * shimmer), Alpha(c, 0));
        pen.Ellipse({0, 0}, 0.28f, 0.36f, Alpha(c, 0.9f));
        pen.Ellipse({0, 0.05f}, 0.14f, 0.2f, {1, 0.95f, 1, 1});
    } else {
        // Family 0 lands here, and so does a name without a number (-1).
        Color c = Rgb(255, 214, 70);
        pen.Ellipse({0, 0}, 0.2f, 0.5f, Alpha(Rgb(255, 140, 30), 0.3f * shimmer));
        pen.Capsule({0, -0.36f}, {0, 0.36f}, 0.2f, Alpha(c, 0.9f));
        pen.Capsule({0, -0.3f}, {0, 0.34f}, 0.09f, {1, 1, 0.9f, 1});
    }
    pen.SetBlend(Blend::Alpha);
}

void BulletPainter::EnemyOrb(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // Boss bullets are magenta, chicken bullets red-orange; both pulse and carry a dark rim.
    bool boss = name.starts_with("bullet.boss");
    Color hot = boss ? Rgb(255, 60, 200) : Rgb(255, 70, 40);
    Color rim = boss ? Rgb(90, 0, 70) : Rgb(90, 10, 0);
    // The sine is moved into 0 to 1, so the glow's alpha runs from 0.35 to 0.55 and the core's
    // radius from 0.15 to 0.18.
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * 14.0f);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(hot, 0.35f + 0.2f * pulse), Alpha(hot, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Circle({0, 0}, 0.34f, rim);
    pen.EllipseGradient({0, 0}, 0.29f, 0.29f, Shade(hot, 0.3f), hot);
    pen.Circle({0, 0}, 0.15f + 0.03f * pulse, {1, 0.97f, 0.9f, 1});
}

void BulletPainter::Egg(ShapeBatch& pen, const LookFrame& frame) {
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * 12.0f);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Rgb(255, 60, 30, 0.35f + 0.2f * pulse), Rgb(255, 40, 0, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Ellipse({0, 0}, 0.27f, 0.36f, Rgb(120, 20, 10));
    // Shifted off the dark ellipse's centre: the shell reaches 0.26 of 0.27 on the left but only
    // 0.18 on the right, which leaves a thicker shaded edge there.
    pen.EllipseGradient({-0.04f, 0.04f}, 0.22f, 0.31f, Rgb(255, 250, 235), Rgb(230, 200, 160));
    pen.Ellipse({-0.07f, 0.12f}, 0.05f, 0.08f, {1, 1, 1, 0.8f});
}

void BulletPainter::Chaser(ShapeBatch& pen, const LookFrame& frame) {
    // A spiked mine that spins as it hunts the ship.
    float spin = float(frame.time) * 360.0f;
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * 18.0f);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Rgb(255, 40, 120, 0.4f + 0.2f * pulse), Rgb(255, 0, 80, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Star({0, 0}, 0.42f, 0.22f, Rgb(70, 0, 30), 6, spin);
    // Shares the spin and point count of the larger dark star beneath, so that one stays an even
    // rim while both turn.
    pen.Star({0, 0}, 0.36f, 0.18f, Rgb(255, 60, 110), 6, spin);
    pen.Circle({0, 0}, 0.12f, {1, 0.95f, 0.95f, 1});
}

}  // namespace sdl
