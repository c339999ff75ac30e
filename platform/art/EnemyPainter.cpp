/*
 * Paints the animated chickens and the tumbling rock from frame.time and the name alone, with no
 * state between calls. Chickens are built for a sprite loop: Sprites gives its length, and
 * InSprites turns the frames down during a blink, when the bird has to be drawn from shapes. That
 * holds together only while wing beat, bob and blink use the clocks set at the top. The name picks
 * a chicken's colour through ChickenColor or, for a rock, seeds its outline and craters.
 */
#include "platform/art/EnemyPainter.h"

#include <array>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {
// The animation clocks: the wing beat comes round twice in one bob, which is the sprite loop.
constexpr float kTau = 6.2831853f;
constexpr float kFlap = 11.0f;  // radians per second
constexpr float kBob = kFlap / 2;
constexpr float kBlinkEvery = 3.1f, kBlinkFor = 0.12f;  // seconds
// The 0.37 shift keeps the sprite loop clear of a blink: loop times 0 to 1.14 s become 0.37 to
// 1.51, past the 0.12 s window and short of the wrap at 3.1. The first blink comes at 2.73 s.
bool Blinking(float t) {
    return std::fmod(t + 0.37f, kBlinkEvery) < kBlinkFor;
}
}  // namespace

bool EnemyPainter::Draws(std::string_view name) const {
    return InFamily(name, "chicken") || InFamily(name, "stone") || InFamily(name, "enemy");
}

SpriteLoop EnemyPainter::Sprites(std::string_view name) const {
    // A formation is forty chickens; the hit flash tints them, which the quads carry.
    if (InFamily(name, "stone")) return {};
    // One bob of 2 pi / 5.5 = 1.14 s in 64 frames, about 56 a second; the wings, twice as fast,
    // also end where they began.
    SpriteLoop loop{64, kTau / kBob, false, 1, 0.56f};
    loop.tinted = true;
    return loop;
}

bool EnemyPainter::InSprites(std::string_view name, const LookFrame& frame) const {
    return InFamily(name, "stone") || !Blinking(float(frame.time));
}

namespace {
struct NamedKind {
    std::string_view name;
    Color color;
};
// Kinds must match exactly. NamedColour and ChickenColor both read this table, so an entry added
// here reaches both.
constexpr NamedKind kNamedKinds[] = {
    {"red", Rgb(236, 74, 60)},     {"blue", Rgb(70, 140, 245)},   {"green", Rgb(84, 200, 90)},
    {"yellow", Rgb(250, 210, 60)}, {"white", Rgb(245, 242, 232)}, {"purple", Rgb(170, 95, 230)},
    {"orange", Rgb(250, 150, 50)}, {"pink", Rgb(250, 130, 190)},  {"black", Rgb(80, 80, 95)},
    {"gold", Rgb(255, 196, 40)},   {"brown", Rgb(170, 110, 70)},
};
}  // namespace

bool EnemyPainter::NamedColour(std::string_view kind) {
    for (const NamedKind& e : kNamedKinds)
        if (e.name == kind) return true;
    return false;
}

Color EnemyPainter::ChickenColor(std::string_view kind) {
    for (const NamedKind& e : kNamedKinds)
        if (e.name == kind) return e.color;
    return Hsv(Hash01(HashName(kind)), 0.6f, 0.95f);
}

void EnemyPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    std::uint32_t seed = HashName(name);
    if (InFamily(name, "stone"))
        Stone(pen, frame, seed);
    else
        Chicken(pen, ChickenColor(name == "chicken" || name == "enemy" ? "white" : Variant(name)), frame,
                seed);
}

void EnemyPainter::Chicken(ShapeBatch& pen, Color body, const LookFrame& frame, std::uint32_t) {
    const float t = float(frame.time);
    const float flap = std::sin(t * kFlap) * 22.0f;  // wing beat, degrees
    const float bob = std::sin(t * kBob) * 0.015f;
    const Color outline = Shade(body, -0.72f);
    const Color dark = Shade(body, -0.28f);
    const Color light = Shade(body, 0.35f);
    const Color red = Rgb(230, 40, 40), beak = Rgb(255, 170, 30);

    // Feet hang below the body.
    for (float s : {-1.0f, 1.0f}) {
        // The hip bobs but the foot stays at -0.44, so the leg stretches and shrinks as the body
        // moves.
        pen.Line({s * 0.09f, -0.3f + bob}, {s * 0.11f, -0.44f}, 0.035f, beak);
        pen.Line({s * 0.11f, -0.44f}, {s * 0.17f, -0.47f}, 0.03f, beak);
        pen.Line({s * 0.11f, -0.44f}, {s * 0.06f, -0.48f}, 0.03f, beak);
    }
    // Wings behind the body, beating.
    for (float s : {-1.0f, 1.0f}) {
        Vector2 c{s * 0.29f, 0.04f + bob};
        float angle = s * (25.0f + flap);
        pen.Ellipse(c, 0.23f, 0.13f, outline, angle);
        pen.EllipseGradient(c, 0.205f, 0.11f, light, dark, angle);
        float a = angle * 3.14159f / 180.0f;
        // The left wing's angle is negative, and the s before the sine turns it back, so both tips
        // lie equally high: at 25 degrees, 0.15 out and 0.07 up from the wing's centre.
        Vector2 tip{c.x + s * std::cos(a) * 0.17f, c.y + s * std::sin(a) * 0.17f};
        pen.Ellipse(tip, 0.06f, 0.045f, Shade(body, 0.6f), angle);
    }
    // Body and belly.
    pen.Ellipse({0, -0.03f + bob}, 0.305f, 0.33f, outline);
    pen.EllipseGradient({-0.05f, 0.02f + bob}, 0.28f, 0.305f, light, dark);
    pen.EllipseGradient({0, -0.1f + bob}, 0.17f, 0.17f, Shade(body, 0.62f), Alpha(Shade(body, 0.4f), 0.0f));
    // Head with comb.
    Vector2 head{0, 0.22f + bob * 1.6f};
    for (int i = -1; i <= 1; ++i)
        pen.Circle({head.x + float(i) * 0.065f, head.y + 0.2f - std::fabs(float(i)) * 0.03f}, 0.07f,
                   Shade(red, -0.5f));
    // A second pass, because the circles overlap: filled one by one, the next lobe's dark rim
    // would cut into the red of the last.
    for (int i = -1; i <= 1; ++i)
        pen.Circle({head.x + float(i) * 0.065f, head.y + 0.2f - std::fabs(float(i)) * 0.03f}, 0.055f, red);
    pen.Circle(head, 0.2f, outline);
    pen.EllipseGradient({head.x - 0.03f, head.y + 0.02f}, 0.18f, 0.18f, light, body);
    // Eyes: white, pupils, angry brows; a blink now and then.
    // The frames are painted open-eyed (at loop times, which never blink); a blink is drawn from shapes.
    float blink = Blinking(t) ? 0.15f : 1.0f;
    for (float s : {-1.0f, 1.0f}) {
        Vector2 e{head.x + s * 0.075f, head.y + 0.03f};
        pen.Ellipse(e, 0.056f, 0.06f * blink, {1, 1, 1, 1});
        // A blinking eye is squeezed to a vertical radius of 0.009, and a pupil of radius 0.028
        // would stick out of it.
        if (blink > 0.5f) pen.Circle({e.x - s * 0.012f, e.y - 0.012f}, 0.028f, Rgb(20, 20, 30));
        pen.Line({e.x - s * 0.06f, e.y + 0.095f}, {e.x + s * 0.045f, e.y + 0.06f}, 0.03f, outline);
    }
    // Beak and wattle.
    pen.Triangle({head.x - 0.06f, head.y - 0.045f}, {head.x + 0.06f, head.y - 0.045f},
                 {head.x, head.y - 0.15f}, Shade(beak, 0.2f), Shade(beak, 0.2f), Shade(beak, -0.25f));
    pen.Ellipse({head.x + 0.025f, head.y - 0.16f}, 0.03f, 0.045f, red);
}

void EnemyPainter::Stone(ShapeBatch& pen, const LookFrame& frame, std::uint32_t seed) {
    // A lumpy rock tumbling slowly; its outline is fixed per kind so it does not wobble.
    constexpr int n = 11;
    std::array<Vector2, n> rim, inner;
    float spin = float(frame.time) * 0.7f;
    for (int i = 0; i < n; ++i) {
        // The spin goes into the angle of each rim point and crater but not into the hash, so the
        // rock turns as one piece, a full turn in about nine seconds.
        float a = float(i) / float(n) * 6.2831853f + spin;
        float r = 0.4f + (Hash01(seed, std::uint32_t(i)) - 0.5f) * 0.1f;
        rim[std::size_t(i)] = {std::cos(a) * r, std::sin(a) * r};
        inner[std::size_t(i)] = {std::cos(a) * (r - 0.04f), std::sin(a) * (r - 0.04f)};
    }
    pen.Polygon(rim, Rgb(40, 32, 30));
    pen.PolygonGradient(inner, Rgb(168, 150, 132), Rgb(96, 82, 72));
    // Lit side and craters.
    pen.Ellipse({-0.12f, 0.13f}, 0.16f, 0.1f, Rgb(200, 186, 170, 0.45f), 35);
    for (int k = 0; k < 4; ++k) {
        float a = Hash01(seed, 20 + std::uint32_t(k)) * 6.2831853f + spin;
        float d = 0.08f + Hash01(seed, 30 + std::uint32_t(k)) * 0.2f;
        float r = 0.045f + Hash01(seed, 40 + std::uint32_t(k)) * 0.05f;
        Vector2 c{std::cos(a) * d, std::sin(a) * d};
        pen.Circle(c, r, Rgb(84, 70, 62));
        // The paler floor is pushed down and right, leaving a dark crescent on the lit side, which
        // reads as a hollow.
        pen.Circle({c.x + r * 0.25f, c.y - r * 0.25f}, r * 0.7f, Rgb(120, 104, 92));
    }
}

}  // namespace art
