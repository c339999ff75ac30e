#pragma once
// Label text: DejaVu Sans read with stb_truetype, each glyph rasterised once per size (and per
// outline width) into a glyph atlas, so a label is a row of textured quads that every backend draws
// as it draws sprites. Each distinct (text, size, weight, outline) is laid out once and kept; the HUD
// rewrites only changed numbers, so steady frames lay out nothing new. Lines unused for a while are
// released; a full atlas is cleared and fills again with what is drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/art/Backend.h"

namespace art {

/// Laid-out label text over a glyph atlas.
class Glyphs {
public:
    /// One glyph of a line: its texels in the atlas and where its top-left corner lies, in pixels
    /// from the line's top-left corner (the outline's glyphs from the outline's own corner).
    struct Placed {
        IRect area;
        int x = 0, y = 0;
    };
    /// A line of text at one size.
    struct Line {
        /// Pixels: the advance of the whole line, from its top to its bottom, from its top to the baseline.
        int width = 0, height = 0, ascent = 0;
        /// The outline's pixels on each side (0 for none), and its size.
        int outlinePx = 0;
        int outlineWidth = 0, outlineHeight = 0;
        std::vector<Placed> glyphs, outline;
    };

    Glyphs();
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    /// Reads the DejaVu fonts from the usual folders (or VEXMOOR_FONT_DIR); on failure says why and
    /// text is not drawn.
    bool Open(std::string& error);
    /// Reads the fonts from these files (`bold` empty: the regular one serves for both).
    bool OpenFiles(const std::string& regular, const std::string& bold, std::string& error);
    /// True when text can be drawn.
    bool IsOpen() const;
    /// The path of the regular font in use.
    const std::string& FontPath() const { return regularPath_; }

    /// `text` laid out `capPx` pixels tall (capital height), bold or not, with an outline of
    /// `outlinePx` pixels (0 for none); null when nothing can be drawn. Valid until the next Get or
    /// EndFrame.
    const Line* Get(std::string_view text, int capPx, bool bold, int outlinePx);
    /// The atlas the glyphs lie in (premultiplied white, tinted by the quads).
    Texture& Atlas() { return *atlas_; }
    /// Atlases replaced since the last EndFrame (a full one starts afresh in a new texture, so that
    /// what was drawn from the old one this frame still reads its glyphs); they go at EndFrame.
    std::vector<std::uint64_t> Retired() const;
    /// Releases lines not used for a while and the retired atlases; call once per frame, after the
    /// frame is drawn.
    void EndFrame();
    /// Forgets every line and glyph.
    void Clear();
    /// Lines laid out since the fonts were opened (for measuring churn).
    std::uint64_t RenderCount() const { return renders_; }

private:
    struct Font;
    struct Entry {
        std::uint64_t hash;
        std::string text;
        int capPx;
        bool bold;
        int outlinePx;
        Line value;
        std::uint64_t lastUsed;
        std::uint64_t generation;  // of the atlas it was laid out on
    };
    static std::unique_ptr<Font> LoadFont(const std::string& path, int id, std::string& error);
    bool Layout(Entry& entry);
    // The glyph `index` of `font` at `em` pixels, grown by `outline`; false when the atlas is full.
    bool GlyphOf(Font& font, int index, float em, int outline, Placed& out);
    bool Place(int width, int height, IRect& at);
    void ClearAtlas();

    std::unique_ptr<Font> regular_, bold_;
    std::string regularPath_;
    std::unique_ptr<Texture> atlas_;
    std::vector<std::unique_ptr<Texture>> retired_;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    // Placed glyphs by (font, glyph, size, outline).
    std::unordered_map<std::uint64_t, Placed> placed_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::uint8_t> coverage_, grown_;
    std::array<std::uint8_t, 256> shares_{};  // a coverage value times an outline weight
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    // Bumped when the atlas is cleared: lines laid out before it point at glyphs no longer there.
    std::uint64_t atlasGeneration_ = 0;
};

}  // namespace art
