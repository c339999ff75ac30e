#pragma once
// A small file the game keeps between runs (preferences, leaderboards, reward timers), with the
// guarantees every such file needs:
// - one writer at a time: an advisory lock (flock) on <file>.lock, held for the object's life;
// - atomic writes: a temporary file with a name of its own (<file>.tmp-<pid>-<n>), synced and
//   renamed over the file, so a kill at any moment leaves the old contents or the new ones;
// - a reader that only takes what such a file can be: a regular file of at most MaxBytes(),
//   opened without blocking (a FIFO in its place cannot hang the start); anything else is
//   refused and left where it is;
// - files the caller found corrupt are set aside as <file>.unreadable, -2, -3, ..., keeping the
//   most recent kKeepSetAside.
// A symbolic link is followed: reads, writes, the lock and set-aside files all use its target.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// One kept file; see above.
class SafeFile {
public:
    /// Largest file Read() takes unless told otherwise.
    static constexpr std::size_t kDefaultMaxBytes = 1u << 20;
    /// How many set-aside copies are kept; older ones are removed.
    static constexpr int kKeepSetAside = 5;

    /// What Read() found.
    enum class ReadResult {
        Missing,  ///< no file there (first run): nothing to read, fine to write
        Read,     ///< read whole into the text
        Refused,  ///< not something this file can be (a folder, a FIFO, a device, too big): left in place
        Failed,   ///< could not be opened or read (permission, descriptors, I/O): left untouched
    };

    /// What Lock() came to.
    enum class LockResult {
        Taken,        ///< this process is the file's writer until the object goes
        Busy,         ///< another process holds it
        Unavailable,  ///< no lock file could be made there (read-only or missing folder, full disk)
    };

    explicit SafeFile(std::filesystem::path file, std::size_t maxBytes = kDefaultMaxBytes);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    /// Takes the advisory lock without waiting (creating the folder when missing). `why` says
    /// what went wrong for Busy and Unavailable. Calling it again while locked returns Taken.
    LockResult Lock(std::string& why);
    /// True while this object holds the lock.
    bool Locked() const { return lockFd_ >= 0; }

    /// Removes temporary files that earlier runs, killed mid-write, left beside the file. Does
    /// nothing unless locked (another writer's temporary file may be in use). Returns how many.
    int RemoveStrayTemporaries();

    /// Reads the whole file into `text`; `why` says what went wrong for Refused and Failed.
    ReadResult Read(std::string& text, std::string& why) const;

    /// Replaces the file's contents atomically, creating missing folders. False with `why` when
    /// it cannot; the old contents are then untouched.
    bool Write(std::string_view bytes, std::string& why);

    /// Renames the file to the next set-aside name and removes the oldest copies beyond
    /// kKeepSetAside. Returns the new name, or an empty path with `why`.
    std::filesystem::path SetAside(std::string& why);

    /// The path as given.
    const std::filesystem::path& Path() const { return file_; }
    /// The path after following symbolic links: where the contents really are.
    std::filesystem::path Target() const;
    /// Largest size Read() takes.
    std::size_t MaxBytes() const { return maxBytes_; }

private:
    std::filesystem::path file_;
    std::size_t maxBytes_;
    int lockFd_ = -1;
    unsigned writes_ = 0;
};

}  // namespace engine
