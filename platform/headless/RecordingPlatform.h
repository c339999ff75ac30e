#pragma once
// The device of headless runs and tests: does nothing a device would, and records every call so a
// test can assert what the game asked for.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace headless {

/// Records vibrations, the sleep timeout, quitting, asset unloads and the clipboard.
class RecordingPlatform final : public engine::Device, public engine::AssetMemory, public engine::Clipboard {
public:
    /// Save data goes to `dataFolder` (empty: keep nothing on disk).
    explicit RecordingPlatform(std::filesystem::path dataFolder = {}) : dataPath(std::move(dataFolder)) {}

    void Vibrate() override { ++vibrations; }
    void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }
    void Quit() override { quitRequested = true; }
    std::filesystem::path PersistentDataPath() const override { return dataPath; }
    void UnloadUnusedAssets() override { ++assetUnloads; }
    void CollectGarbage() override { ++garbageCollections; }
    void SetClipboardText(std::string_view text) override { clipboard = text; }

    int vibrations = 0;
    int sleepTimeout = 0;
    bool quitRequested = false;
    int assetUnloads = 0;
    int garbageCollections = 0;
    std::string clipboard;
    std::filesystem::path dataPath;
};

}  // namespace headless
