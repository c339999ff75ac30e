/*
 * Supplies the rectangle arithmetic, the byte conversion of colours and the change tracking behind
 * textures. Edits to a texture gather in one dirty rectangle and raise its version, until Uploaded
 * empties the rectangle for the next round.
 */
#include "platform/art/Backend.h"

#include <algorithm>
#include <atomic>

namespace art {

namespace {
std::uint8_t Byte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// Counting starts at 1, so 0 is never the id of a texture; relaxed order is enough because only
// uniqueness matters.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

IRect Intersect(const IRect& a, const IRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

IRect Union(const IRect& a, const IRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rgba8 ToRgba8(engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Texture::Texture() : id_(NextTextureId()) {}

Texture::Texture(int width, int height) : Texture() {
    Reset(width, height);
}

void Texture::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0U);
    opaque_ = false;
    ++version_;
    dirty_ = {0, 0, width_, height_};
}

void Texture::Touch(const IRect& area) {
    // Cut to the image before joining, so a backend never copies outside it; two small far-apart
    // edits still mark the whole box around them.
    dirty_ = Union(dirty_, Intersect(area, {0, 0, width_, height_}));
    ++version_;
}

}  // namespace art
