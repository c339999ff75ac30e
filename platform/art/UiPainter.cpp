#include "platform/art/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/art/EnemyPainter.h"
#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {
// The variants drawn of each family, exactly: a misspelt one is no look of ours, reported as
// unknown instead of drawn as some other shape.
bool OneOf(std::string_view kind, std::initializer_list<std::string_view> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

bool UiPainter::Draws(std::string_view name) const {
    const std::string_view kind = Variant(name);
    if (name == "icon." + std::string(kind))
        return OneOf(kind, {"coin", "star", "pause", "play", "resume", "home", "music", "sound", "close",
                            "back", "leaderboard", "trophy", "share", "lock", "vibrate", "shake"});
    if (name == "switch." + std::string(kind)) return OneOf(kind, {"on", "off"});
    if (name == "badge." + std::string(kind)) return kind == "lock";
    if (name == "bar." + std::string(kind)) return OneOf(kind, {"fill", "back"});
    if (name == "panel" || name == "button" || name == engine::kFocusSprite) return true;
    if (name == "panel." + std::string(kind)) return kind == "shade";
    if (name == "button." + std::string(kind)) return EnemyPainter::NamedColour(kind);
    return false;
}

void UiPainter::Panel(ShapeBatch& pen, Color color, float radius, const LookFrame& frame) {
    float w = frame.aspect, h = 1.0f;
    radius = std::min(radius, 0.5f);
    // Rims are a fixed size on screen whatever the panel's size: 3 pixels.
    float rim = std::min(0.2f, 3.0f / std::max(1.0f, pen.PixelsPerUnit()));
    if (color.a < 0.99f) {
        // A see-through panel over the battle: a light rim and a deep, darkening fill. The rim is an
        // outline only: laid under the whole fill, its light would show through it and grey the
        // screen behind a popup instead of dimming it.
        Outline(pen, w, h, std::max(radius, rim), rim, Alpha(Shade(color, 0.65f), 0.95f),
                Alpha(Shade(color, 0.35f), 0.95f));
        pen.RoundedRect({0, 0}, w - 2 * rim, h - 2 * rim, std::max(0.0f, radius - rim), Shade(color, 0.1f),
                        Shade(color, -0.45f));
        pen.RoundedRect({0, h / 2 - rim - 0.06f}, w - 4 * rim, 0.1f, 0.04f, {1, 1, 1, 0.07f},
                        {1, 1, 1, 0.0f});
        return;
    }
    // An opaque face (buttons): a darker rim, a shaded face and a glossy band.
    pen.RoundedRect({0, -0.02f}, w, h, radius, Shade(color, -0.55f), Shade(color, -0.65f));
    pen.RoundedRect({0, 0.0f}, w - 0.06f, h - 0.08f, std::max(0.0f, radius - 0.03f), Shade(color, 0.18f),
                    Shade(color, -0.18f));
    pen.RoundedRect({0, 0.2f}, w - 0.14f, 0.34f, std::max(0.0f, radius - 0.06f), {1, 1, 1, 0.28f},
                    {1, 1, 1, 0.04f});
}

void UiPainter::Focus(ShapeBatch& pen, const LookFrame& frame) {
    // A bright ring that breathes, a few pixels wide on any screen, over a soft glow; round on a
    // square button, with rounded corners on a wide or a tall one.
    const float w = frame.aspect, h = 1.0f;
    const float px = 1.0f / std::max(1.0f, pen.PixelsPerUnit());
    const float radius = w > 0.9f && w < 1.1f ? 0.5f : std::min(0.22f, w / 2);
    const float pulse = 0.5f + 0.5f * float(std::sin(frame.time * 5.0));
    const Color gold = Rgb(255, 214, 64);
    Outline(pen, w + 6 * px, h + 6 * px, radius + 3 * px, 5 * px, Alpha(gold, 0.18f + 0.14f * pulse),
            Alpha(gold, 0.18f + 0.14f * pulse));
    Outline(pen, w, h, radius, std::min(0.2f, 3.5f * px), Alpha(Shade(gold, 0.35f * pulse), 0.95f),
            Alpha(Shade(gold, -0.1f), 0.95f));
}

void UiPainter::Outline(ShapeBatch& pen, float w, float h, float radius, float width, Color top,
                        Color bottom) {
    const float x = w / 2 - radius, y = h / 2 - radius;
    pen.Rect({0, h / 2 - width / 2}, 2 * x, width, top);
    pen.Rect({0, -h / 2 + width / 2}, 2 * x, width, bottom);
    pen.RectGradient({-w / 2 + width / 2, 0}, width, 2 * y, top, bottom);
    pen.RectGradient({w / 2 - width / 2, 0}, width, 2 * y, top, bottom);
    pen.Ring({x, y}, radius - width, radius, top, 0, 90);
    pen.Ring({-x, y}, radius - width, radius, top, 90, 180);
    pen.Ring({-x, -y}, radius - width, radius, bottom, 180, 270);
    pen.Ring({x, -y}, radius - width, radius, bottom, 270, 360);
}

void UiPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    std::string_view kind = Variant(name);
    if (name == engine::kFocusSprite) {
        Focus(pen, frame);
    } else if (InFamily(name, "switch")) {
        Switch(pen, kind == "on", frame);
    } else if (InFamily(name, "badge")) {
        if (kind == "lock") LockBadge(pen, frame);
    } else if (InFamily(name, "button")) {
        Color face = kind.empty() ? Rgb(50, 130, 240) : EnemyPainter::ChickenColor(kind);
        Panel(pen, face, 0.3f, frame);
    } else if (InFamily(name, "bar")) {
        // Bars fill their box; the template's tint colours them (dark frame, red fill).
        float w = frame.aspect;
        if (kind == "fill") {
            pen.RectGradient({0, 0.15f}, w, 0.7f, {1, 1, 1, 1}, Rgb(215, 215, 215));
            pen.Rect({0, -0.35f}, w, 0.3f, Rgb(150, 150, 150));
            pen.Rect({0, 0.32f}, w, 0.14f, {1, 1, 1, 0.55f});
        } else {
            pen.Rect({0, 0}, w, 1, {1, 1, 1, 1});
        }
    } else if (InFamily(name, "panel")) {
        if (kind == "shade")  // flat, in the tint: a dimmed screen behind a popup
            pen.Rect({0, 0}, frame.aspect, 1, {1, 1, 1, 1});
        else
            Panel(pen, Rgb(20, 26, 60, 0.92f), 0.12f, frame);
    } else {
        // Icons: a round glossy disc behind a white glyph.
        Color disc = Rgb(40, 110, 230);
        if (kind == "coin") {
            pen.Circle({0, 0}, 0.42f, Rgb(140, 80, 0));
            pen.EllipseGradient({0, 0}, 0.38f, 0.38f, Rgb(255, 240, 150), Rgb(255, 190, 40));
            pen.Star({0, 0}, 0.2f, 0.085f, Rgb(200, 120, 10));
            return;
        }
        if (kind == "star") {
            pen.Star({0, -0.02f}, 0.48f, 0.22f, Rgb(120, 70, 0));
            pen.Star({0, 0}, 0.42f, 0.19f, Rgb(255, 210, 50));
            return;
        }
        if (kind == "close") disc = Rgb(220, 60, 60);
        pen.Circle({0, -0.03f}, 0.48f, Rgb(10, 20, 60, 0.8f));
        pen.EllipseGradient({0, 0}, 0.45f, 0.45f, Shade(disc, 0.3f), Shade(disc, -0.3f));
        pen.Ellipse({0, 0.2f}, 0.3f, 0.14f, {1, 1, 1, 0.25f});
        Icon(pen, kind, {1, 1, 1, 1}, frame);
    }
}

void UiPainter::Icon(ShapeBatch& pen, std::string_view kind, Color ink, const LookFrame&) {
    if (kind == "pause") {
        pen.RoundedRect({-0.1f, 0}, 0.11f, 0.42f, 0.03f, ink, ink);
        pen.RoundedRect({0.1f, 0}, 0.11f, 0.42f, 0.03f, ink, ink);
    } else if (kind == "play" || kind == "resume") {
        pen.Triangle({-0.12f, 0.22f}, {-0.12f, -0.22f}, {0.22f, 0}, ink);
    } else if (kind == "home") {
        pen.Triangle({-0.26f, 0.02f}, {0.26f, 0.02f}, {0, 0.26f}, ink);
        pen.Rect({0, -0.12f}, 0.34f, 0.28f, ink);
        pen.Rect({0, -0.17f}, 0.1f, 0.18f, Rgb(40, 110, 230));
    } else if (kind == "music") {
        pen.Circle({-0.1f, -0.16f}, 0.08f, ink);
        pen.Circle({0.16f, -0.1f}, 0.08f, ink);
        pen.Line({-0.03f, -0.16f}, {-0.03f, 0.2f}, 0.045f, ink);
        pen.Line({0.23f, -0.1f}, {0.23f, 0.26f}, 0.045f, ink);
        pen.Line({-0.03f, 0.2f}, {0.23f, 0.26f}, 0.08f, ink);
    } else if (kind == "sound") {
        pen.Rect({-0.17f, 0}, 0.1f, 0.16f, ink);
        pen.Triangle({-0.14f, 0.0f}, {0.04f, 0.2f}, {0.04f, -0.2f}, ink);
        pen.Ring({0.04f, 0}, 0.12f, 0.16f, ink, -45, 45);
        pen.Ring({0.04f, 0}, 0.21f, 0.25f, ink, -45, 45);
    } else if (kind == "close") {
        pen.Line({-0.16f, -0.16f}, {0.16f, 0.16f}, 0.09f, ink);
        pen.Line({-0.16f, 0.16f}, {0.16f, -0.16f}, 0.09f, ink);
    } else if (kind == "back") {
        pen.Triangle({-0.22f, 0}, {0.0f, 0.2f}, {0.0f, -0.2f}, ink);
        pen.Rect({0.08f, 0}, 0.2f, 0.12f, ink);
    } else if (kind == "leaderboard" || kind == "trophy") {
        pen.Rect({-0.14f, -0.08f}, 0.1f, 0.2f, ink);
        pen.Rect({0, -0.03f}, 0.1f, 0.3f, ink);
        pen.Rect({0.14f, -0.12f}, 0.1f, 0.12f, ink);
    } else if (kind == "share") {
        pen.Circle({-0.13f, 0}, 0.07f, ink);
        pen.Circle({0.13f, 0.14f}, 0.07f, ink);
        pen.Circle({0.13f, -0.14f}, 0.07f, ink);
        pen.Line({-0.13f, 0}, {0.13f, 0.14f}, 0.04f, ink);
        pen.Line({-0.13f, 0}, {0.13f, -0.14f}, 0.04f, ink);
    } else if (kind == "lock") {
        pen.Ring({0, 0.06f}, 0.1f, 0.15f, ink, 0, 180);
        pen.RoundedRect({0, -0.08f}, 0.36f, 0.26f, 0.05f, ink, ink);
    } else if (kind == "vibrate") {
        // A phone buzzing: its body with a dark screen, a short wave on either side.
        pen.RoundedRect({0, 0}, 0.2f, 0.38f, 0.04f, ink, ink);
        pen.Rect({0, 0.01f}, 0.13f, 0.26f, Rgb(40, 110, 230));
        for (const float side : {-1.0f, 1.0f}) {
            pen.Line({side * 0.17f, 0.12f}, {side * 0.23f, 0.04f}, 0.04f, ink);
            pen.Line({side * 0.23f, 0.04f}, {side * 0.17f, -0.04f}, 0.04f, ink);
            pen.Line({side * 0.17f, -0.04f}, {side * 0.23f, -0.12f}, 0.04f, ink);
        }
    } else if (kind == "shake") {
        // The view knocked sideways: its frame, a fainter copy beside it, and motion marks.
        const auto frameAt = [&](engine::Vector2 c, Color color) {
            pen.Line({c.x - 0.13f, c.y + 0.1f}, {c.x + 0.13f, c.y + 0.1f}, 0.04f, color);
            pen.Line({c.x - 0.13f, c.y - 0.1f}, {c.x + 0.13f, c.y - 0.1f}, 0.04f, color);
            pen.Line({c.x - 0.13f, c.y + 0.1f}, {c.x - 0.13f, c.y - 0.1f}, 0.04f, color);
            pen.Line({c.x + 0.13f, c.y + 0.1f}, {c.x + 0.13f, c.y - 0.1f}, 0.04f, color);
        };
        frameAt({-0.06f, 0.04f}, Alpha(ink, 0.4f));
        frameAt({0.05f, -0.02f}, ink);
        pen.Line({-0.27f, -0.06f}, {-0.2f, -0.06f}, 0.035f, ink);
        pen.Line({-0.27f, -0.14f}, {-0.16f, -0.14f}, 0.035f, ink);
    } else {
        pen.Star({0, 0}, 0.24f, 0.1f, ink);
    }
}

void UiPainter::Switch(ShapeBatch& pen, bool on, const LookFrame& frame) {
    float w = std::max(frame.aspect, 1.2f) * 0.9f, h = 0.6f;
    Color track = on ? Rgb(60, 200, 100) : Rgb(110, 110, 125);
    pen.RoundedRect({0, 0}, w + 0.06f, h + 0.06f, (h + 0.06f) / 2, Rgb(10, 20, 30), Rgb(10, 20, 30));
    pen.RoundedRect({0, 0}, w, h, h / 2, Shade(track, -0.2f), Shade(track, 0.15f));
    float x = (on ? 1 : -1) * (w / 2 - h / 2);
    pen.Circle({x, -0.02f}, h / 2 - 0.02f, Rgb(0, 0, 0, 0.3f));
    pen.EllipseGradient({x, 0.01f}, h / 2 - 0.05f, h / 2 - 0.05f, {1, 1, 1, 1}, Rgb(210, 215, 225));
}

void UiPainter::LockBadge(ShapeBatch& pen, const LookFrame& frame) {
    // Drawn over a button only while it cannot be pressed; the renderer has greyed the face under it,
    // but the lock itself stays bright.
    if (frame.button != engine::ButtonState::Disabled) return;
    pen.SetTint(frame.tint);
    float w = frame.aspect, h = 1.0f;
    pen.RoundedRect({0, 0}, w, h, 0.3f, Rgb(6, 10, 30, 0.5f), Rgb(6, 10, 30, 0.62f));
    float k = std::min(w, h);
    pen.Ring({0, 0.06f * k}, 0.11f * k, 0.17f * k, Rgb(10, 15, 35), 0, 180);
    pen.Ring({0, 0.06f * k}, 0.12f * k, 0.155f * k, Rgb(225, 230, 240), 0, 180);
    pen.RoundedRect({0, -0.1f * k}, 0.46f * k, 0.36f * k, 0.06f * k, Rgb(120, 70, 0), Rgb(120, 70, 0));
    pen.RoundedRect({0, -0.09f * k}, 0.4f * k, 0.3f * k, 0.05f * k, Rgb(255, 215, 80), Rgb(230, 160, 30));
    pen.Circle({0, -0.07f * k}, 0.045f * k, Rgb(90, 50, 0));
    pen.Rect({0, -0.13f * k}, 0.03f * k, 0.08f * k, Rgb(90, 50, 0));
}

}  // namespace art
