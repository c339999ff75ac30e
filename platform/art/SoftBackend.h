#pragma once
// The backend that draws on the processor, with our own rasteriser, into 32-bit ARGB pixels: the
// off-screen screenshots, the atlas's canvas and (where the window has no real GPU) the window's
// frame. Its picture is the reference the other backends match.
//
// With more than one thread, a frame is recorded as it comes and drawn at End in horizontal bands,
// one a thread, each band running every call cut to its rows. The rasteriser finds a pixel's value
// from the triangle or quad alone, never from the clip, so the picture is the same, bit for bit,
// whatever the number of bands. Textures drawn from must keep their texels until End.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/art/Backend.h"
#include "platform/art/SoftRaster.h"

namespace art {

/// Draws into pixels of its own or into memory it is given.
class SoftBackend : public Backend {
public:
    SoftBackend();
    ~SoftBackend() override;
    SoftBackend(const SoftBackend&) = delete;
    SoftBackend& operator=(const SoftBackend&) = delete;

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

    /// Draws with `threads` threads from the next frame on (1, the default: every call is drawn as it
    /// comes, on the calling thread).
    void SetThreads(int threads);
    int Threads() const { return threads_; }
    /// The threads a frame is best drawn with here: the processor's cores, at most 8
    /// (VEXMOOR_DRAW_THREADS says otherwise).
    static int DefaultThreads();

    bool OutputSize(int& width, int& height) const override;
    int MaxTextureSide() const override { return 8192; }
    void Begin() override;
    void SetClip(const IRect& clip) override;
    void Clear(Rgba8 colour) override;
    void Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) override;
    void Quads(Texture& texture, std::span<const Quad> quads) override;
    void End() override;

private:
    struct Command {
        enum class Kind : std::uint8_t { Clear, Triangles, Quads } kind = Kind::Clear;
        Blend blend = Blend::Alpha;
        Rgba8 colour;
        IRect clip;
        // Triangles: vertices and indices from here; quads: quads from `first`.
        std::size_t first = 0, count = 0, firstIndex = 0, indexCount = 0;
        const std::uint32_t* texels = nullptr;
        int texelPitch = 0;
        bool opaque = false;
    };
    struct Workers;
    void Play(SoftRaster& raster, const IRect& band) const;
    void Draw(SoftRaster& raster, const Command& c) const;

    std::vector<std::uint32_t> own_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int threads_ = 1;
    IRect clip_{};
    // The recorded frame (with bands).
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Quad> quads_;
    // One a band; the first is the calling thread's (and the only one without bands).
    std::vector<SoftRaster> rasters_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace art
