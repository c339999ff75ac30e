#pragma once
// The device the game runs on: vibration, screen sleep, quitting and the save-data folder.

#include <filesystem>

namespace engine {

/// What the phone (or the desktop standing in for it) does for the game beyond drawing and sound.
class Device {
public:
    /// Never let the screen dim (the battle keeps the display on).
    static constexpr int kNeverSleep = -1;

    virtual ~Device() = default;
    /// One short vibration (a desktop may shake the camera instead).
    virtual void Vibrate() = 0;
    /// Screen sleep timeout in seconds, or kNeverSleep.
    virtual void SetSleepTimeout(int seconds) = 0;
    /// Asks the application to end after this frame.
    virtual void Quit() = 0;
    /// Folder for save data; empty means keep nothing on disk.
    virtual std::filesystem::path PersistentDataPath() const = 0;
};

}  // namespace engine
