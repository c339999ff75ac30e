/*
 * Tells whether a renderer draws on the processor, and shows a frame held in processor memory
 * through one streaming texture of that renderer. Fit sizes out_ to the renderer's output; Show
 * uploads out_ and copies it over the whole target, leaving the present to the caller. Without a
 * Fit after a resize, the copy is stretched.
 */
#include "platform/sdl/StreamedFrame.h"

#include <cstdlib>
#include <string_view>

namespace sdl {

bool DrawsOnProcessor(SDL_Renderer* renderer, std::string& name) {
    SDL_RendererInfo info{};
    name = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "none";
    bool processor = name == "software";
    if (name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        // The renderer's own context is current: its GL says what draws.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* gl = getString(kGlRenderer)) {
                const std::string_view what(reinterpret_cast<const char*>(gl));
                name += ", ";
                name += what;
                // A software GL driver gives itself away in this string: "opengl" with "llvmpipe"
                // in it counts as processor drawing.
                for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
                    processor = processor || what.find(cpu) != std::string_view::npos;
            }
    }
    // Overrides what was detected, either way; any other value changes nothing, and name stays as
    // found.
    if (const char* own = std::getenv("VEXMOOR_WINDOW_DRAWING")) {
        if (std::string_view(own) == "processor") processor = true;
        if (std::string_view(own) == "gpu") processor = false;
    }
    return processor;
}

StreamedFrame::StreamedFrame(SDL_Renderer* renderer) : renderer_(renderer) {
    out_.SetThreads(art::SoftBackend::DefaultThreads());
    Fit();
}

StreamedFrame::~StreamedFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void StreamedFrame::Fit() {
    int w = 0, h = 0;
    // On failure or an empty size, out_ keeps its former size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w != out_.Width() || h != out_.Height()) out_.Resize(w, h);
}

void StreamedFrame::Show() {
    const int w = out_.Width(), h = out_.Height();
    if (w <= 0 || h <= 0) return;
    int tw = 0, th = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    if (!texture_ || tw != w || th != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        // texture_ is null here, so the next Show tries again.
        if (!texture_) return;
        // Every pixel is ours and opaque: copied, not blended.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    // The pitch is in pixels and SDL wants bytes: 540 becomes 2160.
    SDL_UpdateTexture(texture_, nullptr, out_.Pixels(), out_.Pitch() * 4);
    // A clip left by earlier drawing would cut the copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace sdl
