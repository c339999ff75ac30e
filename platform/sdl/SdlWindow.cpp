#include "platform/sdl/SdlWindow.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/StartupTimeline.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "platform/sdl/PngFile.h"

namespace sdl {

namespace {
// Starting SDL's video takes tens of milliseconds (the display connection, its input method): the
// check for a display keeps the start it made for the window that follows.
bool gVideoKept = false;

// Read as the video starts or as the window is made: set before either.
void SetWindowHints() {
    // Touches stay touches and also drive the pointer; the Android back key reaches us as a key.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}
}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

void SdlWindow::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    videoStarted_ = false;
    fingerUsed_ = {};
}

bool SdlWindow::HasDisplay(std::string& reason) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
        reason = std::string("SDL_VIDEODRIVER=") + driver + " has no display";
        return false;
    }
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !driver) {
        reason = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (gVideoKept) return true;
    SetWindowHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    engine::StartupTimeline::Mark("SDL video started");
    gVideoKept = true;  // the next window takes it over
    return true;
}

bool SdlWindow::Open(const WindowConfig& config, std::string& error) {
    Close();
    if (config.offscreen) {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            error = std::string("cannot make an off-screen surface: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            error = std::string("cannot make a software renderer: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    if (gVideoKept) {
        gVideoKept = false;
    } else {
        SetWindowHints();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        engine::StartupTimeline::Mark("SDL video started");
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    engine::StartupTimeline::Mark("window made");
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    engine::StartupTimeline::Mark("renderer made");
    return true;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "none";
}

void SdlWindow::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

int SdlWindow::FingerSlot(SDL_FingerID id, bool add) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return int(i);
    if (!add) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return int(i);
        }
    return -1;
}

WindowEvents SdlWindow::Pump(engine::InputState& input, engine::Camera& camera) {
    WindowEvents out;
    int outW = 0, outH = 0;
    OutputSize(outW, outH);
    if (outW > 0 && (outW != camera.ScreenWidth() || outH != camera.ScreenHeight()))
        camera.SetScreenSize(outW, outH);
    if (!window_) return out;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Mouse events come in window points; drawing is in pixels (they differ on high-density screens).
    float kx = winW > 0 ? float(outW) / float(winW) : 1, ky = winH > 0 ? float(outH) / float(winH) : 1;
    auto point = [&](int x, int y) { return engine::Vector2{float(x) * kx, float(y) * ky}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.focusLost = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focusGained = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.focusLost = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    input.PushBackKey();
                else if (e.key.keysym.sym == SDLK_F11)
                    ToggleFullscreen();
                else if (e.key.keysym.sym == SDLK_F12)
                    out.screenshot = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.PushPointerDown(point(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.PushPointerUp(point(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                input.PushPointerMove(point(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                input.PushWheel(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                bool down = e.type == SDL_FINGERDOWN;
                int slot = FingerSlot(e.tfinger.fingerId, down);
                if (slot < 0) break;
                engine::Vector2 p{e.tfinger.x * float(outW), e.tfinger.y * float(outH)};
                auto phase = down                         ? engine::TouchPhase::Began
                             : e.type == SDL_FINGERMOTION ? engine::TouchPhase::Moved
                                                          : engine::TouchPhase::Ended;
                input.PushTouch(slot, phase, p);
                if (e.type == SDL_FINGERUP) fingerUsed_[std::size_t(slot)] = false;
                break;
            }
            default:
                break;
        }
    }
    return out;
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::SavePng(const std::filesystem::path& file, std::string& error) const {
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) {
        error = "nothing to save";
        return false;
    }
    std::vector<std::uint32_t> shot(std::size_t(w) * std::size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), w * 4) != 0) {
        error = SDL_GetError();
        return false;
    }
    return WritePng(shot.data(), w, h, w, file, error);
}

}  // namespace sdl
