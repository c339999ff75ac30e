#pragma once
// What the device offers beyond drawing, sound and input, as the game reaches it: through
// Component::Platform() (or World::Platform()), one accessor per interface.
//
//     Platform().Device().Vibrate();
//     if (engine::AdNetwork* ads = Platform().adNetwork) ...
//
// Each interface is a header of its own in engine/platform/ with pure virtual calls only; the
// platforms implement them (platform/sdl/SdlPlatform on the desktop, headless::RecordingPlatform
// for headless runs and tests, which records every call). The engine knows no implementation.
//
// Two kinds of interface:
//   - device interfaces every run has (Device, AssetMemory, Clipboard): the accessor returns a
//     reference, never null; until a platform is plugged in (Use) the calls do nothing;
//   - services a run may or may not have (an advertising network, game services, a share sheet):
//     a plain pointer, null when the run has none; the caller checks.
//
// Adding a service: declare its interface in engine/platform/<Name>.h, forward-declare it below and
// add one pointer field for it here (owned by the application, null by default). Adding a device
// interface: the header, one reference accessor with its do-nothing default, and a line in Use.

#include <filesystem>
#include <type_traits>

#include "engine/platform/AssetMemory.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"

namespace engine {

class AdNetwork;
class VideoAdService;
class GameServices;
class ShareBridge;
class SaveStorage;

/// The platform's interfaces for one world. Owns none of them.
class Platform {
public:
    Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Vibration, screen sleep, quitting, the save-data folder.
    engine::Device& Device() const { return *device_; }
    /// Asset unloading and garbage collection.
    engine::AssetMemory& Assets() const { return *assets_; }
    /// The system clipboard.
    engine::Clipboard& Clipboard() const { return *clipboard_; }

    /// Plugs in every device interface `impl` implements (one object may implement several).
    template <class T>
    void Use(T& impl) {
        if constexpr (std::is_base_of_v<engine::Device, T>) device_ = &impl;
        if constexpr (std::is_base_of_v<engine::AssetMemory, T>) assets_ = &impl;
        if constexpr (std::is_base_of_v<engine::Clipboard, T>) clipboard_ = &impl;
    }
    /// Unplugs whichever device interfaces `impl` serves; they do nothing again.
    template <class T>
    void StopUsing(T& impl) {
        if constexpr (std::is_base_of_v<engine::Device, T>)
            if (device_ == &impl) device_ = none_.device;
        if constexpr (std::is_base_of_v<engine::AssetMemory, T>)
            if (assets_ == &impl) assets_ = none_.assets;
        if constexpr (std::is_base_of_v<engine::Clipboard, T>)
            if (clipboard_ == &impl) clipboard_ = none_.clipboard;
    }

    /// The save-data folder the application chose for this run (a --data-dir); empty: the device's.
    std::filesystem::path dataPath;
    /// Where save data goes: the run's chosen folder, else the device's; empty: nothing on disk.
    std::filesystem::path PersistentDataPath() const {
        return dataPath.empty() ? device_->PersistentDataPath() : dataPath;
    }

    // Services a run may plug in (owned by the application; null: the run has none).
    /// The advertising network.
    AdNetwork* adNetwork = nullptr;
    /// The engine's video-advertisement readiness query.
    VideoAdService* videoAds = nullptr;
    /// Sign-in and leaderboards.
    GameServices* gameServices = nullptr;
    /// The share sheet.
    ShareBridge* shareBridge = nullptr;
    /// Whether the saves are kept, where the device may not keep them (a browser).
    SaveStorage* saveStorage = nullptr;

private:
    struct Defaults {
        engine::Device* device;
        engine::AssetMemory* assets;
        engine::Clipboard* clipboard;
    };
    static Defaults NoPlatform();

    Defaults none_;
    engine::Device* device_;
    engine::AssetMemory* assets_;
    engine::Clipboard* clipboard_;
};

}  // namespace engine
