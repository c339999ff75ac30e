#pragma once
// Device services on the desktop: the save-data folder from SDL_GetPrefPath, the clipboard,
// quitting, and vibration as a short camera shake.

#include <filesystem>

#include "engine/platform/Platform.h"

namespace engine {
class Camera;
}

namespace sdl {

/// The desktop platform.
class SdlPlatform : public engine::Platform {
public:
    /// Save data goes to `dataFolder` (empty: keep nothing on disk).
    explicit SdlPlatform(std::filesystem::path dataFolder = {});

    /// The save-data folder SDL gives this game (under XDG_DATA_HOME on Linux), created if missing;
    /// empty when there is none.
    static std::filesystem::path PrefFolder();

    /// Shakes the camera for a moment (desktops do not vibrate).
    void Vibrate() override;
    /// Puts `text` on the system clipboard.
    void SetClipboardText(std::string_view text) override;

    /// Moves the camera shake on by `realDt` seconds.
    void UpdateShake(engine::Camera& camera, float realDt);
    /// Seconds of shake left.
    float ShakeLeft() const { return shake_; }

private:
    float shake_ = 0;
    unsigned seed_ = 1;
};

}  // namespace sdl
