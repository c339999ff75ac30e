#pragma once
// What the device offers beyond drawing, sound and input. The desktop and headless platforms
// override what they can; the base records calls so headless runs and tests can assert them.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AdNetwork;
class VideoAdService;
class GameServices;
class ShareBridge;

/// Device services: vibration, screen sleep, quitting, the persistent data folder, asset unloading.
class Platform {
public:
    /// Never let the screen dim (the battle keeps the display on).
    static constexpr int kNeverSleep = -1;

    virtual ~Platform() = default;
    /// One short vibration (on desktop the window may shake the camera instead).
    virtual void Vibrate() { ++vibrations; }
    /// Screen sleep timeout in seconds, or kNeverSleep.
    virtual void SetSleepTimeout(int seconds) { sleepTimeout = seconds; }
    /// Asks the application to end after this frame.
    virtual void Quit() { quitRequested = true; }
    /// Folder for save data; empty means keep nothing on disk.
    virtual std::filesystem::path PersistentDataPath() const { return dataPath; }
    /// Releases assets nothing references any more (nothing to do without streamed assets).
    virtual void UnloadUnusedAssets() { ++assetUnloads; }
    /// Runs a garbage collection (nothing to do in C++; kept so the game's calls have a target).
    virtual void CollectGarbage() { ++garbageCollections; }
    /// Puts text on the system clipboard.
    virtual void SetClipboardText(std::string_view text) { clipboard = text; }

    int vibrations = 0;
    int sleepTimeout = 0;
    bool quitRequested = false;
    int assetUnloads = 0;
    int garbageCollections = 0;
    std::string clipboard;
    std::filesystem::path dataPath;

    // Services a run may plug in (owned by the application; null: the run has none).
    /// The advertising network.
    AdNetwork* adNetwork = nullptr;
    /// The engine's video-advertisement readiness query.
    VideoAdService* videoAds = nullptr;
    /// Sign-in and leaderboards.
    GameServices* gameServices = nullptr;
    /// The share sheet.
    ShareBridge* shareBridge = nullptr;
};

}  // namespace engine
