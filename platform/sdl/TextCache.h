#pragma once
// Label text through SDL2_ttf with the DejaVu font. Each distinct (text, size, weight) is rendered
// once in white and kept as a texture that the renderer tints; the HUD rewrites only changed
// numbers, so steady frames render nothing new. Textures unused for a while are released.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

/// Rendered label textures, keyed by their text and style.
class TextCache {
public:
    /// A rendered text: its texture and size in pixels, and its outline version (or null).
    struct Text {
        SDL_Texture* texture = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0, height = 0;
        int outlineWidth = 0, outlineHeight = 0;
        /// Pixels from the top of the texture down to the baseline.
        int ascent = 0;
        /// Pixels of outline on each side.
        int outlinePx = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts SDL_ttf and finds the fonts; on failure says why and text is not drawn.
    bool Open(std::string& error);
    /// True when text can be drawn.
    bool IsOpen() const { return !regular_.empty(); }
    /// The path of the regular font in use.
    const std::string& FontPath() const { return regular_; }

    /// The texture of `text` drawn `capPx` pixels tall (capital height), bold or not, with an outline of
    /// `outlinePx` pixels (0 for none); null when nothing can be drawn. Valid until the next EndFrame.
    const Text* Get(SDL_Renderer* renderer, std::string_view text, int capPx, bool bold, int outlinePx);
    /// Releases textures not used for a while; call once per frame.
    void EndFrame();
    /// Releases every texture (before the renderer goes away).
    void Clear();
    /// Textures made since the cache was opened (for measuring churn).
    std::uint64_t RenderCount() const { return renders_; }

private:
    struct Font {
        int pointSize;
        bool bold;
        int outline;
        TTF_Font* font;
    };
    struct Entry {
        std::uint64_t hash;
        std::string text;
        int capPx;
        bool bold;
        int outlinePx;
        Text value;
        std::uint64_t lastUsed;
    };
    TTF_Font* FontFor(int pointSize, bool bold, int outline);

    std::string regular_, boldPath_;
    std::vector<Font> fonts_;
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace sdl
