#pragma once
// Recorded play: a window run writes the player's input as an input script (one event a line, the
// frame time of every frame, the screen size) with a header naming the build, the content, the
// seed, the scene and the starting preferences; a headless run of that file steps exactly the
// recorded frames and reaches the same state hash, which the file's last lines hold.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SafeFile.h"

namespace headless {
struct InputEvent;
struct ScriptHeader;
}  // namespace headless

/// This build's version (the project's version).
std::string BuildVersion();
/// A fingerprint of the level and tunable files in the content folder in use.
std::string ContentHash();

/// Empty when a recording was made by this build with this content; otherwise one line saying
/// what differs.
std::string CheckRecordedBuild(const headless::ScriptHeader& header);

/// The preference file's bytes, hex-encoded, for a recording's header (empty when there is none).
std::string PrefsSnapshot(const std::filesystem::path& file);
/// Writes a snapshot back as a file; false when it is not hex.
bool WritePrefsSnapshot(const std::string& hex, const std::filesystem::path& file);

struct RunOptions;

/// The preferences a recording started from, as a file of their own for the replay's world (the
/// game may save into it), removed when this goes: a replay never touches the player's own save.
class ReplayPrefs {
public:
    ReplayPrefs() = default;
    ReplayPrefs(const ReplayPrefs&) = delete;
    ReplayPrefs& operator=(const ReplayPrefs&) = delete;
    ~ReplayPrefs();
    /// For a recording replayed without --prefs: points `options` at the recorded preferences, or
    /// at none (kept in memory) when it started without. False when they cannot be written.
    bool Use(const headless::ScriptHeader& header, RunOptions& options, std::string& error);
    /// True when `options` were pointed away from the player's save.
    bool InUse() const { return inUse_; }

private:
    std::filesystem::path folder_;  // of its own, removed with all it holds
    bool inUse_ = false;
};

/// Writes a recording as the run goes (a crash keeps what was played so far).
class Recorder {
public:
    /// Starts `path` with the header of a run of `scene` with `seed` on a screen of `width` x
    /// `height` pixels, whose preferences started as `prefs` (a PrefsSnapshot).
    bool Open(const std::string& path, const std::string& scene, std::uint64_t seed, int width, int height,
              const std::string& prefs, std::string& error);
    bool IsOpen() const { return out_ != nullptr; }
    void Write(const headless::InputEvent& event);
    /// Ends the file with the frames run and the state hash reached.
    bool Finish(std::int64_t frames, std::uint64_t stateHash, std::string& error);

private:
    std::unique_ptr<engine::SafeFile::Pending> out_;
    std::string path_;
};
