#pragma once
// The game's surface: a portrait window (resizable, letterboxed by the camera, F11 for full
// screen) or, without a display, a software renderer on an off-screen surface of the same size.
// Turns SDL's events into the engine's input: the mouse is the primary pointer and touch 0, real
// touches arrive as touches (and, through SDL, as the pointer too), Escape and the Android back key
// are the back key. The keys the game knows are pushed as engine keys (W A S D by their place on the
// keyboard, so they steer on any layout); every game controller (SDL's game controller API, plugged
// in before or while the game runs) is one pad to the game: its buttons, d-pad and left stick.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputState;
class Camera;
enum class Key : std::uint8_t;
enum class PadButton : std::uint8_t;
}  // namespace engine

namespace sdl {

/// How to open the surface.
struct WindowConfig {
    int width = 540;
    int height = 960;
    /// Draw on an off-screen surface with the software renderer (no display needed).
    bool offscreen = false;
    /// Start in full screen.
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    std::string title = "Vexmoor";
    /// Where the window's top-left corner goes (a place remembered from the last run); without it
    /// the window is centred. A place on no display now (a screen unplugged) is not used.
    std::optional<std::array<int, 2>> position;
};

/// A window's place and size when not in full screen, and whether it is in full screen.
struct WindowGeometry {
    /// False when the place is not known (the window opened in full screen, centred).
    bool placed = false;
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;
};

/// What the events of one pump asked for beyond input.
struct WindowEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    /// F12: save a screenshot.
    bool screenshot = false;
};

/// The engine key of an SDL key, if the game uses it.
std::optional<engine::Key> EngineKey(const SDL_Keysym& key);
/// The engine button of a game controller button, if the game uses it.
std::optional<engine::PadButton> EnginePadButton(Uint8 button);

/// The game controllers: opened as they come (SDL reports those present at start as added too),
/// closed as they go; their events pushed as the one pad of the engine's input.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts SDL's game controller support; on failure says why (the game then has no pad).
    bool Open(std::string& error);
    void Close();
    /// Takes a controller event into `input`; false for any other event.
    bool Handle(const SDL_Event& event, engine::InputState& input);
    /// Controllers open now.
    std::size_t Count() const { return open_.size(); }

private:
    std::vector<SDL_GameController*> open_;
    bool started_ = false;
};

/// A window or off-screen surface with its renderer.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the surface (closing one already open); on failure says why.
    bool Open(const WindowConfig& config, std::string& error);
    /// Closes the surface; textures made with its renderer must be gone first.
    void Close();
    /// The renderer to draw with.
    SDL_Renderer* Renderer() const { return renderer_; }
    /// True for the off-screen surface.
    bool Offscreen() const { return surface_ != nullptr; }
    /// The off-screen surface the software renderer draws on (null for a window).
    SDL_Surface* Surface() const { return surface_; }
    /// The renderer's name ("software", "opengl", ...).
    std::string RendererName() const;
    /// The drawing size in pixels.
    void OutputSize(int& width, int& height) const;

    /// Moves the pending events into `input` (points in drawing pixels); `camera` is kept at the
    /// drawing size. Returns the requests that are not input.
    WindowEvents Pump(engine::InputState& input, engine::Camera& camera);
    /// Shows what was drawn.
    void Present();
    /// Switches between a window and full screen.
    void ToggleFullscreen();
    /// Where the window is and how large, as it was last out of full screen (false: no window).
    bool Geometry(WindowGeometry& out) const;
    /// Writes what is drawn now (before Present) as a PNG.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    /// The game controllers of a window (none for the off-screen surface).
    const Gamepads& Pads() const { return pads_; }

    /// True when a display can be opened (a video driver other than "offscreen" or "dummy" starts).
    /// The video it started is kept for the next window opened, which then need not start it again.
    static bool HasDisplay(std::string& reason);

private:
    int FingerSlot(SDL_FingerID id, bool add);
    Gamepads pads_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoStarted_ = false;
    int windowedW_ = 0, windowedH_ = 0;  // the window before full screen
    int windowedX_ = 0, windowedY_ = 0;
    bool windowedPlaced_ = false;     // windowedX_ and windowedY_ are known
    bool fullscreenPending_ = false;  // to full screen at the first pump
    std::array<SDL_FingerID, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
};

}  // namespace sdl
