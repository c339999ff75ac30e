#pragma once
// The looks drawn hundreds of times a frame (bullets, coins, items, effects), painted ahead by their
// own painters into one texture, so that a frame draws each instance as a few textured quads instead
// of building dozens of soft-edged triangles for it on the processor.
//
// A look is kept as a strip of frames per name, tint colour and size (sizes an eighth of an octave
// apart share a strip, painted at the first size met); each frame is painted the first time it is
// shown. Painting happens on the processor, on a canvas of the atlas's own, into one premultiplied
// texture that a backend copies where it draws. A look's glows added under its body, the blended
// body and the sparkles added over it all go into one image: blended premultiplied, a texel of the
// body carries the glow under it, and a texel of alpha 0 adds its colour, so one quad draws the
// whole look as its shapes would have drawn it.
//
// Everything is dropped when the pixel scale changes (a window resize) and when the texture has
// filled up: it then fills again with what is on screen, from the next frame on. A texture that fills
// again at once (more on screen than it holds) is dropped at most once a second; until then what
// does not fit is drawn from shapes, so painting never becomes a per-frame cost.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "platform/art/LookPainter.h"
#include "platform/art/ShapeBatch.h"
#include "platform/art/SoftBackend.h"

namespace art {

/// Painted frames of the many-instance looks, in one texture.
class SpriteAtlas {
public:
    /// One painted frame of a look.
    struct Cell {
        bool painted = false;
        /// Where the image lies in the texture, in its pixels (empty: the frame shows nothing).
        IRect area;
        /// What the image covers of the look, in box units (y up): only its lit part, plus a clear
        /// pixel round it, so that no pixel is blended for nothing.
        engine::Rect box{};
    };
    /// The frames of one look in one colour at one size.
    struct Strip {
        std::string name;
        std::uint32_t rgb = 0;
        int step = 0;
        /// Pixels per box unit the frames are painted at.
        float pixels = 0;
        SpriteLoop loop;
        LookPainter* painter = nullptr;
        /// loop.frames per variant, variant after variant.
        std::vector<Cell> cells;
    };

    /// An atlas in a texture of `side` pixels square.
    explicit SpriteAtlas(int side = 2048);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Called before each frame with the pixels per world unit: drops everything when that changed,
    /// or when the texture has filled up (at most once a second for that).
    void BeginFrame(float pixelsPerUnit);
    /// The strip of `name` (drawn by `painter` as `loop` says) in the colour of `tint` at `pixels`
    /// per box unit, made on first use; null when the atlas cannot hold it.
    Strip* StripOf(LookPainter& painter, std::string_view name, const SpriteLoop& loop, engine::Color tint,
                   float pixels);
    /// Frame `index` of `strip`, painted now if it was not yet; null when the texture has no room
    /// left for it this frame.
    const Cell* CellOf(Strip& strip, int index);
    /// The texture the cells lie in (empty before the first strip).
    Texture& Image() { return texture_; }
    const Texture& Image() const { return texture_; }
    /// Layer images painted since the atlas was made (for tests and reports).
    int Paintings() const { return paintings_; }
    /// Times everything was dropped since the atlas was made.
    int Clears() const { return clears_; }

private:
    struct Key {
        std::uint32_t nameHash;
        std::uint32_t rgb;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::size_t(k.nameHash) ^ (std::size_t(k.rgb) << 7) ^ (std::size_t(k.step) << 29);
        }
    };
    struct Shelf {
        int y, height, x;
    };

    void Clear();
    bool MakeTexture();
    bool Paint(Strip& strip, int index, Cell& cell);
    bool Place(int width, int height, IRect& at);
    void EnsureCanvas(int side);

    int side_;
    // Made on first use, not with the atlas: an image this large costs a start milliseconds, and
    // the first screens draw no crowd.
    Texture texture_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool full_ = false;
    int framesSinceClear_ = 1 << 20;
    float pixelsPerUnit_ = 0;
    std::unordered_map<Key, std::unique_ptr<Strip>, KeyHash> strips_;
    Strip* lastStrip_ = nullptr;
    // The canvas frames are painted on, one layer at a time.
    SoftBackend canvas_;
    ShapeBatch pen_;
    int paintings_ = 0;
    int clears_ = 0;
};

}  // namespace art
