#pragma once
// Device services on the desktop: the save-data folder from SDL_GetPrefPath, the clipboard,
// quitting, the screen saver as the screen's sleep, and vibration as a short camera shake.

#include <filesystem>

#include "engine/platform/AssetMemory.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"

namespace engine {
class Camera;
}

namespace sdl {

/// The desktop platform; plug it into a world with `world.Platform().Use(platform)`.
class SdlPlatform final : public engine::Device, public engine::AssetMemory, public engine::Clipboard {
public:
    /// Save data goes to `dataFolder` (empty: keep nothing on disk).
    explicit SdlPlatform(std::filesystem::path dataFolder = {});

    /// The save-data folder SDL gives this game (under XDG_DATA_HOME on Linux), created if missing;
    /// empty when there is none.
    static std::filesystem::path PrefFolder(std::string* why = nullptr);

    /// Shakes the camera for a moment (desktops do not vibrate).
    void Vibrate() override;
    /// kNeverSleep keeps the screen saver off while the game runs; any other value lets it on again.
    void SetSleepTimeout(int seconds) override;
    void Quit() override { quitRequested_ = true; }
    std::filesystem::path PersistentDataPath() const override { return dataFolder_; }
    /// Nothing to give back: every look and sound is made at start-up and stays.
    void UnloadUnusedAssets() override {}
    void CollectGarbage() override {}
    /// Puts `text` on the system clipboard (when the video subsystem is up).
    void SetClipboardText(std::string_view text) override;

    /// The game asked to quit.
    bool QuitRequested() const { return quitRequested_; }
    /// Moves the camera shake on by `realDt` seconds.
    void UpdateShake(engine::Camera& camera, float realDt);
    /// Seconds of shake left.
    float ShakeLeft() const { return shake_; }

private:
    std::filesystem::path dataFolder_;
    float shake_ = 0;
    unsigned seed_ = 1;
    bool quitRequested_ = false;
};

}  // namespace sdl
