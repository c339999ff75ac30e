#pragma once
// Everything the desktop gives a run, behind a header free of SDL: the window (or an off-screen
// surface) with its renderer and text, the sound device, the save-data folder, frame pacing.
// The executables wire a world to it; only platform/sdl sees SDL itself.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Camera;
class InputState;
class World;
}  // namespace engine

namespace sdl {

/// How to open the desktop.
struct DesktopConfig {
    int width = 540;
    int height = 960;
    /// Draw on an off-screen surface with the software renderer: no display, no sound device.
    bool offscreen = false;
    bool fullscreen = false;
    /// A file the window's place, size and full screen are remembered in across runs (empty: not
    /// remembered). It is a store of its own, apart from the game's preferences: read as the window
    /// opens for what the run did not fix (`sizeGiven`, `fullscreenGiven`), written as it goes.
    std::filesystem::path windowState;
    bool sizeGiven = false;
    bool fullscreenGiven = false;
};

/// What one pump of the window's events asked for beyond input.
struct DesktopEvents {
    bool quit = false;
    bool focusLost = false;
    /// F12: save a screenshot.
    bool screenshot = false;
};

/// The window or off-screen surface, its renderer, text and sound, for one world.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// True when a window can be opened here; otherwise says why.
    static bool Available(std::string& reason);
    /// The save-data folder of this game, made when missing (empty, with `why`, when it cannot be).
    static std::filesystem::path SaveFolder(std::string* why = nullptr);
    /// Sleeps the calling thread (frame pacing without vertical sync).
    static void Sleep(double seconds);

    /// Opens the surface, its renderer and text; a window also starts opening the sound device, on a
    /// thread of its own (it can take a tenth of a second), which FinishSound takes up. A missing
    /// font or sound device is not a failure: `Notes` says what is missing. On failure says why.
    bool Open(const DesktopConfig& config, std::string& error);
    /// Once the sound device's opening has ended (at once when `wait`), wires its outcome into
    /// `world`: the sound backend, or the note that the game runs silent. True in the one call that
    /// did it; false before and after.
    bool FinishSound(engine::World& world, bool wait);
    /// True while the sound device is still being opened.
    bool SoundOpening() const;
    /// Converts a clip now, so its first play does not stall a frame (nothing when silent).
    void PrepareSound(const engine::ClipRef& clip);
    /// Wires the world to the renderer, the sound when it is open already, and (for a window) the
    /// desktop platform. Unknown look names are passed to `unknownLook` once each.
    void Attach(engine::World& world, std::function<void(std::string_view)> unknownLook);
    /// From the next frame on, the world's frames are drawn (a scene is built in a frame that
    /// need not be).
    void StartDrawing(engine::World& world);
    /// Off: the world's frames are followed but not painted until it is on again (an off-screen
    /// run paints only the frame it writes). On at first.
    void SetPainting(bool on);
    /// Paints the world as it stands, painting on or off (a capture asked for in an unpainted frame).
    void PaintNow(engine::World& world);
    /// Unwires the world (before it or the desktop goes).
    void Detach(engine::World& world);

    /// Moves the pending window events into the world's input and keeps its camera at the drawing size.
    DesktopEvents Pump(engine::World& world);
    /// The same into `input`, keeping `camera` at the drawing size.
    DesktopEvents Pump(engine::InputState& input, engine::Camera& camera);
    /// After a world frame: camera shake and the sound of the frame.
    void AfterFrame(engine::World& world, double realDt);
    /// Shows what was drawn.
    void Present();
    /// Writes what is drawn now (before Present) as a PNG.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

    /// True when the game asked to quit.
    bool QuitRequested() const;
    /// True when sound is heard (false until FinishSound found the device open).
    bool SoundOn() const;
    /// What the desktop lacks, one line each ("...; running silent").
    const std::vector<std::string>& Notes() const;
    /// "540x960 window (opengl renderer)".
    std::string Describe() const;
    /// Drawing figures of the last frame.
    double LastDrawMs() const;
    std::size_t LastItems() const;
    int LastTriangles() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace sdl
