#pragma once
// The backend that draws on the processor, with our own rasteriser, into 32-bit ARGB pixels: the
// off-screen screenshots, the atlas's canvas and (where the window has no real GPU) the window's
// frame. Its picture is the reference the other backends match.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/art/Backend.h"
#include "platform/art/SoftRaster.h"

namespace art {

/// Draws into pixels of its own or into memory it is given.
class SoftBackend : public Backend {
public:
    /// Draws into pixels of its own, `width` by `height`, cleared.
    void Resize(int width, int height);
    /// Draws into `pixels` (`pitch` pixels a row), which outlive the drawing.
    void Target(std::uint32_t* pixels, int width, int height, int pitch);
    /// The pixels drawn on (null before Resize or Target).
    std::uint32_t* Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Pixels from one row to the next.
    int Pitch() const { return pitch_; }
    /// The rasteriser, for drawing straight into the pixels.
    SoftRaster& Raster() { return raster_; }

    bool OutputSize(int& width, int& height) const override;
    int MaxTextureSide() const override { return 8192; }
    void Begin() override { raster_.ClearClip(); }
    void SetClip(const IRect& clip) override { raster_.SetClip(clip); }
    void Clear(Rgba8 colour) override { raster_.Fill(colour); }
    void Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) override;
    void Quads(Texture& texture, std::span<const Quad> quads) override;

private:
    std::vector<std::uint32_t> own_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    SoftRaster raster_;
};

}  // namespace art
