#include "platform/art/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art {

namespace {

// Positions are taken to a sixteenth of a pixel; edge functions then fit 64 bits for any position
// within this many pixels of the image.
constexpr int kSubBits = 4;
constexpr float kSub = float(1 << kSubBits);
constexpr float kFar = float(1 << 24);

// Rounded to the nearest whole number (halves away from zero), without a library call.
std::int32_t Round(float v) {
    return std::int32_t(v + (v >= 0 ? 0.5f : -0.5f));
}

std::int64_t Fixed(float v) {
    return std::int64_t(Round(std::clamp(v, -kFar, kFar) * kSub));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

// x * k / 255, rounded, for two 8-bit channels at once (bits 0-7 and 16-23).
std::uint32_t ScalePair(std::uint32_t pair, std::uint32_t k) {
    std::uint32_t t = pair * k + 0x00800080U;
    return ((t + ((t >> 8) & 0x00FF00FFU)) >> 8) & 0x00FF00FFU;
}

// Each of two 9-bit sums (bits 0-8 and 16-24) held at 255.
std::uint32_t SaturatePair(std::uint32_t pair) {
    const std::uint32_t over = pair & 0x01000100U;
    return (pair | (over - (over >> 8))) & 0x00FF00FFU;
}

std::uint32_t MulByte(std::uint32_t c, std::uint32_t k) {
    std::uint32_t t = c * k + 128;
    return (t + (t >> 8)) >> 8;
}

// A straight colour premultiplied: alpha kept when blended, 0 when added.
std::uint32_t Premultiply(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, bool add) {
    return (add ? 0U : a << 24) | MulByte(r, a) << 16 | MulByte(g, a) << 8 | MulByte(b, a);
}

#if defined(__SSE2__)
// x * k / 255, rounded, in eight 16-bit lanes (x, k up to 255).
__m128i Scale16(__m128i x, __m128i k) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four premultiplied pixels, each channel multiplied by the bytes of `factors` (two pixels' worth
// in 16-bit lanes).
__m128i Modulate4(__m128i p, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(Scale16(_mm_unpacklo_epi8(p, zero), factors),
                            Scale16(_mm_unpackhi_epi8(p, zero), factors));
}

// Four premultiplied pixels over four: the same sums as SoftRaster::Over.
__m128i Over4(__m128i dst, __m128i src) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(src, 24));
    const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));
    const __m128i lo = Scale16(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(kk, kk));
    const __m128i hi = Scale16(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(kk, kk));
    return _mm_adds_epu8(_mm_packus_epi16(lo, hi), src);
}
#endif

// Premultiplied `src` over `dst`, n pixels, each src multiplied by the bytes of `factors` first.
void BlendRun(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factors) {
    const bool plain = factors == 0xFFFFFFFFU;
    int i = 0;
#if defined(__SSE2__)
    const __m128i f = _mm_unpacklo_epi8(_mm_set1_epi32(int(factors)), _mm_setzero_si128());
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!plain) p = Modulate4(p, f);
        auto* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Over4(_mm_loadu_si128(d), p));
    }
#endif
    for (; i < n; ++i)
        dst[i] = SoftRaster::Over(dst[i], plain ? src[i] : SoftRaster::Modulate(src[i], factors));
}

// One premultiplied colour over n pixels.
void FillRun(std::uint32_t* dst, std::uint32_t src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i p = _mm_set1_epi32(int(src));
    for (; i + 4 <= n; i += 4) {
        auto* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Over4(_mm_loadu_si128(d), p));
    }
#endif
    for (; i < n; ++i) dst[i] = SoftRaster::Over(dst[i], src);
}

}  // namespace

std::uint32_t SoftRaster::Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t k = 255 - (src >> 24);
    std::uint32_t rb = dst & 0x00FF00FFU, ag = (dst >> 8) & 0x00FF00FFU;
    if (k != 255) {
        rb = ScalePair(rb, k);
        ag = ScalePair(ag, k);
    }
    rb = SaturatePair(rb + (src & 0x00FF00FFU));
    ag = SaturatePair(ag + ((src >> 8) & 0x00FF00FFU));
    return ag << 8 | rb;
}

std::uint32_t SoftRaster::Modulate(std::uint32_t p, std::uint32_t f) {
    return MulByte(p >> 24, f >> 24) << 24 | MulByte((p >> 16) & 0xFF, (f >> 16) & 0xFF) << 16 |
           MulByte((p >> 8) & 0xFF, (f >> 8) & 0xFF) << 8 | MulByte(p & 0xFF, f & 0xFF);
}

void SoftRaster::Target(std::uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    ClearClip();
}

void SoftRaster::SetClip(const IRect& clip) {
    const int x0 = std::max(0, clip.x), y0 = std::max(0, clip.y);
    const int x1 = std::min(width_, clip.x + clip.w), y1 = std::min(height_, clip.y + clip.h);
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftRaster::Fill(Rgba8 c) {
    if (!pixels_) return;
    const std::uint32_t p =
        std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    for (int y = clip_.y; y < clip_.y + clip_.h; ++y)
        std::fill_n(pixels_ + std::ptrdiff_t(y) * pitch_ + clip_.x, clip_.w, p);
}

void SoftRaster::Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) {
    if (!pixels_ || clip_.w <= 0 || clip_.h <= 0) return;
    const int count = int(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        Triangle(vertices[std::size_t(a)], vertices[std::size_t(b)], vertices[std::size_t(c)],
                 blend == Blend::Add);
    }
}

void SoftRaster::Triangle(const Vertex& va, const Vertex& vb0, const Vertex& vc0, bool add) {
    const Vertex* vb = &vb0;
    const Vertex* vc = &vc0;
    std::int64_t ax = Fixed(va.x), ay = Fixed(va.y);
    std::int64_t bx = Fixed(vb->x), by = Fixed(vb->y);
    std::int64_t cx = Fixed(vc->x), cy = Fixed(vc->y);
    std::int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {  // turn it round, so that inside is where every edge function is positive
        std::swap(vb, vc);
        std::swap(bx, cx);
        std::swap(by, cy);
        area = -area;
    }
    if (va.color.a == 0 && vb->color.a == 0 && vc->color.a == 0) return;

    // The pixels whose centres the triangle's bounds hold, cut to the clip.
    const auto lowPixel = [](std::int64_t v) {
        return int(CeilDiv(v - (1 << (kSubBits - 1)), 1 << kSubBits));
    };
    int x0 = std::max<int>(clip_.x, lowPixel(std::min({ax, bx, cx})));
    int x1 = std::min<int>(clip_.x + clip_.w, lowPixel(std::max({ax, bx, cx}) + 1));
    // Colours are found from the triangle's own top row, so that a clip cutting it (a band of the
    // frame drawn by another thread) changes which pixels are drawn, never their values.
    const int top = lowPixel(std::min({ay, by, cy}));
    int y0 = std::max<int>(clip_.y, top);
    int y1 = std::min<int>(clip_.y + clip_.h, lowPixel(std::max({ay, by, cy}) + 1));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge e runs from p to q; its function grows by stepX a pixel to the right and stepY a row down.
    struct Edge {
        std::int64_t at, stepX, stepY, least;
    };
    const auto edge = [&](std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy) {
        const std::int64_t dx = qx - px, dy = qy - py;
        const std::int64_t sx = (std::int64_t(x0) << kSubBits) + (1 << (kSubBits - 1));
        const std::int64_t sy = (std::int64_t(y0) << kSubBits) + (1 << (kSubBits - 1));
        // Pixels on a top or left edge are drawn, on a bottom or right one not, so that neighbours
        // sharing an edge never both draw it.
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        return Edge{dx * (sy - py) - dy * (sx - px), -dy << kSubBits, dx << kSubBits, topLeft ? 0 : 1};
    };
    Edge edges[3] = {edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)};

    // Colours as planes over the screen, stepped in 16.16 from pixel to pixel.
    const float fx0 = va.x, fy0 = va.y;
    const float e1x = vb->x - fx0, e1y = vb->y - fy0;
    const float e2x = vc->x - fx0, e2y = vc->y - fy0;
    const float det = e1x * e2y - e1y * e2x;
    const bool flat = det == 0 || (std::memcmp(&va.color, &vb->color, sizeof(Rgba8)) == 0 &&
                                   std::memcmp(&va.color, &vc->color, sizeof(Rgba8)) == 0);
    // Each channel's value (times 65536) at the centre of pixel (x0, top) and its steps; a long thin
    // triangle's plane may reach far outside 0..255 at the corners of its bounds, so the starts of
    // runs are found in double and only the runs themselves, inside the triangle, are stepped.
    struct Plane {
        double base, perRow, perPixel;
    };
    Plane planes[4]{};
    const auto channel = [](const Rgba8& c, int i) {
        return float(i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a);
    };
    if (!flat) {
        const float cx0 = float(x0) + 0.5f - fx0, cy0 = float(top) + 0.5f - fy0;
        for (int i = 0; i < 4; ++i) {
            const float c0 = channel(va.color, i), d1 = channel(vb->color, i) - c0,
                        d2 = channel(vc->color, i) - c0;
            const float gx = (d1 * e2y - d2 * e1y) / det, gy = (d2 * e1x - d1 * e2x) / det;
            planes[i] = {(double(c0) + double(gx) * cx0 + double(gy) * cy0) * 65536.0, double(gy) * 65536.0,
                         double(gx) * 65536.0};
        }
    }
    const std::uint32_t flatSrc = Premultiply(va.color.r, va.color.g, va.color.b, va.color.a, add);

    for (int y = y0; y < y1; ++y) {
        // The run of this row inside all three edges.
        std::int64_t from = x0, to = x1;
        for (Edge& e : edges) {
            const std::int64_t need = e.least - e.at;  // at + stepX * k >= least
            if (e.stepX > 0)
                from = std::max(from, x0 + CeilDiv(need, e.stepX));
            else if (e.stepX < 0)
                to = std::min(to, x0 + FloorDiv(-need, -e.stepX) + 1);
            else if (need > 0)
                to = from;
            e.at += e.stepY;
        }
        if (from >= to) continue;
        std::uint32_t* row = pixels_ + std::ptrdiff_t(y) * pitch_;
        if (flat) {
            if (flatSrc) FillRun(row + from, flatSrc, int(to - from));
            continue;
        }
        std::int64_t c[4], step[4];
        for (int i = 0; i < 4; ++i) {
            const Plane& p = planes[i];
            const double start = p.base + p.perRow * double(y - top) + p.perPixel * double(from - x0);
            c[i] = std::int64_t(start);
            step[i] = std::llround(p.perPixel);
        }
        for (std::int64_t x = from; x < to;) {
            const int n = int(std::min<std::int64_t>(to - x, kRun));
            for (int k = 0; k < n; ++k) {
                const auto byte = [](std::int64_t v) {
                    return std::uint32_t(std::clamp<std::int64_t>(v >> 16, 0, 255));
                };
                run_[std::size_t(k)] = Premultiply(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]), add);
                for (int i = 0; i < 4; ++i) c[i] += step[i];
            }
            BlendRun(row + x, run_.data(), n, 0xFFFFFFFFU);
            x += n;
        }
    }
}

void SoftRaster::Quad(const std::array<engine::Vector2, 3>& corners, const Texels& texels, Rgba8 tint) {
    if (!pixels_ || !texels.pixels || texels.area.w <= 0 || texels.area.h <= 0 || tint.a == 0) return;
    if (clip_.w <= 0 || clip_.h <= 0) return;
    const engine::Vector2 tl = corners[0], tr = corners[1], br = corners[2];
    const engine::Vector2 bl{tl.x + br.x - tr.x, tl.y + br.y - tr.y};
    const float w = float(texels.area.w), h = float(texels.area.h);
    // Screen pixels a texel along each of the image's axes, and the way back.
    const float exx = (tr.x - tl.x) / w, exy = (tr.y - tl.y) / w;
    const float eyx = (bl.x - tl.x) / h, eyy = (bl.y - tl.y) / h;
    const float det = exx * eyy - exy * eyx;
    if (std::fabs(det) < 1e-9f) return;
    const float dsdx = eyy / det, dsdy = -eyx / det, dtdx = -exy / det, dtdy = exx / det;

    const float minX = std::min({tl.x, tr.x, br.x, bl.x}), maxX = std::max({tl.x, tr.x, br.x, bl.x});
    const float minY = std::min({tl.y, tr.y, br.y, bl.y}), maxY = std::max({tl.y, tr.y, br.y, bl.y});
    const int x0 = std::max(clip_.x, int(std::ceil(std::max(minX, -kFar) - 0.5f)));
    const int x1 = std::min(clip_.x + clip_.w, int(std::ceil(std::min(maxX, kFar) - 0.5f)));
    const int y0 = std::max(clip_.y, int(std::ceil(std::max(minY, -kFar) - 0.5f)));
    const int y1 = std::min(clip_.y + clip_.h, int(std::ceil(std::min(maxY, kFar) - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;

    // The tint premultiplied, as factors for the premultiplied texels.
    const std::uint32_t ta = tint.a;
    const std::uint32_t factors =
        ta << 24 | MulByte(tint.r, ta) << 16 | MulByte(tint.g, ta) << 8 | MulByte(tint.b, ta);
    const std::uint32_t* image = texels.pixels + std::ptrdiff_t(texels.area.y) * texels.pitch + texels.area.x;
    const int lastS = texels.area.w - 1, lastT = texels.area.h - 1;
    const bool upright = dtdx == 0;

    // Where the interval [0, limit) of a coordinate that starts at v and grows by dv a pixel lies.
    const auto span = [](float v, float dv, float limit, float& from, float& to) {
        if (dv == 0) {
            if (v < 0 || v >= limit) to = from;
            return;
        }
        float a = -v / dv, b = (limit - v) / dv;
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    };
    for (int y = y0; y < y1; ++y) {
        // Texel coordinates at the centre of this row's pixel 0.
        const float qy = float(y) + 0.5f - tl.y, qx = 0.5f - tl.x;
        const float s0 = qx * dsdx + qy * dsdy, t0 = qx * dtdx + qy * dtdy;
        float from = float(x0), to = float(x1);
        span(s0, dsdx, w, from, to);
        span(t0, dtdx, h, from, to);
        const int first = std::max(x0, int(std::ceil(from))), last = std::min(x1, int(std::ceil(to)));
        if (first >= last) continue;
        std::uint32_t* row = pixels_ + std::ptrdiff_t(y) * pitch_;
        auto s = std::int32_t(Round((s0 + dsdx * float(first)) * 65536.0f));
        auto t = std::int32_t(Round((t0 + dtdx * float(first)) * 65536.0f));
        const auto ds = std::int32_t(Round(dsdx * 65536.0f)), dt = std::int32_t(Round(dtdx * 65536.0f));
        const std::uint32_t* line = image + std::ptrdiff_t(std::clamp(t >> 16, 0, lastT)) * texels.pitch;
        for (int x = first; x < last;) {
            // Texels gathered into a run first, so the blending runs over whole registers.
            const int n = std::min(last - x, kRun);
            const int firstS = s >> 16;
            if (upright && ds == 65536 && firstS >= 0 && firstS + n - 1 <= lastS) {
                // Drawn at the size it was painted at: the texels are the run already (and, opaque
                // and untinted, the very pixels: a still layer blitted).
                if (texels.opaque && factors == 0xFFFFFFFFU)
                    std::memcpy(row + x, line + firstS, std::size_t(n) * sizeof(std::uint32_t));
                else
                    BlendRun(row + x, line + firstS, n, factors);
                s += ds * n;
                x += n;
                continue;
            }
            if (upright) {
                for (int k = 0; k < n; ++k, s += ds)
                    run_[std::size_t(k)] = line[std::clamp(s >> 16, 0, lastS)];
            } else {
                for (int k = 0; k < n; ++k, s += ds, t += dt)
                    run_[std::size_t(k)] =
                        image[std::ptrdiff_t(std::clamp(t >> 16, 0, lastT)) * texels.pitch +
                              std::clamp(s >> 16, 0, lastS)];
            }
            BlendRun(row + x, run_.data(), n, factors);
            x += n;
        }
    }
}

}  // namespace art
