#pragma once
// Every file the game writes or reads goes through here (preferences, leaderboards, the sounds
// cache, screenshots, recordings, the log, scripts), with the guarantees every such file needs:
// - only a regular file is ever read or written: a path that is (or links to) a folder, a FIFO, a
//   device or a socket is refused with one line, and nothing is made beside it (no lock, no
//   temporary file, no folder). Run as root, writing through a link to a device would replace it;
// - nothing blocks: files are opened with O_NONBLOCK and looked at before use, so a FIFO in a
//   file's place cannot hang a start or a save;
// - one writer at a time: an advisory lock (flock) on <file>.lock, held for the object's life;
// - atomic writes: a temporary file with a name of its own (<file>.tmp-<pid>-<n>), synced and
//   renamed over the file, so a kill at any moment leaves the old contents or the new ones, and a
//   failed write leaves the old ones untouched;
// - a reader that only takes what such a file can be: a regular file of at most MaxBytes();
// - files the caller found corrupt are set aside as <file>.unreadable, -2, -3, ..., keeping the
//   most recent kKeepSetAside.
// A symbolic link is followed: reads, writes, the lock and set-aside files all use its target.
// A log, which grows line by line, is the one file appended to in place (OpenForAppend).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
    /// it cannot (or the path is not a file's); the old contents are then untouched.
    bool Write(std::string_view bytes, std::string& why);

    /// A file written bit by bit (a recording as it is played): into its temporary file, which
    /// Commit() renames into place. Dropped without Commit(), the temporary file goes and what was
    /// at the path stays as it was.
    class Pending {
    public:
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;
        /// False once a write failed (Commit then fails too, saying why).
        bool Append(std::string_view bytes);
        /// Syncs the temporary file and renames it over the path. False with `why`.
        bool Commit(std::string& why);

    private:
        friend class SafeFile;
        Pending(std::filesystem::path path, std::filesystem::path target, std::filesystem::path tmp, int fd)
            : path_(std::move(path)), target_(std::move(target)), tmp_(std::move(tmp)), fd_(fd) {}
        std::filesystem::path path_, target_, tmp_;
        int fd_;
        int error_ = 0;
        bool committed_ = false;
    };
    /// Starts writing the file anew (creating missing folders); null with `why` when the path is
    /// refused or no temporary file can be made.
    std::unique_ptr<Pending> Begin(std::string& why);

    /// Empty when the path can hold this file: nothing there yet, or a regular file, in a folder
    /// (or where one can be made). Otherwise what is there, in a few words ("it is a FIFO, not a
    /// regular file"). Looks only; makes nothing.
    std::string Refusal() const;

    /// Opens the file to append to (creating it and its folders when missing): a descriptor that
    /// blocks as usual, or -1 with `why` when the path is refused or cannot be opened.
    int OpenForAppend(std::string& why) const;

    /// Renames the file to `to` (which must be nothing or a regular file, never replaced
    /// otherwise). False with `why`.
    bool RenameTo(const std::filesystem::path& to, std::string& why) const;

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
