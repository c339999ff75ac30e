#pragma once
// What a platform implements to show the game's art. Everything above this line (the painters, the
// sprite atlas, the glyphs, the software rasteriser, the frame's draw list) is the same on every
// platform; a backend only puts what it is given on its screen, in the order given:
//
//   - textures: images the art keeps on the processor (Texture, below); a backend copies a texture
//     into its own memory when first drawn with, and again when its version has moved on (only the
//     rows and columns in Dirty()), then calls Uploaded();
//   - coloured triangles (Triangles), blended or added;
//   - textured quads (Quads), always blended premultiplied;
//   - a clip rectangle (SetClip) and opaque fills of it (Clear).
//
// Coordinates are pixels of the output, x to the right and y downwards, (0, 0) its top-left corner.
// A frame is Begin, any number of the calls above, End; presenting the picture is the platform's own
// business, after End.
//
// Blending, for a backend on a graphics API (colours in 0..1):
//   - Triangles with Blend::Alpha: straight alpha, dst = src.rgb * src.a + dst * (1 - src.a);
//     the colours are interpolated between the corners before the blend.
//   - Triangles with Blend::Add: dst = dst + src.rgb * src.a (the destination alpha is kept).
//   - Quads: texels are premultiplied (0xAARRGGBB words); the quad's tint is straight alpha and
//     multiplies the texel after being premultiplied itself: t = (tint.rgb * tint.a, tint.a),
//     src = texel * t, dst = src + dst * (1 - src.a). A texel of alpha 0 with colour therefore adds
//     its colour: the glow layers of sprites are stored that way, so one blend serves both kinds.
//     Sampling is linear or nearest, as the backend likes: every image has a clear pixel around it.
// The software backend (SoftBackend) is the reference picture: the off-screen screenshots are drawn
// with it.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace art {

/// A rectangle of whole pixels.
struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IRect&) const = default;
    bool Empty() const { return w <= 0 || h <= 0; }
};

/// `a` cut to `b` (empty, at a's corner, when they do not meet).
IRect Intersect(const IRect& a, const IRect& b);
/// The smallest rectangle holding both (an empty one counts as nothing).
IRect Union(const IRect& a, const IRect& b);

/// An 8-bit colour, straight alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// `c` (0..1 channels, clamped) as bytes, rounded.
Rgba8 ToRgba8(engine::Color c);

/// A corner of a coloured triangle.
struct Vertex {
    float x = 0, y = 0;
    Rgba8 color;
};

/// How a coloured triangle mixes with what is under it.
enum class Blend : std::uint8_t { Alpha, Add };

/// An image kept on the processor: premultiplied 0xAARRGGBB words, row after row. Its id is unique
/// among the textures made in the program's run, so a backend can key its copies by it.
class Texture {
public:
    Texture();
    /// A clear image of `width` by `height`.
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Resized and cleared (everything dirty).
    void Reset(int width, int height);
    std::uint64_t Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t* Pixels() { return pixels_.data(); }
    /// Bumped by every Touch; a backend holding an older version copies the dirty part again.
    std::uint64_t Version() const { return version_; }
    /// The part changed since the last Uploaded (the whole image after Reset).
    const IRect& Dirty() const { return dirty_; }
    /// Marks `area` as changed.
    void Touch(const IRect& area);
    /// The backend has copied everything up to this version.
    void Uploaded() { dirty_ = {}; }
    /// True when every texel has alpha 255 (as its painter says): a backend may copy rather than blend.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

private:
    std::uint64_t id_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    IRect dirty_{};
    bool opaque_ = false;
};

/// A textured quad: corners in output pixels (top-left, top-right, bottom-right, bottom-left of the
/// image; a parallelogram), `area` the texels it shows, `tint` straight alpha multiplying them.
struct Quad {
    engine::Vector2 corners[4];
    IRect area;
    Rgba8 tint;
};

/// A platform's screen.
class Backend {
public:
    virtual ~Backend() = default;

    /// The output's size in pixels; false when it cannot tell.
    virtual bool OutputSize(int& width, int& height) const = 0;
    /// The largest texture side it can hold.
    virtual int MaxTextureSide() const { return 4096; }

    /// Starts a frame: the clip is the whole output, nothing else is promised about its pixels.
    virtual void Begin() = 0;
    /// Only pixels inside `clip` (cut to the output) are drawn from now on.
    virtual void SetClip(const IRect& clip) = 0;
    /// The clip's pixels set to `colour` (opaque; no blending).
    virtual void Clear(Rgba8 colour) = 0;
    /// Triangles `indices` (three a triangle) of `vertices`.
    virtual void Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) = 0;
    /// Quads showing parts of `texture`, in order.
    virtual void Quads(Texture& texture, std::span<const Quad> quads) = 0;
    /// Ends the frame (anything still queued is drawn).
    virtual void End() {}
    /// The copy of the texture with this id may go (the texture is gone).
    virtual void Forget(std::uint64_t /*textureId*/) {}
};

}  // namespace art
