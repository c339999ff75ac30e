#pragma once
// Draws the frame's triangles and atlas quads straight into 32-bit pixels on the processor: the
// off-screen screenshots, the atlas's frames and the still layers are drawn with it. Generic
// per-pixel code (a format lookup and a blend-mode switch for every pixel) would spend nearly all
// of a bullet-hell frame; here the pixels are 32-bit ARGB and every layer is blended premultiplied,
// so one tight loop serves both mixings: a pixel of alpha 0 with colour adds its colour.
//
// Coverage follows the usual rules: a pixel is drawn when its centre lies inside (the top and left
// edges of a triangle count as inside, the bottom and right ones do not), textures are sampled at
// the nearest texel, and everything is clipped to the clip rectangle.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Vector.h"
#include "platform/art/Backend.h"

namespace art {

/// 32-bit premultiplied pixels (0xAARRGGBB) that a quad samples: a rectangle inside a larger image.
struct Texels {
    const std::uint32_t* pixels = nullptr;
    /// Pixels from one row to the next.
    int pitch = 0;
    /// The rectangle sampled, in pixels of the image.
    IRect area{};
    /// Every texel has alpha 255.
    bool opaque = false;
};

/// Blends into 32-bit ARGB pixels.
class SoftRaster {
public:
    /// Draws into `pixels` (`width` by `height`, `pitch` pixels a row). The clip is the whole image.
    void Target(std::uint32_t* pixels, int width, int height, int pitch);
    /// True when there is a target.
    bool HasTarget() const { return pixels_ != nullptr; }
    /// Only pixels inside `clip` (cut to the image) are drawn from now on.
    void SetClip(const IRect& clip);
    /// The clip back to the whole image.
    void ClearClip() { SetClip({0, 0, width_, height_}); }

    /// The clip's pixels set to `colour` (opaque, premultiplied as it is).
    void Fill(Rgba8 colour);
    /// Triangles `indices` (three a triangle) of `vertices`, each corner's colour (straight alpha)
    /// blended over the pixels or added to them, shaded evenly between the corners.
    void Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend);
    /// The image `texels` stretched onto the parallelogram with corners `corners` (top-left, top-right,
    /// bottom-right; the fourth follows), every texel multiplied by `tint` (straight alpha) and
    /// blended premultiplied.
    void Quad(const std::array<engine::Vector2, 3>& corners, const Texels& texels, Rgba8 tint);

    /// `dst` with premultiplied `src` over it: src + dst * (1 - src alpha), each channel at most 255.
    static std::uint32_t Over(std::uint32_t dst, std::uint32_t src);
    /// Premultiplied `p` with each channel multiplied by the matching byte of `factors` (ARGB) / 255.
    static std::uint32_t Modulate(std::uint32_t p, std::uint32_t factors);

private:
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, bool add);

    // Pixels of a row gathered or shaded before they are blended, a run at a time.
    static constexpr int kRun = 256;
    std::array<std::uint32_t, kRun> run_{};
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    IRect clip_{};
};

}  // namespace art
