/*
 * Turns text into laid-out lines of glyph rectangles in one texture atlas, cached at two levels:
 * whole lines in entries_ and single glyph pictures in placed_. Get looks a line up; a new or
 * outdated one goes through Layout, which takes its pictures from GlyphOf, and that finds room for
 * new ones with Place. A full atlas is replaced, and raising atlasGeneration_ makes each cached
 * line lay itself out again on its next use. A font must be opened before Get returns anything,
 * and EndFrame belongs at the end of each frame, since it frees replaced textures and ages the
 * lines.
 */
#include "platform/art/Glyphs.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SafeFile.h"

namespace art {

namespace {
// Capital letters of DejaVu Sans stand 0.73 em tall.
constexpr float kCapPerEm = 0.729f;
// Lines not drawn for this many frames are released.
constexpr std::uint64_t kKeepFrames = 180;
constexpr std::size_t kMaxEntries = 600;
constexpr int kAtlasSide = 1024;
// DejaVu Sans is under 1 MB; no font file we would use comes near this.
constexpr std::size_t kMaxFontBytes = 64u << 20;

std::uint64_t HashText(std::string_view text, int capPx, bool bold, int outline) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) h = (h ^ std::uint8_t(c)) * 1099511628211ULL;
    h ^= std::uint64_t(capPx) * 0x9E3779B97F4A7C15ULL + (bold ? 0x51 : 0x17) + std::uint64_t(outline) * 131;
    return h;
}

std::string FindFont(const char* file) {
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    std::error_code ec;
    if (const char* own = std::getenv("VEXMOOR_FONT_DIR")) {
        std::filesystem::path p = std::filesystem::path(own) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    for (const char* d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

// The next code point of UTF-8 `s` from `i` (a malformed byte reads as U+FFFD).
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return std::uint32_t(std::uint8_t(s[k])); };
    const std::uint32_t c = byte(i++);
    if (c < 0x80) return c;
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0 || i + std::size_t(more) > s.size()) return 0xFFFD;
    // The lead byte keeps its low 5, 4 or 3 bits for 1, 2 or 3 following bytes. For C3 A9 the mask
    // 0x1F leaves 3, and 3 << 6 | 0x29 is 0xE9.
    std::uint32_t cp = c & (0x3FU >> more);
    for (int k = 0; k < more; ++k) {
        const std::uint32_t b = byte(i);
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (b & 0x3F);
        ++i;
    }
    return cp;
}
}  // namespace

struct Glyphs::Font {
    // info points into these bytes, so they must stay in place and unchanged for as long as it is
    // used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascender = 0, descender = 0;
    int id = 0;
};

Glyphs::Glyphs() : atlas_(std::make_unique<Texture>()) {}
Glyphs::~Glyphs() = default;

bool Glyphs::Open(std::string& error) {
    const std::string regular = FindFont("DejaVuSans.ttf");
    if (regular.empty()) {
        error = "the DejaVu font (fonts-dejavu-core) is not installed";
        return false;
    }
    return OpenFiles(regular, FindFont("DejaVuSans-Bold.ttf"), error);
}

std::unique_ptr<Glyphs::Font> Glyphs::LoadFont(const std::string& path, int id, std::string& error) {
    // Read as every file is (SafeFile): a FIFO or a device in the font's place cannot hang the start.
    std::string bytes, why;
    if (engine::SafeFile(path, kMaxFontBytes).Read(bytes, why) != engine::SafeFile::ReadResult::Read) {
        error = path + ": cannot be read" + (why.empty() ? std::string() : " (" + why + ")");
        return nullptr;
    }
    auto font = std::make_unique<Glyphs::Font>();
    font->data.assign(bytes.begin(), bytes.end());
    const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        error = path + ": not a font";
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &font->ascender, &font->descender, &lineGap);
    font->id = id;
    return font;
}

bool Glyphs::OpenFiles(const std::string& regular, const std::string& bold, std::string& error) {
    // Glyph keys hold only the font's id, 0 or 1, not its file, so pictures of a former font would
    // otherwise be found again for the new one.
    Clear();
    regular_ = LoadFont(regular, 0, error);
    if (!regular_) return false;
    bold_ = bold.empty() ? nullptr : LoadFont(bold, 1, error);
    // An empty bold path is fine, and Layout then uses the regular font; a bold file that is named
    // but cannot be loaded fails the whole call and leaves IsOpen false.
    if (!bold.empty() && !bold_) {
        regular_.reset();
        return false;
    }
    regularPath_ = regular;
    return true;
}

bool Glyphs::IsOpen() const {
    return regular_ != nullptr;
}

void Glyphs::ClearAtlas() {
    // Shapes drawn earlier in the frame may still refer to the old texture, so it lives on in
    // retired_ until EndFrame.
    if (atlas_) retired_.push_back(std::move(atlas_));
    atlas_ = std::make_unique<Texture>(kAtlasSide, kAtlasSide);
    shelves_.clear();
    nextShelfY_ = 0;
    placed_.clear();
    ++atlasGeneration_;
}

bool Glyphs::Place(int width, int height, IRect& at) {
    // Shelves: rows of glyphs of about one height, filled left to right.
    const int side = atlas_->Width();
    // A shelf takes glyphs from 80% of its height up to the full height, so little is wasted above
    // them: a shelf of 30 takes 24 to 30, while 23 has to open a new one.
    for (Shelf& shelf : shelves_)
        if (height <= shelf.height && height * 5 >= shelf.height * 4 && shelf.x + width <= side) {
            at = {shelf.x, shelf.y, width, height};
            shelf.x += width;
            return true;
        }
    if (nextShelfY_ + height > atlas_->Height() || width > side) return false;
    shelves_.push_back({nextShelfY_, height, width});
    at = {0, nextShelfY_, width, height};
    nextShelfY_ += height;
    return true;
}

bool Glyphs::GlyphOf(Font& font, int index, float em, int outline, Placed& out) {
    // Each part has its own bits: two for the font, eight for the outline, eighteen for the em in
    // sixteenths of a pixel and 36 for the glyph. Outlines must stay within 255, or two of them
    // would share a key.
    const std::uint64_t key = std::uint64_t(font.id) << 62 | std::uint64_t(outline & 0xFF) << 54 |
                              std::uint64_t(std::lround(em * 16.0f) & 0x3FFFF) << 36 | std::uint64_t(index);
    if (auto it = placed_.find(key); it != placed_.end()) {
        out = it->second;
        return true;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font.info, em);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    Placed placed;
    placed.x = x0 - outline;
    placed.y = y0 - outline;  // from the baseline, for now
    if (w <= 0 || h <= 0) {   // a space
        placed_.emplace(key, placed);
        out = placed;
        return true;
    }
    coverage_.assign(std::size_t(w * h), 0);
    stbtt_MakeGlyphBitmap(&font.info, coverage_.data(), w, h, w, scale, scale, index);
    // An outline is the glyph grown by `outline` pixels all round, its rim soft.
    const int gw = w + 2 * outline, gh = h + 2 * outline;
    const std::uint8_t* cover = coverage_.data();
    if (outline > 0) {
        grown_.assign(std::size_t(gw * gh), 0);
        const float reach = float(outline) + 0.5f;
        for (int dy = -outline; dy <= outline; ++dy)
            for (int dx = -outline; dx <= outline; ++dx) {
                // Full weight up to `outline` pixels away, then a fall to nothing within one
                // pixel. With an outline of 2, a distance of 2 gives 1, the offset (2, 1) gives 3
                // - 2.24 = 0.76 and the corner (2, 2) gives 0.17.
                const float weight =
                    std::clamp(reach - std::sqrt(float(dx * dx + dy * dy)) + 0.5f, 0.0f, 1.0f);
                if (weight <= 0) continue;
                // A glyph of more pixels than there are coverage values takes each value's share from
                // a table worked out once for this weight: the same products, not one per pixel.
                const bool table = w * h > 256;
                if (table)
                    for (int c = 0; c < 256; ++c)
                        shares_[std::size_t(c)] = std::uint8_t(float(c) * weight + 0.5f);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const std::uint8_t c = cover[y * w + x];
                        const auto v = table ? shares_[c] : std::uint8_t(float(c) * weight + 0.5f);
                        std::uint8_t& g = grown_[std::size_t((y + outline + dy) * gw + x + outline + dx)];
                        // The strongest copy wins; adding the copies up would overflow a byte.
                        g = std::max(g, v);
                    }
            }
        cover = grown_.data();
    }
    // A clear pixel all round, so that filtering never reaches a neighbour.
    IRect at;
    // The glyph is not in placed_ yet, so after a failure it can simply be drawn again for a fresh
    // atlas.
    if (!Place(gw + 2, gh + 2, at)) return false;
    std::uint32_t* texels = atlas_->Pixels();
    const int side = atlas_->Width();
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const std::uint32_t a = cover[y * gw + x];
            texels[std::size_t(at.y + 1 + y) * std::size_t(side) + std::size_t(at.x + 1 + x)] =
                a << 24 | a << 16 | a << 8 | a;
        }
    atlas_->Touch(at);
    placed.area = {at.x + 1, at.y + 1, gw, gh};
    placed_.emplace(key, placed);
    out = placed;
    return true;
}

bool Glyphs::Layout(Entry& entry) {
    Font& font = entry.bold && bold_ ? *bold_ : *regular_;
    // The em whose capitals stand capPx tall; whole pixels, as the hinted sizes were.
    const float em = float(std::max(4, int(std::lround(float(entry.capPx) / kCapPerEm))));
    const float scale = stbtt_ScaleForMappingEmToPixels(&font.info, em);
    Line& line = entry.value;
    // Starts empty, since a first try that ran out of room may have left glyphs here and the loop
    // appends.
    line = Line{};
    line.ascent = int(std::ceil(float(font.ascender) * scale));
    line.height = line.ascent + int(std::ceil(float(-font.descender) * scale));
    line.outlinePx = entry.outlinePx;
    float pen = 0;
    int previous = 0, right = 0;
    for (std::size_t i = 0; i < entry.text.size();) {
        const int index = stbtt_FindGlyphIndex(&font.info, int(NextCodePoint(entry.text, i)));
        if (previous) pen += float(stbtt_GetGlyphKernAdvance(&font.info, previous, index)) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font.info, index, &advance, &bearing);
        // Only the glyph is rounded to whole pixels; the pen keeps its fraction so errors do not
        // pile up: advances of 10.4 put glyphs at 0, 10, 21 and 31.
        const int x = int(std::lround(pen));
        for (int pass = 0; pass < (entry.outlinePx > 0 ? 2 : 1); ++pass) {
            const int outline = pass == 0 ? 0 : entry.outlinePx;
            Placed g;
            if (!GlyphOf(font, index, em, outline, g)) return false;
            if (g.area.Empty()) continue;
            // Adding the outline cancels the shift GlyphOf took off, so both passes give the same
            // number, but the second counts from a corner `outline` pixels further left and up.
            g.x += x + outline;  // the outline's glyphs from the outline's corner
            g.y += line.ascent + outline;
            (pass == 0 ? line.glyphs : line.outline).push_back(g);
            if (pass == 0) right = std::max(right, g.x + g.area.w);
        }
        pen += float(advance) * scale;
        previous = index;
    }
    // The last glyph may reach past its own advance, so the larger of the two counts.
    line.width = std::max(int(std::ceil(pen)), right);
    line.outlineWidth = line.width + 2 * entry.outlinePx;
    line.outlineHeight = line.height + 2 * entry.outlinePx;
    entry.generation = atlasGeneration_;
    ++renders_;
    return true;
}

// Null means no font, no text, no height or a line too big for an empty atlas. The pointer
// survives the adding of other lines, as each entry has its own allocation, but not the entry's
// eviction, expiry or clearing. Its areas refer to the atlas of this call, which a later Get may
// replace, so draw the line before asking for the next.
const Glyphs::Line* Glyphs::Get(std::string_view text, int capPx, bool bold, int outlinePx) {
    if (!IsOpen() || text.empty() || capPx <= 0) return nullptr;
    if (atlas_->Width() == 0) ClearAtlas();
    const std::uint64_t h = HashText(text, capPx, bold, outlinePx);
    Entry* found = nullptr;
    for (auto& e : entries_)
        if (e->hash == h && e->capPx == capPx && e->bold == bold && e->outlinePx == outlinePx &&
            e->text == text) {
            found = e.get();
            break;
        }
    if (!found) {
        auto entry =
            std::make_unique<Entry>(Entry{h, std::string(text), capPx, bold, outlinePx, {}, frame_, 0});
        if (entries_.size() >= kMaxEntries) {
            // Full: the least recently used makes room.
            auto oldest =
                std::min_element(entries_.begin(), entries_.end(),
                                 [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
            *oldest = std::move(entry);
            found = oldest->get();
        } else {
            entries_.push_back(std::move(entry));
            found = entries_.back().get();
        }
        found->generation = atlasGeneration_ - 1;  // not laid out yet
    }
    found->lastUsed = frame_;
    if (found->generation != atlasGeneration_ && !Layout(*found)) {
        // The atlas is full: start it again with this line (what was drawn this frame is drawn).
        ClearAtlas();
        // A second failure means the line does not fit even an empty atlas; it stays outdated and
        // is tried again on the next call.
        if (!Layout(*found)) return nullptr;
    }
    return &found->value;
}

// Ask before EndFrame, which empties this list.
std::vector<std::uint64_t> Glyphs::Retired() const {
    std::vector<std::uint64_t> ids;
    for (const auto& t : retired_) ids.push_back(t->Id());
    return ids;
}

void Glyphs::EndFrame() {
    retired_.clear();
    ++frame_;
    if (frame_ % 60 != 0) return;
    // The sweep runs once in 60 frames, so an idle line goes 180 to 239 frames after its last use.
    // Its glyphs keep their room in the atlas until ClearAtlas.
    std::erase_if(entries_, [&](const auto& e) { return frame_ - e->lastUsed >= kKeepFrames; });
}

void Glyphs::Clear() {
    entries_.clear();
    if (atlas_->Width() != 0) ClearAtlas();
}

}  // namespace art
