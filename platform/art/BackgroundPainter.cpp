/*
 * Paints a scrolling space backdrop in two parts: a still layer of sky, clouds, planet and fixed
 * stars, and two star layers built anew each frame over time. Both cover a pair of identical tiles
 * stacked in y, from -0.5 to 1.5. Positions are hashed from the look's name, so one name gives the
 * same sky every time and nothing is stored between frames.
 */
#include "platform/art/BackgroundPainter.h"

#include <cmath>

#include "platform/art/Noise.h"

namespace art {

using engine::Color;
using engine::Vector2;

bool BackgroundPainter::Draws(std::string_view name) const {
    return InFamily(name, "background") || InFamily(name, "bg") || InFamily(name, "space");
}

engine::Rect BackgroundPainter::StillBounds(std::string_view) const {
    return {-0.5f, -0.5f, 0.5f, 1.5f};
}

void BackgroundPainter::PaintStill(ShapeBatch& pen, std::string_view name) {
    std::uint32_t seed = HashName(name);
    // The fill spans the whole still bounds and must come first, since the clouds are added onto
    // it.
    pen.RectGradient({0, 0.5f}, 1.0f, 2.0f, Rgb(8, 8, 30), Rgb(8, 8, 30));
    // Clouds reach across tile edges, so the tiles on either side draw theirs too.
    for (float dy : {-1.0f, 0.0f, 1.0f, 2.0f}) Nebulae(pen, dy, seed);
    Tile(pen, 0.0f, seed, 0.0f);
    Tile(pen, 1.0f, seed, 0.0f);
}

void BackgroundPainter::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    std::uint32_t seed = HashName(name);
    const float t = float(frame.time);
    // Parallax star layers, scrolling on their own clock inside the tile pair.
    for (int layer = 0; layer < 2; ++layer) {
        // Tiles per second: the small, dim layer needs 50 seconds to cross one tile, the larger
        // one about 22, which gives the depth.
        float speed = layer == 0 ? 0.02f : 0.045f;
        int count = layer == 0 ? 40 : 18;
        float size = layer == 0 ? 0.0016f : 0.0026f;
        for (int i = 0; i < count; ++i) {
            std::uint32_t k = std::uint32_t(1000 + layer * 200 + i);
            float x = Hash01(seed, k) - 0.5f;
            float y = Hash01(seed, k + 7777);
            y = y - t * speed;
            // Floor wraps negative values too: a star at 0.3 that has moved 0.5 stands at -0.2 and
            // comes back as 0.8.
            y = y - std::floor(y);  // 0..1 within the tile
            float tw = 0.6f + 0.4f * std::sin(t * (1.5f + Hash01(seed, k + 3)) * 3.0f + float(i));
            Color c = layer == 0 ? Rgb(190, 210, 255, 0.75f * tw) : Rgb(255, 255, 255, tw);
            // One copy for each tile: y 0.3 is drawn at -0.2 and 0.8. When a star wraps from 0 to
            // 1, the copy at 0.5 passes to the other tile without a jump.
            for (float dy : {-0.5f, 0.5f}) {
                Vector2 p{x, y + dy};
                pen.Quad({p.x - size, p.y}, {p.x, p.y + size * 1.8f}, {p.x + size, p.y},
                         {p.x, p.y - size * 1.8f}, c, c, c, c);
            }
        }
    }
}

void BackgroundPainter::Nebulae(ShapeBatch& pen, float dy, std::uint32_t seed) {
    // Large soft clouds.
    pen.SetBlend(Blend::Add);
    static const Color clouds[] = {Rgb(90, 40, 160, 0.22f), Rgb(30, 80, 170, 0.22f), Rgb(150, 40, 110, 0.16f),
                                   Rgb(20, 120, 140, 0.14f)};
    for (int i = 0; i < 4; ++i) {
        float x = (Hash01(seed, 50 + std::uint32_t(i)) - 0.5f) * 0.5f;
        float y = Hash01(seed, 60 + std::uint32_t(i)) - 0.5f + dy;
        // With ry up to 0.28, a cloud centred near a tile edge reaches well into the next tile.
        float rx = 0.2f + Hash01(seed, 70 + std::uint32_t(i)) * 0.15f, ry = rx * 0.8f;
        pen.EllipseGradient({x, y}, rx, ry, clouds[i], Alpha(clouds[i], 0), 20.0f * float(i));
        pen.EllipseGradient({x + 0.05f, y - 0.04f}, rx * 0.5f, ry * 0.5f, Alpha(clouds[i], 1.3f),
                            Alpha(clouds[i], 0));
    }
    pen.SetBlend(Blend::Alpha);
}

void BackgroundPainter::Tile(ShapeBatch& pen, float dy, std::uint32_t seed, float time) {
    // A distant ringed planet, once per tile: the back of the ring, the planet, then the front.
    {
        // The ring reaches only about 0.03 from this centre, far from the tile's edges, so no
        // copies from neighbouring tiles are needed.
        Vector2 c{0.16f, -0.22f + dy};
        float r = 0.016f;
        Color ring = Rgb(210, 180, 240, 0.55f);
        pen.Ring(c, r * 1.5f, r * 1.8f, ring, 0, 180);
        pen.EllipseGradient({c.x - r * 0.35f, c.y + r * 0.35f}, r, r, Rgb(250, 180, 130), Rgb(110, 50, 90));
        pen.Circle({c.x + r * 0.25f, c.y - r * 0.25f}, r * 0.75f, Rgb(30, 10, 40, 0.35f));
        pen.Ring(c, r * 1.5f, r * 1.8f, ring, 180, 360);
    }
    // Fixed stars: mostly tiny, a few bright with a cross glint.
    for (int i = 0; i < 70; ++i) {
        std::uint32_t k = std::uint32_t(i);
        float x = Hash01(seed, k * 3 + 100) - 0.5f;
        float y = Hash01(seed, k * 3 + 101) - 0.5f + dy;
        float b = Hash01(seed, k * 3 + 102);
        // PaintStill passes time 0, which leaves sin(i): a fixed brightness for each star, 0.7 for
        // star 0 and about 0.95 for star 1.
        float tw = 0.7f + 0.3f * std::sin(time * (2.0f + b * 3.0f) + float(i));
        float s = 0.0015f + b * b * 0.0035f;
        Color c = Hsv(0.55f + b * 0.2f, 0.15f, 1.0f, (0.45f + 0.55f * b) * tw);
        pen.Quad({x - s, y}, {x, y + s}, {x + s, y}, {x, y - s}, c, c, c, c);
        if (b > 0.92f) {
            pen.SetBlend(Blend::Add);
            pen.Line({x - s * 3.5f, y}, {x + s * 3.5f, y}, s * 0.35f, Alpha(c, 0.6f));
            pen.Line({x, y - s * 3.5f}, {x, y + s * 3.5f}, s * 0.35f, Alpha(c, 0.6f));
            // Put back before the next star, whose quad is meant to be blended and not added.
            pen.SetBlend(Blend::Alpha);
        }
    }
}

}  // namespace art
