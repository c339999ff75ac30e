#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/StartupTimeline.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "platform/art/PngImage.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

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

// Full screen is asked of the window manager; without one (a bare X server, a kiosk) nobody answers,
// yet SDL takes the window for the display's size while it keeps its own, and the view is laid out
// for a size the window does not have. Then the window is made to cover the display itself, as a
// window manager would have. Through the X library SDL has already loaded, looked up only here.
void CoverDisplayIfUnanswered(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return;
    using GetGeometry =
        int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    using MoveResize = int (*)(Display*, ::Window, int, int, unsigned, unsigned);
    using Sync = int (*)(Display*, int);
    auto geometry = reinterpret_cast<GetGeometry>(SDL_LoadFunction(x11, "XGetGeometry"));
    auto moveResize = reinterpret_cast<MoveResize>(SDL_LoadFunction(x11, "XMoveResizeWindow"));
    auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(x11, "XSync"));
    if (!geometry || !moveResize || !sync) return;
    Display* display = info.info.x11.display;
    const ::Window own = info.info.x11.window;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!geometry(display, own, &root, &x, &y, &w, &h, &border, &depth)) return;
    int sdlW = 0, sdlH = 0;
    SDL_GetWindowSize(window, &sdlW, &sdlH);
    if (int(w) == sdlW && int(h) == sdlH) return;  // the window manager made it full screen
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    moveResize(display, own, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    sync(display, 0);
#else
    (void)window;
#endif
}
}  // namespace

std::optional<engine::Key> EngineKey(const SDL_Keysym& key) {
    using engine::Key;
    // W A S D by where they are (a French keyboard's Z Q S D), the others by what they say.
    switch (key.scancode) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_p:
            return Key::P;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

std::optional<engine::PadButton> EnginePadButton(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        default:
            return std::nullopt;
    }
}

Gamepads::~Gamepads() {
    Close();
}

bool Gamepads::Open(std::string& error) {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no game controllers: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

void Gamepads::Close() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

bool Gamepads::Handle(const SDL_Event& e, engine::InputState& input) {
    auto find = [&](SDL_JoystickID id) {
        return std::find_if(open_.begin(), open_.end(), [id](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
        });
    };
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Reported by device index; the same controller is never opened twice.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                if (find(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))) == open_.end())
                    open_.push_back(pad);
                else
                    SDL_GameControllerClose(pad);  // (opening again only counted it up)
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = find(e.cdevice.which); it != open_.end()) {
                SDL_GameControllerClose(*it);
                open_.erase(it);
                // What it held must not stay held: a ship steering on by itself.
                input.PushPadReset();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = EnginePadButton(e.cbutton.button))
                input.PushPadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                input.PushPadAxis(engine::PadAxis::LeftX, float(e.caxis.value) / 32767.0f);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                input.PushPadAxis(engine::PadAxis::LeftY, float(e.caxis.value) / 32767.0f);
            return true;
        default:
            return false;
    }
}

SdlWindow::~SdlWindow() {
    Close();
}

void SdlWindow::Close() {
    pads_.Close();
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

// Checks the environment first, which is cheap, and starts the video only if that leaves hope. On
// false, `reason` says why.
bool SdlWindow::HasDisplay(std::string& reason) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
        reason = std::string("SDL_VIDEODRIVER=") + driver + " has no display";
        return false;
    }
    // A driver named explicitly is left for SDL to try, even when neither variable is set.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !driver) {
        reason = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    // SDL counts its starts, so a second check must not add one that nobody would stop.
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
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (config.position) {
        // Only where some display still shows the window's middle.
        const SDL_Point middle{(*config.position)[0] + config.width / 2,
                               (*config.position)[1] + config.height / 2};
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
                x = (*config.position)[0];
                y = (*config.position)[1];
                break;
            }
        }
    }
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
    windowedW_ = config.width;
    windowedH_ = config.height;
    windowedPlaced_ = x != int(SDL_WINDOWPOS_CENTERED);
    windowedX_ = windowedPlaced_ ? x : 0;
    windowedY_ = windowedPlaced_ ? y : 0;
    // Made as a window and switched once it shows: asked for before, full screen is left to a window
    // manager, and without one (a virtual display) the window keeps its own size.
    fullscreenPending_ = config.fullscreen;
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
    // A game without a pad plays on: the keys and the mouse are there.
    std::string padError;
    if (pads_.Open(padError)) engine::StartupTimeline::Mark("game controllers started");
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

// Maps SDL's arbitrary finger ids to small slot numbers that stay fixed while the finger is down.
// Known ids are looked up first, so a repeated press keeps its slot. Returns -1 for an unknown
// finger when not adding, or when all slots are taken.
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
    if (fullscreenPending_) {
        fullscreenPending_ = false;
        ToggleFullscreen();
    }
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Mouse events come in window points; drawing is in pixels (they differ on high-density screens).
    float kx = winW > 0 ? float(outW) / float(winW) : 1, ky = winH > 0 ? float(outH) / float(winH) : 1;
    auto point = [&](int x, int y) { return engine::Vector2{float(x) * kx, float(y) * ky}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pads_.Handle(e, input)) continue;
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
                else if (auto key = EngineKey(e.key.keysym))
                    input.PushKey(*key, true);
                break;
            case SDL_KEYUP:
                if (auto key = EngineKey(e.key.keysym)) input.PushKey(*key, false);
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

bool SdlWindow::Geometry(WindowGeometry& out) const {
    if (!window_) return false;
    out.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (out.fullscreen) {
        // The window's own place and size are the display's meanwhile: keep those it had.
        out.placed = windowedPlaced_;
        out.x = windowedX_;
        out.y = windowedY_;
        out.width = windowedW_;
        out.height = windowedH_;
        return windowedW_ > 0;
    }
    SDL_GetWindowPosition(window_, &out.x, &out.y);
    SDL_GetWindowSize(window_, &out.width, &out.height);
    out.placed = true;
    return true;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        windowedPlaced_ = true;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!full) {
        CoverDisplayIfUnanswered(window_);
        return;
    }
    // Back from full screen SDL keeps the display's size until the server reports a new one, which
    // never comes without a window manager (nothing resized the window): asking for the window's
    // size makes SDL read it back from the server, so the view is laid out for it; and the window
    // goes back to where it was, which nobody else does there either.
    if (windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    if (windowedPlaced_) SDL_SetWindowPosition(window_, windowedX_, windowedY_);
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
    return art::WritePngFile(shot.data(), w, h, w, file.string(), error);
}

}  // namespace sdl
