/*
 * Turns label text into textures and keeps them, with the fonts they were rendered from, until
 * they fall out of use. Open has to succeed first, since Get returns null while no regular font
 * path is known. Get looks for a matching entry, and on a miss renders the text with a font from
 * FontFor and stores the result. Each hit stamps the entry with the current frame number, which
 * EndFrame advances and compares to decide what to release. Textures and fonts are raw handles, so
 * each place that drops an entry destroys its textures itself.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace sdl {

namespace {
// Capital letters of DejaVu Sans stand 0.73 em tall.
constexpr float kCapPerEm = 0.729f;
// Textures not drawn for this many frames are released.
constexpr std::uint64_t kKeepFrames = 180;
// Also bounds the cost of a lookup, as Get goes through the entries one after another.
constexpr std::size_t kMaxEntries = 600;

// Mixes the bytes of the text one by one, then the style. The result is only a quick filter: Get
// compares the text and style as well, so two labels with equal hashes still get their own
// textures.
std::uint64_t HashText(std::string_view text, int capPx, bool bold, int outline) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) h = (h ^ std::uint8_t(c)) * 1099511628211ULL;
    h ^= std::uint64_t(capPx) * 0x9E3779B97F4A7C15ULL + (bold ? 0x51 : 0x17) + std::uint64_t(outline) * 131;
    return h;
}

// The directory named by the environment variable wins over the system ones; an empty result means
// that the file was found nowhere.
std::string FindFont(const char* file) {
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    if (const char* own = SDL_getenv("VEXMOOR_FONT_DIR")) {
        std::filesystem::path p = std::filesystem::path(own) / file;
        if (std::filesystem::exists(p)) return p.string();
    }
    for (const char* d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / file;
        // With an error code, a directory that cannot be examined counts as not having the font,
        // and the search goes on instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}
}  // namespace

// Fonts must be closed before TTF_Quit shuts the library down, and that call is made only if Open
// started it.
TextCache::~TextCache() {
    Clear();
    for (Font& f : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::Open(std::string& error) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    regular_ = FindFont("DejaVuSans.ttf");
    boldPath_ = FindFont("DejaVuSans-Bold.ttf");
    if (regular_.empty()) {
        error = "the DejaVu font (fonts-dejavu-core) is not installed";
        return false;
    }
    // A missing bold file is no failure: bold labels are then drawn with the regular face.
    if (boldPath_.empty()) boldPath_ = regular_;
    return true;
}

// The outline width is a setting of the font handle itself, so each size, weight and outline gets
// a handle of its own, kept open until the cache is destroyed. A font that fails to open is not
// remembered.
TTF_Font* TextCache::FontFor(int pointSize, bool bold, int outline) {
    for (const Font& f : fonts_)
        if (f.pointSize == pointSize && f.bold == bold && f.outline == outline) return f.font;
    TTF_Font* font = TTF_OpenFont(bold ? boldPath_.c_str() : regular_.c_str(), pointSize);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.push_back({pointSize, bold, outline, font});
    return font;
}

const TextCache::Text* TextCache::Get(SDL_Renderer* renderer, std::string_view text, int capPx, bool bold,
                                      int outlinePx) {
    if (!IsOpen() || text.empty() || capPx <= 0) return nullptr;
    std::uint64_t h = HashText(text, capPx, bold, outlinePx);
    for (Entry& e : entries_)
        if (e.hash == h && e.capPx == capPx && e.bold == bold && e.outlinePx == outlinePx && e.text == text) {
            e.lastUsed = frame_;
            return e.value.texture ? &e.value : nullptr;
        }

    // A capital height of 20 pixels gives 20 / 0.729 = 27.4, so point size 27; very small labels
    // stop at 4.
    int pointSize = std::max(4, int(std::lround(float(capPx) / kCapPerEm)));
    TTF_Font* font = FontFor(pointSize, bold, 0);
    Entry entry{h, std::string(text), capPx, bold, outlinePx, {}, frame_};
    if (font) {
        const SDL_Color white{255, 255, 255, 255};
        // The entry's copy of the text is used because a string_view need not end in the zero that
        // SDL_ttf expects.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, entry.text.c_str(), white)) {
            entry.value.texture = SDL_CreateTextureFromSurface(renderer, s);
            entry.value.width = s->w;
            entry.value.height = s->h;
            entry.value.ascent = TTF_FontAscent(font);
            SDL_FreeSurface(s);
            if (entry.value.texture) SDL_SetTextureBlendMode(entry.value.texture, SDL_BLENDMODE_BLEND);
        }
        if (outlinePx > 0)
            if (TTF_Font* rim = FontFor(pointSize, bold, outlinePx))
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(rim, entry.text.c_str(), white)) {
                    entry.value.outline = SDL_CreateTextureFromSurface(renderer, s);
                    entry.value.outlineWidth = s->w;
                    entry.value.outlineHeight = s->h;
                    entry.value.outlinePx = outlinePx;
                    SDL_FreeSurface(s);
                    if (entry.value.outline)
                        SDL_SetTextureBlendMode(entry.value.outline, SDL_BLENDMODE_BLEND);
                }
        ++renders_;
    }
    // An entry is stored even when rendering failed. Later calls for the same label then find it
    // and return null without trying again each frame.
    if (entries_.size() >= kMaxEntries) {
        // Full: drop the least recently used.
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.lastUsed < b.lastUsed;
        });
        // Overwriting the entry would lose these handles, so its textures go first.
        if (oldest->value.texture) SDL_DestroyTexture(oldest->value.texture);
        if (oldest->value.outline) SDL_DestroyTexture(oldest->value.outline);
        *oldest = std::move(entry);
        return oldest->value.texture ? &oldest->value : nullptr;
    }
    entries_.push_back(std::move(entry));
    return entries_.back().value.texture ? &entries_.back().value : nullptr;
}

// Sweeps only on every 60th frame, so an unused texture lives 180 to 239 frames. One last used in
// frame 10 survives the sweep at 180, being 170 frames old, and goes at 240.
void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [&](Entry& e) {
        if (frame_ - e.lastUsed < kKeepFrames) return false;
        if (e.value.texture) SDL_DestroyTexture(e.value.texture);
        if (e.value.outline) SDL_DestroyTexture(e.value.outline);
        return true;
    });
}

// Leaves the fonts open, so Get can render labels again afterwards.
void TextCache::Clear() {
    for (Entry& e : entries_) {
        if (e.value.texture) SDL_DestroyTexture(e.value.texture);
        if (e.value.outline) SDL_DestroyTexture(e.value.outline);
    }
    entries_.clear();
}

}  // namespace sdl
