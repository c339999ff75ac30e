#include "platform/art/BulletPainter.h"

#include <array>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {
// The last number in a name ("bullet.heavy.3" → 3), or -1.
int TrailingNumber(std::string_view name) {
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
bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}
// Everything that hurts the ship glows red at its edge, whatever its own colour.
constexpr Color kDanger = Rgb(255, 40, 30);

// The animation clocks, in radians per second. Each look repeats exactly after the period of its
// sprite loop, so its painted frames play round without a jump.
constexpr float kTau = 6.2831853f;
constexpr float kShimmer = 30.0f;                  // player bolts' glow
constexpr float kHeavyLoop = 2 * kTau / kShimmer;  // two shimmers, half a turn of the ring
constexpr float kHeavySpin = 180.0f / kHeavyLoop;  // degrees per second
constexpr float kOrbPulse = 14.0f;
constexpr float kEggPulse = 12.0f;
constexpr float kChaserLoop = 1.0f / 3.0f;  // a third of a turn: two spikes on
constexpr float kChaserSpin = 360.0f;       // degrees per second
constexpr float kChaserPulse = kTau / kChaserLoop;
}  // namespace

bool BulletPainter::Draws(std::string_view name) const {
    return InFamily(name, "bullet") || InFamily(name, "egg");
}

bool BulletPainter::IsEnemyBullet(std::string_view name) {
    return (InFamily(name, "bullet") && !name.starts_with("bullet.player") &&
            !name.starts_with("bullet.heavy") && name != kOutline) ||
           InFamily(name, "egg");
}

SpriteLoop BulletPainter::Sprites(std::string_view name) const {
    // Bullets are the crowd of a bullet hell: every one is drawn from the atlas.
    if (name == kOutline) return {1, 0, false, 1, 0.6f, true};
    if (name.starts_with("bullet.heavy")) return {24, kHeavyLoop};
    if (name.starts_with("bullet.player")) return {12, kTau / kShimmer};
    if (Has(name, "egg")) return {16, kTau / kEggPulse};
    if (Has(name, "chase") || Has(name, "homing")) return {20, kChaserLoop};
    return {16, kTau / kOrbPulse, false, 1, 0.5f, !Has(name, "drop")};  // orbs; a drop points
}

void BulletPainter::Outline(ShapeBatch& pen) {
    // White over a dark rim reads against any background and any bullet colour.
    pen.SetBlend(Blend::Alpha);
    pen.Ring({0, 0}, 0.5f, 0.6f, Rgb(20, 10, 30));
    pen.Ring({0, 0}, 0.4f, 0.5f, Rgb(255, 255, 235));
}

void BulletPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    KeepTintAlpha(pen, frame);
    // Bullets are small and sit in their own glow: hard edges do not show, and there are hundreds.
    pen.SetFeather(false);
    if (name == kOutline)
        Outline(pen);
    else if (name.starts_with("bullet.player") || name.starts_with("bullet.heavy"))
        PlayerBolt(pen, name, frame);
    else if (Has(name, "egg"))
        Egg(pen, frame);
    else if (Has(name, "chase") || Has(name, "homing"))
        Chaser(pen, frame);
    else
        EnemyOrb(pen, name, frame);
}

void BulletPainter::PlayerBolt(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // Long, cool, white-hot: the family picks the shape, the template the colour.
    const float t = float(frame.time);
    float shimmer = 0.85f + 0.15f * std::sin(t * kShimmer);
    int n = TrailingNumber(name);
    pen.SetBlend(Blend::Add);
    if (name.starts_with("bullet.heavy")) {
        // Plasma that grows with its grade and spins a ring from the third grade on.
        int grade = std::max(0, n);
        Color c = HueOf(frame, Hsv(0.85f, 0.6f, 1.0f));
        pen.Glow({0, 0}, 0.5f, Alpha(c, 0.5f * shimmer), Alpha(c, 0));
        pen.Ellipse({0, 0}, 0.3f, 0.38f, Alpha(c, 0.9f));
        pen.Ellipse({0, 0.04f}, 0.17f, 0.24f, {1, 1, 1, 0.95f});
        if (grade >= 2) {
            float spin = t * kHeavySpin;
            pen.Ring({0, 0}, 0.36f, 0.42f, Alpha(Shade(c, 0.4f), 0.8f), spin, spin + 120);
            pen.Ring({0, 0}, 0.36f, 0.42f, Alpha(Shade(c, 0.4f), 0.8f), spin + 180, spin + 300);
        }
    } else if (n == 1) {
        Color c = HueOf(frame, Rgb(90, 255, 170));
        pen.Ellipse({0, 0}, 0.2f, 0.5f, Alpha(c, 0.3f * shimmer));
        pen.Ellipse({0, 0.02f}, 0.1f, 0.46f, Alpha(c, 0.9f));
        pen.Ellipse({0, 0.04f}, 0.045f, 0.4f, {1, 1, 1, 1});
    } else {
        Color c = HueOf(frame, Rgb(255, 214, 70));
        pen.Ellipse({0, 0}, 0.26f, 0.5f, Alpha(c, 0.35f * shimmer));
        pen.Capsule({0, -0.34f}, {0, 0.34f}, 0.24f, Alpha(c, 0.9f));
        pen.Capsule({0, -0.28f}, {0, 0.32f}, 0.11f, {1, 1, 1, 1});
    }
    pen.SetBlend(Blend::Alpha);
}

void BulletPainter::EnemyOrb(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    // Round, dark-rimmed and pulsing, with a red halo: never mistaken for the player's bolts.
    Color hot = HueOf(frame, name.starts_with("bullet.boss") ? Rgb(255, 60, 200) : Rgb(255, 90, 40));
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * kOrbPulse);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(Color::Lerp(hot, kDanger, 0.5f), 0.45f + 0.2f * pulse), Alpha(kDanger, 0));
    pen.SetBlend(Blend::Alpha);
    if (Has(name, "drop")) {
        // A falling drop: round below, pointed above.
        pen.Triangle({-0.27f, -0.05f}, {0.27f, -0.05f}, {0, 0.46f}, Shade(hot, -0.75f));
        pen.Circle({0, -0.08f}, 0.29f, Shade(hot, -0.75f));
        pen.Triangle({-0.21f, -0.05f}, {0.21f, -0.05f}, {0, 0.38f}, Shade(hot, 0.2f), Shade(hot, 0.2f),
                     Shade(hot, 0.5f));
        pen.EllipseGradient({0, -0.08f}, 0.24f, 0.24f, Shade(hot, 0.35f), hot);
        pen.Circle({0, -0.1f}, 0.11f + 0.02f * pulse, {1, 0.97f, 0.9f, 1});
        return;
    }
    pen.Circle({0, 0}, 0.34f, Shade(hot, -0.75f));
    pen.EllipseGradient({0, 0}, 0.29f, 0.29f, Shade(hot, 0.35f), hot);
    pen.Circle({0, 0}, 0.14f + 0.03f * pulse, {1, 0.97f, 0.9f, 1});
}

void BulletPainter::Egg(ShapeBatch& pen, const LookFrame& frame) {
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * kEggPulse);
    Color shell = HueOf(frame, Rgb(255, 250, 235));
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(kDanger, 0.45f + 0.2f * pulse), Alpha(kDanger, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Ellipse({0, 0}, 0.28f, 0.37f, Rgb(110, 15, 10));
    pen.EllipseGradient({-0.04f, 0.04f}, 0.23f, 0.32f, {1, 1, 1, 1}, Shade(shell, -0.15f));
    pen.Ellipse({-0.07f, 0.12f}, 0.05f, 0.08f, {1, 1, 1, 0.8f});
}

void BulletPainter::Chaser(ShapeBatch& pen, const LookFrame& frame) {
    // A spiked mine that spins as it hunts the ship.
    Color c = HueOf(frame, Rgb(255, 60, 110));
    float spin = float(frame.time) * kChaserSpin;
    float pulse = 0.5f + 0.5f * std::sin(float(frame.time) * kChaserPulse);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(Color::Lerp(c, kDanger, 0.5f), 0.45f + 0.2f * pulse), Alpha(kDanger, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Star({0, 0}, 0.44f, 0.23f, Shade(c, -0.75f), 6, spin);
    pen.Star({0, 0}, 0.37f, 0.18f, c, 6, spin);
    pen.Circle({0, 0}, 0.13f, {1, 0.95f, 0.95f, 1});
}

}  // namespace art
