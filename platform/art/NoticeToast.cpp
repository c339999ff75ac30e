/*
 * Shows one line of text on a framed band near the top of the output and counts down the time it
 * has left. Show sets the text and the countdown; each Draw takes its opacity from the countdown,
 * shortens it, and then sends the band, the rim and the glyph quads to the backend in that order,
 * so that the text ends up on top.
 */
#include "platform/art/NoticeToast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/art/Glyphs.h"

namespace art {

// An empty text takes down whatever is showing, as Draw does nothing at zero seconds left.
void NoticeToast::Show(std::string text) {
    text_ = std::move(text);
    left_ = text_.empty() ? 0 : kSeconds;
}

void NoticeToast::Draw(Backend& out, Glyphs& glyphs, double dt) {
    if (left_ <= 0) return;
    // Full until half a second is left, then falling evenly: 0.25 s left gives 0.5.
    const float alpha = float(std::clamp(left_ / 0.5, 0.0, 1.0));
    // Counted before the checks below, so a notice runs out even while there is no output or no
    // font to draw it with.
    left_ -= std::max(0.0, dt);
    int outW = 0, outH = 0;
    if (!out.OutputSize(outW, outH) || outW <= 0 || outH <= 0) return;
    const int capPx = std::max(8, outH / 64);
    // The line is only valid until the next Get or EndFrame, so it is used up within this call and
    // not kept.
    const Glyphs::Line* label = glyphs.Get(text_, capPx, false, 0);
    if (!label) return;

    // Shrunk to fit a narrow window rather than cut off.
    const int pad = capPx;
    // Four pads stay free: two inside the band and two between it and the window's edges. With a
    // 320 pixel output and a pad of 8, a label of 400 is scaled by 288 / 400 = 0.72.
    const float fit = std::min(1.0f, float(outW - 4 * pad) / float(std::max(1, label->width)));
    const int w = int(std::lround(float(label->width) * fit));
    const int h = int(std::lround(float(label->height) * fit));
    const IRect band{(outW - w) / 2 - pad, outH / 14, w + 2 * pad, h + pad};
    const float gx = float((outW - w) / 2), gy = float(band.y + pad / 2);

    out.SetClip({0, 0, outW, outH});
    // The dark band, then its one-pixel rim.
    const auto rect = [](std::vector<Vertex>& v, std::vector<int>& idx, IRect r, Rgba8 c) {
        // Several rectangles share one list, so the indices count from the vertices already in it.
        const int first = int(v.size());
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        v.insert(v.end(), {{x0, y0, c}, {x1, y0, c}, {x1, y1, c}, {x0, y1, c}});
        idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    rect(vertices, indices, band, {24, 18, 30, std::uint8_t(std::lround(215 * alpha))});
    out.Triangles(vertices, indices, Blend::Alpha);
    vertices.clear();
    indices.clear();
    const Rgba8 rim{255, 190, 90, std::uint8_t(std::lround(255 * alpha))};
    rect(vertices, indices, {band.x, band.y, band.w, 1}, rim);
    rect(vertices, indices, {band.x, band.y + band.h - 1, band.w, 1}, rim);
    // The side strips leave out the top and bottom rows, or the corners would be blended twice and
    // stand out while the rim fades.
    rect(vertices, indices, {band.x, band.y + 1, 1, band.h - 2}, rim);
    rect(vertices, indices, {band.x + band.w - 1, band.y + 1, 1, band.h - 2}, rim);
    out.Triangles(vertices, indices, Blend::Alpha);

    quads_.clear();
    const Rgba8 white{255, 255, 255, std::uint8_t(std::lround(255 * alpha))};
    for (const Glyphs::Placed& g : label->glyphs) {
        const float x0 = gx + float(g.x) * fit, y0 = gy + float(g.y) * fit;
        const float x1 = x0 + float(g.area.w) * fit, y1 = y0 + float(g.area.h) * fit;
        quads_.push_back({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, g.area, white});
    }
    // The atlas is fetched after Get, which may have replaced a full one; the glyph areas refer to
    // the new texture.
    if (!quads_.empty()) out.Quads(glyphs.Atlas(), quads_);
    out.End();
}

}  // namespace art
