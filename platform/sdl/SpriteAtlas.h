#pragma once
// The looks drawn hundreds of times a frame (bullets, coins, items, effects), painted ahead by their
// own painters into one texture, so that a frame draws each instance as a few textured quads instead
// of building dozens of soft-edged triangles for it on the processor.
//
// A look is kept as a strip of frames per name, tint colour and size (sizes an eighth of an octave
// apart share a strip, painted at the first size met); each frame is painted the first time it is
// shown, each blend layer (Layer) into an image of its own. Painting happens on the processor, on a
// surface of the atlas's own, whatever the renderer is, and the images are uploaded into the texture.
//
// Everything is dropped when the pixel scale changes (a window resize) and when the texture has
// filled up: it then fills again with what is on screen, from the next frame on. A texture that fills
// again at once (more on screen than it holds) is dropped at most once a second; until then what
// does not fit is drawn from shapes, so painting never becomes a per-frame cost.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "platform/sdl/LookPainter.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/SoftRaster.h"

namespace sdl {

/// Painted frames of the many-instance looks, in one texture of the renderer.
class SpriteAtlas {
public:
    /// One painted frame of a look.
    struct Cell {
        bool painted = false;
        /// Where each layer's image lies in the texture, in texture coordinates (w 0: the layer is empty).
        std::array<SDL_FRect, kLayers> uv{};
        /// What each layer's image covers of the look, in box units (y up): only its lit part, plus a
        /// clear pixel round it, so that no pixel is blended for nothing.
        std::array<engine::Rect, kLayers> box{};
        /// Each layer's image on the processor, premultiplied, when the atlas keeps them (KeepTexels).
        std::array<Texels, kLayers> texels{};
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

    /// An atlas for `renderer`; a texture of `side` pixels square at most (smaller where the renderer
    /// allows less).
    explicit SpriteAtlas(SDL_Renderer* renderer, int side = 2048);
    ~SpriteAtlas();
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
    /// The texture the cells lie in (null before the first strip, or when it could not be made).
    SDL_Texture* Texture() const { return texture_; }
    /// Also keeps each cell's images on the processor (Cell::texels), premultiplied, with the added
    /// layers at alpha 0, for drawing without the renderer (see SoftRaster). Each image lies in one
    /// piece, row after row, so that drawing it reads memory in order. Call before the first frame.
    void KeepTexels() { keepTexels_ = true; }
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
    bool Place(int width, int height, SDL_Rect& at);
    bool EnsureCanvas(int side);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool textureTried_ = false;
    int width_ = 0, height_ = 0;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool full_ = false;
    int framesSinceClear_ = 1 << 20;
    float pixelsPerUnit_ = 0;
    std::unordered_map<Key, std::unique_ptr<Strip>, KeyHash> strips_;
    Strip* lastStrip_ = nullptr;
    // The processor-side canvas frames are painted on.
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* painter_ = nullptr;
    ShapeBatch pen_;
    SoftRaster canvasRaster_;
    std::vector<Uint32> image_;
    // Made with the texture and never resized (cells point into it); the cells' images take no more
    // room than they do in the texture, so they always fit. Each is written before it is read.
    bool keepTexels_ = false;
    std::unique_ptr<std::uint32_t[]> texels_;
    std::size_t texelsSize_ = 0, texelsUsed_ = 0;
    int paintings_ = 0;
    int clears_ = 0;
};

}  // namespace sdl
