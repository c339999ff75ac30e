/*
 * Plays one-shot bursts as a function of progress: Paint turns the instance's age into k, 0 at
 * birth and 1 at the end, derives a seed and hands both to one of four painters. These keep no
 * particles between frames; positions, sizes and fades are worked out afresh from k and the seeded
 * hash. Duration is the shared clock, used by Paint for k and by Sprites for the loop's length, so
 * the two stay in step. Kinds are found by substrings of the name, and the first match wins.
 */
#include "platform/art/EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {
constexpr float kTau = 6.2831853f;
bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}
}  // namespace

bool EffectPainter::Draws(std::string_view name) const {
    return InFamily(name, "fx") || InFamily(name, "effect") || InFamily(name, "explosion") ||
           InFamily(name, "particle");
}

SpriteLoop EffectPainter::Sprites(std::string_view name) const {
    // Bursts go off by the dozen in a busy battle: thirty frames a second of each, in three
    // scatterings, reaching past the box where the fireballs fly out.
    const float seconds = Duration(name);
    // At thirty frames a second the 1.2 s blast gets 36 frames and the 0.25 s hit 7.5, rounded to
    // 8, which is also the floor.
    return {std::max(8, int(std::lround(seconds * 30.0f))), seconds, true, 3, 0.75f};
}

float EffectPainter::Duration(std::string_view name) {
    if (Has(name, "boss") || Has(name, "big")) return 1.2f;
    if (Has(name, "pickup") || Has(name, "sparkle") || Has(name, "coin")) return 0.5f;
    if (Has(name, "hit")) return 0.25f;
    if (Has(name, "feather")) return 0.9f;
    return 0.7f;
}

// Time minus age is the moment of birth, which stays put while both grow, so the seed holds for
// the whole life and the scatter does not jump between frames. The age must not be negative, as
// Sparkle and Feathers take the square root of k.
void EffectPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    float k = frame.age / Duration(name);
    if (k >= 1.0f) return;
    // Instances spawned at different moments scatter differently.
    std::uint32_t seed =
        Hash(std::uint32_t(std::llround((frame.time - double(frame.age)) * 997.0)) ^ HashName(name));
    if (Has(name, "pickup") || Has(name, "sparkle") || Has(name, "coin"))
        Sparkle(pen, k, seed);
    else if (Has(name, "hit"))
        Hit(pen, k, seed);
    else if (Has(name, "feather") || Has(name, "chicken"))
        Feathers(pen, k, seed);
    else
        Explosion(pen, k, seed, Has(name, "boss") || Has(name, "big"));
}

// Each random property reads its own range of hash indices (delays from 1, angles from 10,
// distances from 20, sparks from 40 and 80, smoke from 120); overlapping ranges would tie one
// property to another. The smoke is drawn before any blend mode is set here, so the pen must
// arrive in alpha.
void EffectPainter::Explosion(ShapeBatch& pen, float k, std::uint32_t seed, bool big) {
    float fade = 1 - k;
    // Smoke first, so the fire burns over it; it lingers as the fire dies.
    for (int i = 0; i < 6; ++i) {
        float a = Hash01(seed, 120 + std::uint32_t(i)) * kTau;
        float d = 0.06f + 0.2f * k;
        float r = 0.1f + 0.14f * k;
        pen.Circle({std::cos(a) * d, std::sin(a) * d + k * 0.06f}, r,
                   Rgb(120, 100, 110, 0.22f * Smooth(0.1f, 0.35f, k) * fade));
    }
    pen.SetBlend(Blend::Add);
    // A white flash at the very start.
    if (k < 0.2f) pen.Glow({0, 0}, 0.25f + k * 1.6f, {1, 1, 0.95f, (1 - k / 0.2f)}, {1, 0.9f, 0.6f, 0});
    // Fireballs: one in the middle, more for a big blast, each growing and cooling from white to red.
    int balls = big ? 7 : 4;
    for (int i = 0; i < balls; ++i) {
        float delay = i == 0 ? 0 : Hash01(seed, std::uint32_t(i)) * 0.3f;
        // Stretches what is left after the delay over 0 to 1, so late balls still finish with the
        // rest: with a delay of 0.2, k = 0.6 gives 0.4 / 0.8 = 0.5.
        float local = (k - delay) / (1 - delay);
        // Not lit yet; this also keeps a negative number out of the square root below.
        if (local <= 0) continue;
        float a = Hash01(seed, 10 + std::uint32_t(i)) * kTau;
        float d = i == 0 ? 0 : 0.1f + Hash01(seed, 20 + std::uint32_t(i)) * 0.16f;
        Vector2 c{std::cos(a) * d, std::sin(a) * d};
        float r = (i == 0 ? 0.4f : 0.24f) * std::sqrt(local) + 0.05f;
        float heat = 1 - local;
        Color core = Color::Lerp(Rgb(255, 70, 20, 0), Rgb(255, 245, 190, 1), heat);
        pen.Glow(c, r, core, Rgb(255, 80, 10, 0));
        pen.Glow(c, r * 0.55f, Alpha(Color::Lerp(Rgb(255, 120, 40), Rgb(255, 255, 230), heat), heat),
                 Rgb(255, 160, 60, 0));
    }
    // Sparks flying out as streaks, slowing down.
    int sparks = big ? 24 : 16;
    for (int i = 0; i < sparks; ++i) {
        float a = Hash01(seed, 40 + std::uint32_t(i)) * kTau;
        float speed = 0.3f + Hash01(seed, 80 + std::uint32_t(i)) * 0.2f;
        // Sparks start fast and slow down: at k = 0.5 one has already covered 0.75 of its reach.
        float d = speed * (1 - (1 - k) * (1 - k));
        Vector2 dir{std::cos(a), std::sin(a)};
        Vector2 head{dir.x * d, dir.y * d}, tail{dir.x * d * 0.65f, dir.y * d * 0.65f};
        pen.Line(tail, head, 0.03f * fade + 0.006f, Rgb(255, 225, 130, fade));
    }
    // A shock ring.
    float ring = 0.12f + k * 0.38f;
    pen.Ring({0, 0}, ring - 0.025f * fade - 0.005f, ring, Rgb(255, 210, 150, 0.7f * fade));
    pen.SetBlend(Blend::Alpha);
}

void EffectPainter::Sparkle(ShapeBatch& pen, float k, std::uint32_t seed) {
    float fade = 1 - k;
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.12f + 0.12f * k, Rgb(255, 225, 90, 0.9f * fade), Rgb(255, 170, 20, 0));
    float ring = 0.12f + 0.34f * std::sqrt(k);
    pen.Ring({0, 0}, ring - 0.03f * fade - 0.006f, ring, Rgb(255, 235, 140, 0.9f * fade));
    for (int i = 0; i < 8; ++i) {
        float a = float(i) / 8.0f * kTau + Hash01(seed, 0) * kTau;
        // The same formula as the ring's outer edge, so the stars ride on it; the square root puts
        // half the way behind them at k = 0.25.
        float d = 0.12f + 0.34f * std::sqrt(k);
        float s = 0.11f * fade + 0.015f;
        pen.Star({std::cos(a) * d, std::sin(a) * d}, s, s * 0.25f, {1, 1, 0.8f, fade}, 4, k * 90.0f);
    }
    pen.SetBlend(Blend::Alpha);
}

void EffectPainter::Hit(ShapeBatch& pen, float k, std::uint32_t seed) {
    float fade = 1 - k;
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.1f + 0.12f * k, Rgb(255, 250, 200, fade), Rgb(255, 160, 40, 0));
    for (int i = 0; i < 6; ++i) {
        float a = Hash01(seed, std::uint32_t(i)) * kTau;
        float d = 0.12f + 0.32f * k;
        pen.Line({std::cos(a) * d * 0.45f, std::sin(a) * d * 0.45f}, {std::cos(a) * d, std::sin(a) * d},
                 0.035f, Rgb(255, 240, 170, fade));
    }
    pen.SetBlend(Blend::Alpha);
}

void EffectPainter::Feathers(ShapeBatch& pen, float k, std::uint32_t seed) {
    float fade = 1 - k * k;
    pen.SetBlend(Blend::Add);
    if (k < 0.3f) pen.Glow({0, 0}, 0.2f + k, Rgb(255, 220, 160, 0.7f * (1 - k / 0.3f)), Rgb(255, 160, 60, 0));
    pen.SetBlend(Blend::Alpha);
    for (int i = 0; i < 10; ++i) {
        float a = Hash01(seed, std::uint32_t(i)) * kTau;
        float d = (0.15f + 0.25f * Hash01(seed, 30 + std::uint32_t(i))) * std::sqrt(k);
        // The fall grows with the square of k while the outward push flattens out, so feathers
        // burst first and sink later.
        float fall = k * k * 0.25f;
        float sway = std::sin(k * 9.0f + float(i)) * 0.04f;
        Vector2 c{std::cos(a) * d + sway, std::sin(a) * d - fall};
        float angle = std::sin(k * 7.0f + float(i) * 1.3f) * 50.0f + float(i) * 36.0f;
        pen.Ellipse(c, 0.1f, 0.04f, Rgb(120, 100, 90, 0.6f * fade), angle);
        pen.Ellipse(c, 0.09f, 0.032f, Rgb(255, 252, 245, fade), angle);
        pen.Ellipse(c, 0.06f, 0.008f, Rgb(210, 200, 190, fade), angle);
    }
}

}  // namespace art
