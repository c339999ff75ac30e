/*
 * Keeps one line of text and a countdown in seconds, and paints the text on a centred band. Show
 * refills the countdown and Draw runs it down, so a notice ages only on frames that call Draw.
 */
#include "platform/sdl/NoticeToast.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/TextCache.h"

namespace sdl {

void NoticeToast::Show(std::string text) {
    text_ = std::move(text);
    // Empty text zeroes the countdown, which takes down a notice still showing.
    left_ = text_.empty() ? 0 : kSeconds;
}

void NoticeToast::Draw(SDL_Renderer* renderer, TextCache& text, double dt) {
    if (left_ <= 0) return;
    // Opaque until half a second is left, then linear: 0.25 s left gives 0.5.
    const float alpha = float(std::clamp(left_ / 0.5, 0.0, 1.0));
    left_ -= std::max(0.0, dt);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    const int capPx = std::max(8, outH / 64);
    const TextCache::Text* label = text.Get(renderer, text_, capPx, false, 0);
    if (!label || !label->texture) return;

    // Shrunk to fit a narrow window rather than cut off.
    const int pad = capPx;
    // With outW 400, pad 10 and a label 720 wide, 360 / 720 halves both sides.
    const float fit = std::min(1.0f, float(outW - 4 * pad) / float(std::max(1, label->width)));
    const int w = int(std::lround(float(label->width) * fit));
    const int h = int(std::lround(float(label->height) * fit));
    SDL_Rect band{(outW - w) / 2 - pad, outH / 14, w + 2 * pad, h + pad};
    SDL_Rect glyphs{(outW - w) / 2, band.y + pad / 2, w, h};

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 24, 18, 30, Uint8(std::lround(215 * alpha)));
    SDL_RenderFillRect(renderer, &band);
    SDL_SetRenderDrawColor(renderer, 255, 190, 90, Uint8(std::lround(255 * alpha)));
    SDL_RenderDrawRect(renderer, &band);
    SDL_SetTextureAlphaMod(label->texture, Uint8(std::lround(255 * alpha)));
    SDL_RenderCopy(renderer, label->texture, nullptr, &glyphs);
    // Alpha modulation stays on a texture, and this one comes from the cache, so it is put back.
    SDL_SetTextureAlphaMod(label->texture, 255);
}

}  // namespace sdl
