/*
 * Draws the things a player collects and the glows they give, all from simple shapes in the unit
 * box. Paint picks a method by name, and each method works out its pose from the frame's time
 * alone, so nothing is carried from one frame to the next. Sprites tells which of these looks may
 * be painted ahead as a loop of frames, and its periods rest on the same clock constants the
 * drawing methods use. Additive glows are mixed with alpha-blended shapes, and each method leaves
 * the pen on alpha blending.
 */
#include "platform/art/PickupPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {
// The animation clocks, in radians per second. Each look repeats exactly after the period of its
// sprite loop, so its painted frames play round without a jump.
constexpr float kTau = 6.2831853f;
constexpr float kItemBreathe = 5.0f;
constexpr float kItemSparkle = 2.5f;  // one orbit in two breaths
constexpr float kCoinSpin = 5.0f;     // the face shows the same width every half turn
constexpr float kCloverSway = 3.0f;
// 3 * 3.0 / 6.283 is about 1.43 a second, so three twinkles fill the 2.09 s sway and both start
// again together.
constexpr float kCloverTwinkle = 3.0f * kCloverSway / kTau;  // twinkles per second: three a sway
constexpr float kGlintSpin = 180.0f;                         // degrees per second; four points
}  // namespace

// "coin.fly" is tested first because it also belongs to the "coin" family and would otherwise get
// the spinning coin's period. A quarter turn brings its four-pointed star back onto itself, hence
// 90 / 180 = 0.5 s. Names that match nothing here, gifts among them, get 0 frames and are drawn
// from shapes each time.
SpriteLoop PickupPainter::Sprites(std::string_view name) const {
    // Coins, items and clovers rain down by the dozen; the shield and the power glows are one each.
    if (name == "coin.fly") return {16, 90.0f / kGlintSpin};
    // Half a turn is a full cycle, since Coin uses only the size of the cosine and not its sign:
    // 3.14 / 5 = 0.63 s, or about 20 ms for each of the 32 frames.
    if (InFamily(name, "coin")) return {32, kTau / 2 / kCoinSpin};
    if (InFamily(name, "clover")) return {96, kTau / kCloverSway};
    if (InFamily(name, "item")) return {96, kTau / kItemSparkle};
    return {};
}

// Has to agree with the chain in Paint: a family added here without a branch there is drawn as an
// item capsule.
bool PickupPainter::Draws(std::string_view name) const {
    return InFamily(name, "item") || InFamily(name, "coin") || InFamily(name, "clover") ||
           InFamily(name, "shield") || InFamily(name, "power") || InFamily(name, "gift");
}

// Exact names come before the family that contains them. What reaches the last branch is an item
// or a gift, drawn by the part after its last dot.
void PickupPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    if (name == "coin.fly")
        CoinGlint(pen, frame);
    else if (InFamily(name, "coin"))
        Coin(pen, frame);
    else if (InFamily(name, "clover"))
        Clover(pen, frame);
    else if (InFamily(name, "shield"))
        Shield(pen, frame);
    else if (name == "power.glow.wing")
        PowerWing(pen, frame);
    else if (InFamily(name, "power"))
        PowerGlow(pen, frame);
    else
        Item(pen, Variant(name), frame);
}

// A kind without a colour of its own takes a hue from the hash of its name, so it looks the same
// every time; an empty kind stays grey. Both also get the star icon.
void PickupPainter::Item(ShapeBatch& pen, std::string_view kind, const LookFrame& frame) {
    const float t = float(frame.time);
    Color face = Rgb(120, 130, 150);
    if (kind == "gun0")
        face = Rgb(255, 176, 40);
    else if (kind == "gun1")
        face = Rgb(40, 200, 120);
    else if (kind == "gun2")
        face = Rgb(150, 80, 240);
    else if (kind == "levelup")
        face = Rgb(40, 170, 255);
    else if (kind == "power")
        face = Rgb(255, 80, 60);
    else if (!kind.empty())
        face = Hsv(Hash01(HashName(kind)), 0.65f, 0.95f);
    // Templates colour their items (a gun item wears its bullets' colour).
    face = HueOf(frame, face);
    // The hue is already in `face`; leaving the tint's colour on the pen would apply it a second
    // time and also stain the white rim and icon.
    KeepTintAlpha(pen, frame);

    // A halo that breathes, a white-rimmed capsule, and a glint sweeping across it.
    float breathe = 0.5f + 0.5f * std::sin(t * kItemBreathe);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(face, 0.35f + 0.25f * breathe), Alpha(face, 0));
    pen.SetBlend(Blend::Alpha);
    pen.RoundedRect({0, 0}, 0.74f, 0.74f, 0.2f, {1, 1, 1, 1}, Rgb(210, 220, 235));
    pen.RoundedRect({0, 0}, 0.64f, 0.64f, 0.16f, Shade(face, 0.3f), Shade(face, -0.35f));
    pen.RoundedRect({0, 0.16f}, 0.54f, 0.22f, 0.1f, {1, 1, 1, 0.35f}, {1, 1, 1, 0.05f});
    const Color ink{1, 1, 1, 1};
    const Color shadow = Alpha(Shade(face, -0.7f), 0.6f);
    // Draws the icon shifted by `o` in one flat colour, so that the same shapes serve for the
    // shadow and then for the white icon over it.
    auto icon = [&](Vector2 o, const Color& c) {
        if (kind == "gun0") {  // a spread of three bolts
            for (int i = -1; i <= 1; ++i)
                pen.Capsule({o.x + float(i) * 0.06f, o.y - 0.16f}, {o.x + float(i) * 0.14f, o.y + 0.16f},
                            0.07f, c);
        } else if (kind == "gun1") {  // a needle beam
            pen.Capsule({o.x, o.y - 0.2f}, {o.x, o.y + 0.2f}, 0.09f, c);
            pen.Capsule({o.x - 0.12f, o.y - 0.12f}, {o.x - 0.12f, o.y + 0.1f}, 0.05f, c);
            pen.Capsule({o.x + 0.12f, o.y - 0.12f}, {o.x + 0.12f, o.y + 0.1f}, 0.05f, c);
        } else if (kind == "gun2") {  // plasma orbs
            pen.Circle({o.x, o.y + 0.07f}, 0.11f, c);
            pen.Circle({o.x - 0.1f, o.y - 0.12f}, 0.06f, c);
            pen.Circle({o.x + 0.1f, o.y - 0.12f}, 0.06f, c);
        } else if (kind == "levelup") {  // an up arrow
            pen.Triangle({o.x - 0.19f, o.y + 0.0f}, {o.x + 0.19f, o.y + 0.0f}, {o.x, o.y + 0.21f}, c);
            pen.Rect({o.x, o.y - 0.1f}, 0.14f, 0.2f, c);
        } else if (kind == "power") {  // a lightning bolt
            std::array<Vector2, 3> a{
                {{o.x + 0.05f, o.y + 0.22f}, {o.x - 0.14f, o.y - 0.02f}, {o.x + 0.02f, o.y - 0.02f}}};
            std::array<Vector2, 3> b{
                {{o.x - 0.04f, o.y - 0.22f}, {o.x + 0.14f, o.y + 0.04f}, {o.x - 0.02f, o.y + 0.04f}}};
            pen.Polygon(a, c);
            pen.Polygon(b, c);
        } else {
            pen.Star(o, 0.2f, 0.09f, c);
        }
    };
    icon({0.02f, -0.025f}, shadow);
    icon({0, 0}, ink);
    // Sparkle orbiting the capsule.
    float a = t * kItemSparkle;
    // The orbit of 0.4 plus the star's 0.08 reaches 0.48, just inside the 0.5 that the sprite loop
    // covers by default.
    Vector2 s{std::cos(a) * 0.4f, std::sin(a) * 0.4f};
    pen.SetBlend(Blend::Add);
    pen.Star(s, 0.08f, 0.02f, {1, 1, 1, 0.9f}, 4, 0);
    pen.SetBlend(Blend::Alpha);
}

void PickupPainter::Coin(ShapeBatch& pen, const LookFrame& frame) {
    // A gold coin spinning about its vertical axis.
    float spin = std::cos(float(frame.time) * kCoinSpin);
    // The floor of 0.08 keeps a thin sliver visible when the coin is edge-on: the half width runs
    // from 0.037 to 0.46. The parts below scale with it, so the face narrows as one.
    float w = std::max(0.08f, std::fabs(spin)) * 0.46f;
    const Color rim = Rgb(170, 100, 10), gold = Rgb(255, 205, 50), shine = Rgb(255, 245, 170);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Rgb(255, 200, 60, 0.3f), Rgb(255, 160, 0, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Ellipse({0, 0}, w + 0.04f, 0.5f, Rgb(120, 70, 0));
    pen.EllipseGradient({0, 0}, w, 0.46f, shine, gold);
    pen.Ellipse({0, 0}, w * 0.7f, 0.33f, rim);
    pen.EllipseGradient({0, 0}, w * 0.62f, 0.29f, gold, Shade(gold, -0.1f));
    // The star shrinks evenly instead of flattening with the coin, so it is left out near the
    // edge-on view. At the limit of 0.2 its radius is about 0.10, still within the inner face's
    // 0.124.
    if (w > 0.2f) pen.Star({0, 0}, 0.17f * w / 0.46f + 0.03f, 0.07f * w / 0.46f, shine, 5, 90);
    pen.Ellipse({-w * 0.45f, 0.2f}, w * 0.12f, 0.1f, {1, 1, 1, 0.7f});
}

void PickupPainter::Clover(ShapeBatch& pen, const LookFrame& frame) {
    float t = float(frame.time);
    float sway = std::sin(t * kCloverSway) * 8.0f;
    const Color leaf = Rgb(60, 200, 80), leafDark = Rgb(20, 110, 40), outline = Rgb(10, 60, 20);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Rgb(140, 255, 120, 0.35f), Rgb(60, 255, 60, 0));
    pen.SetBlend(Blend::Alpha);
    pen.Line({0, -0.05f}, {0.08f, -0.44f}, 0.07f, outline);
    pen.Line({0, -0.05f}, {0.08f, -0.42f}, 0.04f, leafDark);
    for (int i = 0; i < 4; ++i) {
        // The leaves sit on the diagonals and rock together by up to 8 degrees; the stem above
        // stays still.
        float a = (45.0f + 90.0f * float(i) + sway) * 3.14159f / 180.0f;
        Vector2 d{std::cos(a), std::sin(a)};
        // `n` is `d` turned by 90 degrees and sets the two lobes apart. Without sway the first
        // leaf's lobes lie at about (0.19, 0.09) and (0.09, 0.19).
        Vector2 n{-d.y, d.x};
        // Each leaf is a heart: two lobes side by side.
        for (float s : {-1.0f, 1.0f}) {
            Vector2 c{d.x * 0.2f + n.x * s * 0.075f, d.y * 0.2f + n.y * s * 0.075f};
            pen.Circle(c, 0.13f, outline);
        }
        // A second pass, so that the outline of one lobe does not cover the fill of the other. The
        // radii 0.13 and 0.11 leave a border of 0.02.
        for (float s : {-1.0f, 1.0f}) {
            Vector2 c{d.x * 0.2f + n.x * s * 0.075f, d.y * 0.2f + n.y * s * 0.075f};
            pen.EllipseGradient(c, 0.11f, 0.11f, Shade(leaf, 0.35f), leaf);
        }
        pen.Line({0, 0}, {d.x * 0.26f, d.y * 0.26f}, 0.025f, leafDark);
    }
    pen.Circle({0, 0}, 0.05f, leafDark);
    pen.SetBlend(Blend::Add);
    // Runs from 0 to 1 and drops back, so the sparkle appears at full size and shrinks to nothing
    // before the next one.
    float k = std::fmod(t * kCloverTwinkle, 1.0f);
    pen.Star({0.22f, 0.3f}, 0.1f * (1 - k), 0.025f * (1 - k), {1, 1, 0.8f, 1}, 4, 0);
    pen.SetBlend(Blend::Alpha);
}

// The pulse and the spin share no common period, which is fine only because Sprites gives the
// shield no frames.
void PickupPainter::Shield(ShapeBatch& pen, const LookFrame& frame) {
    float t = float(frame.time);
    float pulse = 0.5f + 0.5f * std::sin(t * 4.0f);
    Color c = HueOf(frame, Rgb(90, 220, 255));
    // The template's alpha makes the bubble see-through; the rim stays bright enough to read.
    pen.SetTint({1, 1, 1, std::max(frame.tint.a, 0.75f)});
    pen.SetBlend(Blend::Add);
    pen.RingGradient({0, 0}, 0.3f, 0.5f, Alpha(c, 0.0f), Alpha(c, 0.45f + 0.2f * pulse));
    pen.Ring({0, 0}, 0.47f, 0.5f, Alpha(Shade(c, 0.55f), 0.85f));
    float spin = t * 90.0f;
    // Three arcs of 50 degrees, 120 apart, leave gaps of 70.
    for (int i = 0; i < 3; ++i)
        pen.Ring({0, 0}, 0.41f, 0.44f, Alpha(Shade(c, 0.65f), 0.7f), spin + float(i) * 120.0f,
                 spin + float(i) * 120.0f + 50.0f);
    pen.Ellipse({-0.2f, 0.24f}, 0.1f, 0.05f, {1, 1, 1, 0.35f}, 40);
    pen.SetBlend(Blend::Alpha);
}

void PickupPainter::PowerGlow(ShapeBatch& pen, const LookFrame& frame) {
    float t = float(frame.time);
    float pulse = 0.5f + 0.5f * std::sin(t * 8.0f);
    Color c = HueOf(frame, Rgb(255, 140, 40));
    KeepTintAlpha(pen, frame);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(c, 0.5f + 0.2f * pulse), Alpha(Rgb(255, 40, 120), 0));
    float spin = t * 120.0f;
    for (int i = 0; i < 8; ++i) {
        float a = (spin + float(i) * 45.0f) * 3.14159f / 180.0f;
        Vector2 d{std::cos(a), std::sin(a)};
        // Each ray has a base 0.06 wide across its direction and fades to nothing at 0.48, inside
        // the box.
        pen.Triangle({d.y * 0.03f, -d.x * 0.03f}, {-d.y * 0.03f, d.x * 0.03f}, {d.x * 0.48f, d.y * 0.48f},
                     Rgb(255, 220, 120, 0.5f), Rgb(255, 220, 120, 0.5f), Rgb(255, 100, 40, 0));
    }
    pen.SetBlend(Blend::Alpha);
}

}  // namespace art

namespace art {

void PickupPainter::PowerWing(ShapeBatch& pen, const LookFrame& frame) {
    // A swept wing of flame beside the ship (mirrored for the left side).
    float t = float(frame.time);
    Color c = HueOf(frame, Rgb(255, 200, 90));
    KeepTintAlpha(pen, frame);
    pen.SetBlend(Blend::Add);
    for (int i = 0; i < 3; ++i) {
        float k = float(i) / 3.0f;
        // Swings between 0.8 and 1, which moves a tip between 0.36 and 0.45. The shift of 2.1
        // radians, about a third of a cycle, makes the three flames flicker in turn.
        float flick = 0.9f + 0.1f * std::sin(t * 23.0f + float(i) * 2.1f);
        Vector2 root{-0.3f + k * 0.1f, 0.1f - k * 0.18f};
        Vector2 tip{0.45f * flick, -0.25f - k * 0.15f};
        pen.Triangle({root.x, root.y + 0.12f}, {root.x, root.y - 0.12f}, tip, Alpha(c, 0.85f - k * 0.25f),
                     Alpha(c, 0.85f - k * 0.25f), Alpha(Shade(c, 0.6f), 0.0f));
    }
    pen.Glow({-0.25f, 0.02f}, 0.22f, Alpha(Shade(c, 0.5f), 0.7f), Alpha(c, 0));
    pen.SetBlend(Blend::Alpha);
}

void PickupPainter::CoinGlint(ShapeBatch& pen, const LookFrame& frame) {
    // The sparkle a coin wears on its flight to the counter.
    float t = float(frame.time);
    Color c = HueOf(frame, Rgb(255, 230, 100));
    KeepTintAlpha(pen, frame);
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, Alpha(c, 0.55f), Alpha(c, 0));
    // The four points and kGlintSpin fix the loop length in Sprites; with another number of points
    // the quarter turn there would no longer close the loop.
    pen.Star({0, 0}, 0.48f, 0.06f, Alpha(Shade(c, 0.6f), 0.9f), 4, t * kGlintSpin);
    pen.SetBlend(Blend::Alpha);
}

}  // namespace art
