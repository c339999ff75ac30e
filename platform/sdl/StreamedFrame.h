#pragma once
// The window's frame drawn by our own rasteriser and shown through one streaming texture, for a
// renderer that is itself a processor rasteriser (Mesa's llvmpipe under Xvfb or on a machine
// without a GPU driver, SDL's software renderer): handing such a renderer thousands of triangles a
// frame costs many times what drawing the pixels ourselves does.

#include <SDL.h>

#include <string>

#include "platform/art/SoftBackend.h"

namespace sdl {

/// What draws on the processor: SDL's software renderer, or a GL whose renderer string names a
/// processor rasteriser. `name` is set to what was found ("software", "llvmpipe (LLVM 15.0.6, 256
/// bits)", ...). VEXMOOR_WINDOW_DRAWING=processor or gpu decides instead.
bool DrawsOnProcessor(SDL_Renderer* renderer, std::string& name);

/// A frame of our own pixels shown in a window.
class StreamedFrame {
public:
    explicit StreamedFrame(SDL_Renderer* renderer);
    ~StreamedFrame();
    StreamedFrame(const StreamedFrame&) = delete;
    StreamedFrame& operator=(const StreamedFrame&) = delete;

    /// What to draw on.
    art::SoftBackend& Out() { return out_; }
    /// Keeps the pixels at the window's drawing size (call before drawing a frame).
    void Fit();
    /// Copies the pixels into the texture and the texture onto the window (before presenting).
    void Show();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    art::SoftBackend out_;
};

}  // namespace sdl
