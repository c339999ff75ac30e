/*
 * Reads, replaces, appends to, locks and sets aside one file, refusing whatever is not a regular
 * file. Most operations first resolve links with Target() and ask Refusal(); those that open an
 * existing path look again through the descriptor, since the path can change in between. A
 * replacement goes from Begin() through a Pending, which owns a temporary file, to Commit(), which
 * syncs it and renames it over the target. Lock() must succeed before RemoveStrayTemporaries()
 * does anything. Failures come back as return values, mostly with the reason in `why`.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSetAsideTag = ".unreadable";
// Begin() builds temporary names from this tag and RemoveStrayTemporaries() finds them by it, so
// both must keep using the same one.
constexpr std::string_view kTempTag = ".tmp";

// Takes the error number as an argument so that a caller can save errno, close its descriptor and
// still report the first cause.
std::string Errno(int err) {
    return std::strerror(err);
}

// Appends to the file name itself, so "data/save" gives "data/save.tmp". Staying in the same
// folder matters to Commit(), because rename() cannot cross file systems.
fs::path Sibling(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// A bare name such as "save" has an empty parent, which could not be opened or listed; "." stands
// in for it.
fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// write() may take only part of the data, so the rest is offered again until none is left. On
// false, errno holds the reason.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress and no error would loop forever, so it is turned into an I/O error.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The number of a set-aside name: 1 for <name>.unreadable, n for <name>.unreadable-n, 0 for
// anything else.
std::uint64_t SetAsideNumber(std::string_view entry, std::string_view base) {
    // With base "save", "save.unreadable" gives 1 and "save.unreadable-12" gives 12.
    // "save.unreadable-1" gives 0, because the first copy carries no number.
    if (entry.size() < base.size() + kSetAsideTag.size() || entry.substr(0, base.size()) != base) return 0;
    entry.remove_prefix(base.size());
    if (entry.substr(0, kSetAsideTag.size()) != kSetAsideTag) return 0;
    entry.remove_prefix(kSetAsideTag.size());
    if (entry.empty()) return 1;
    if (entry.front() != '-' || entry.size() < 2) return 0;
    entry.remove_prefix(1);
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
    // Trailing characters and numbers too large for 64 bits are rejected, so a foreign name cannot
    // disturb the numbering.
    if (ec != std::errc{} || end != entry.data() + entry.size() || n < 2) return 0;
    return n;
}

// What is at `path` when it is not a place for a regular file: a few words, or empty (nothing
// there, or a regular file). Links are not followed: callers look at a link's target.
std::string KindAt(const fs::path& path) {
    struct stat st {};
    // A failed lstat() counts as nothing there; the caller's own open or rename then reports the
    // real error.
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    return "it is " + KindOf(st.st_mode) + ", not a regular file";
}

// The nearest folder of `folder` that exists must be a folder: a file or a device on the way
// would make every write fail, or (as root) land in odd places.
std::string FolderRefusal(const fs::path& folder) {
    // For "a/b/c" where only "a" exists, c and b are skipped and "a" decides. The missing ones are
    // left for create_directories().
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) {
            // The root is its own parent; without this test the loop would not end.
            if (p == p.parent_path()) break;
            continue;
        }
        if (S_ISDIR(st.st_mode)) return {};
        return p.string() + " is " + KindOf(st.st_mode) + ", not a folder";
    }
    return {};
}

}  // namespace

SafeFile::SafeFile(fs::path file, std::size_t maxBytes) : file_(std::move(file)), maxBytes_(maxBytes) {}

// The lock file stays on disk. Unlinking it could let one process hold the old file while another
// locks a new one of the same name.
SafeFile::~SafeFile() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the lock
}

// Follows links by hand so that a rename replaces the file a link points to and not the link. A
// dangling link yields the path it names, which a write can then create.
fs::path SafeFile::Target() const {
    fs::path p = file_;
    // Bounded like the kernel's own limit on nested links, so a loop of links ends.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return p;
        // A relative link counts from the folder that holds it: /a/save pointing to ../b/save
        // becomes /a/../b/save.
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    // After 40 hops the path may still be a link, which KindAt() then refuses.
    return p;
}

std::string SafeFile::Refusal() const {
    const fs::path target = Target();
    if (std::string kind = KindAt(target); !kind.empty()) return kind;
    return FolderRefusal(FolderOf(target));
}

// Takes an advisory lock without waiting. Busy means that someone else holds it; Unavailable means
// that no lock could be tried or had. Calling it again while holding the lock changes nothing.
SafeFile::LockResult SafeFile::Lock(std::string& why) {
    if (lockFd_ >= 0) return LockResult::Taken;
    // No lock beside what is not a file (the store given as /dev/null must not make /dev/null.lock).
    if (std::string refusal = Refusal(); !refusal.empty()) {
        why = file_.string() + ": " + refusal;
        return LockResult::Unavailable;
    }
    const fs::path target = Target();
    // The lock sits on a separate file because Commit() puts a new file in the target's place, and
    // a lock on the old one would not cover it.
    const fs::path lockFile = Sibling(target, ".lock");
    if (std::string kind = KindAt(lockFile); !kind.empty()) {
        why = "cannot use lock file " + lockFile.string() + ": " + kind;
        return LockResult::Unavailable;
    }
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, the open below fails and says so.
    fs::create_directories(FolderOf(target), ec);
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        why = "cannot create lock file " + lockFile.string() + ": " + Errno(errno);
        return LockResult::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped for something else meanwhile
        ::close(fd);
        why = "cannot use lock file " + lockFile.string() + ": not a regular file";
        return LockResult::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close(), which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = "another running game is using it (" + lockFile.string() + " is locked)";
            return LockResult::Busy;
        }
        why = "cannot lock " + lockFile.string() + ": " + Errno(err);
        return LockResult::Unavailable;
    }
    // The descriptor stays open from here on, as the lock lasts only as long as it does.
    lockFd_ = fd;
    return LockResult::Taken;
}

// Works only under the lock, since another process's temporary may still be in use. A Pending of
// this process matches the pattern too, so call this when none is open.
int SafeFile::RemoveStrayTemporaries() {
    if (lockFd_ < 0) return 0;
    const fs::path target = Target();
    const std::string prefix = target.filename().string() + std::string(kTempTag);
    std::error_code ec;
    // Collected first and removed afterwards, so the folder does not change while it is being
    // listed.
    std::vector<fs::path> stray;
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Accepts "save.tmp" and "save.tmp-812-3" but not "save.tmpfile".
        if (name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            (name.size() == prefix.size() || name[prefix.size()] == '-'))
            stray.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& p : stray) {
        std::error_code removeError;
        if (fs::is_regular_file(fs::symlink_status(p, removeError)) && fs::remove(p, removeError)) ++removed;
    }
    return removed;
}

// `text` is filled only when the result is Read; the other results leave it empty. Missing comes
// without a reason in `why`.
SafeFile::ReadResult SafeFile::Read(std::string& text, std::string& why) const {
    text.clear();
    const std::string name = file_.string();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (err == ENOENT || err == ENOTDIR) return ReadResult::Missing;
        if (std::string kind = KindAt(Target()); !kind.empty()) {  // a socket cannot even be opened
            why = kind;
            return ReadResult::Refused;
        }
        why = "cannot open it: " + Errno(err);
        return ReadResult::Failed;
    }
    struct stat st {};
    // Asks the open descriptor and not the path, so the answer is about the very file that will be
    // read.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        why = "cannot look at it: " + Errno(err);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is " + KindOf(st.st_mode) + ", not a regular file";
        return ReadResult::Refused;
    }
    const auto tooBig = [&] {
        why = "it is larger than " + std::to_string(maxBytes_) + " bytes";
        return ReadResult::Refused;
    };
    // Checked before reserve(), so an oversized file costs no memory. A file of exactly maxBytes_
    // is accepted.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes_) {
        ::close(fd);
        return tooBig();
    }
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            text.clear();
            why = "cannot read it: " + Errno(err);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        // A file growing while it is read is held to the same bound.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes_) {
            ::close(fd);
            text.clear();
            return tooBig();
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

bool SafeFile::Write(std::string_view bytes, std::string& why) {
    std::unique_ptr<Pending> pending = Begin(why);
    if (!pending) return false;
    // The result can be ignored: Pending remembers the first error and Commit() reports it.
    pending->Append(bytes);
    return pending->Commit(why);
}

// Starts a replacement without touching the current file. The returned Pending owns the descriptor
// and the temporary; a null pointer means failure, with the reason in `why`.
std::unique_ptr<SafeFile::Pending> SafeFile::Begin(std::string& why) {
    if (std::string refusal = Refusal(); !refusal.empty()) {
        why = file_.string() + ": " + refusal;
        return nullptr;
    }
    const fs::path target = Target();
    const fs::path folder = FolderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = "cannot create folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    // A name of its own: two processes, or two stores of one process, never share a half-written file.
    fs::path tmp = Sibling(
        target, std::string(kTempTag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++writes_));
    // The third write of process 812 uses "save.tmp-812-3". O_EXCL makes an existing file of that
    // name an error, so it is not overwritten.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp.string() + ": " + Errno(errno);
        return nullptr;
    }
    return std::unique_ptr<Pending>(new Pending(file_, target, std::move(tmp), fd));
}

// Dropping a Pending without a successful rename discards the temporary and leaves the old file as
// it was.
SafeFile::Pending::~Pending() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(tmp_.c_str());
}

bool SafeFile::Pending::Append(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return false;
    // The first error sticks and later calls write nothing, so a file with a gap in it cannot be
    // committed. EIO stands in for a zero errno, because zero here means no error.
    if (!WriteAll(fd_, bytes)) error_ = errno ? errno : EIO;
    return error_ == 0;
}

// Ends the write, once. False before the rename means the old file is still there; false after it
// means the new content is in place but may not survive a power loss.
bool SafeFile::Pending::Commit(std::string& why) {
    if (fd_ < 0) {
        why = "already ended";
        return false;
    }
    const auto failWith = [&](std::string_view step, int err) {
        ::unlink(tmp_.c_str());
        why = std::string(step) + ": " + Errno(err);
        return false;
    };
    // Clears fd_ at once, so a second Commit() is turned away and the destructor does not close
    // the descriptor again.
    const int fd = std::exchange(fd_, -1);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (error_ != 0 || ::fsync(fd) != 0) {
        const int err = error_ ? error_ : errno;
        ::close(fd);
        return failWith("cannot write " + tmp_.string(), err);
    }
    // close() can still report a delayed write error, so it too comes before the rename.
    if (::close(fd) != 0) return failWith("cannot write " + tmp_.string(), errno);
    // Looked at again just before the rename: something put there meanwhile is not replaced.
    if (std::string kind = KindAt(target_); !kind.empty()) {
        ::unlink(tmp_.c_str());
        why = path_.string() + ": " + kind;
        return false;
    }
    if (::rename(tmp_.c_str(), target_.c_str()) != 0)
        return failWith("cannot replace " + target_.string(), errno);
    // Set before the folder sync, because the temporary name is gone even if that sync fails.
    committed_ = true;
    // The rename itself is only durable once the folder entry is on disk.
    const fs::path folder = FolderOf(target_);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        why = "cannot open folder " + folder.string() + ": " + Errno(errno);
        return false;
    }
    const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    const int err = errno;
    ::close(dirFd);
    if (!synced) {
        why = "cannot sync folder " + folder.string() + ": " + Errno(err);
        return false;
    }
    return true;
}

// Returns a descriptor that the caller must close, or -1. O_APPEND puts each write at the current
// end of the file.
int SafeFile::OpenForAppend(std::string& why) const {
    if (std::string refusal = Refusal(); !refusal.empty()) {
        why = file_.string() + ": " + refusal;
        return -1;
    }
    const fs::path target = Target();
    std::error_code ec;
    fs::create_directories(FolderOf(target), ec);
    // O_NONBLOCK until it is known to be a regular file: opening a FIFO that took its place
    // meanwhile then fails (no reader) or is refused below, instead of waiting for a reader.
    const int fd = ::open(
        target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot open " + file_.string() + ": " + Errno(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = file_.string() + ": not a regular file";
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // The flag was only needed for opening; the caller gets an ordinary blocking descriptor.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Moves the link's target, not the link, and replaces a regular file already at `to`. A link at
// `to` is refused, and a destination on another file system makes rename() fail.
bool SafeFile::RenameTo(const fs::path& to, std::string& why) const {
    if (std::string kind = KindAt(Target()); !kind.empty()) {
        why = file_.string() + ": " + kind;
        return false;
    }
    if (std::string kind = KindAt(to); !kind.empty()) {
        why = to.string() + ": " + kind;
        return false;
    }
    if (::rename(Target().c_str(), to.c_str()) != 0) {
        why = "cannot rename " + file_.string() + " to " + to.string() + ": " + Errno(errno);
        return false;
    }
    return true;
}

// Moves the file out of the way under a numbered name and returns that name, or an empty path with
// `why`. Older copies beyond kKeepSetAside are then deleted.
fs::path SafeFile::SetAside(std::string& why) {
    const fs::path target = Target();
    const fs::path folder = FolderOf(target);
    const std::string base = target.filename().string();
    std::vector<std::pair<std::uint64_t, fs::path>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::uint64_t n = SetAsideNumber(it->path().filename().string(), base);
        if (n > 0) kept.emplace_back(n, it->path());
    }
    // Sorts by number and not by text, so 10 comes after 9 and the last entry is the newest. With
    // 1, 2 and 5 present, the next copy is 6.
    std::sort(kept.begin(), kept.end());
    // Always one past the newest, so a new copy never replaces an older one and names never run out.
    const std::uint64_t next = kept.empty() ? 1 : kept.back().first + 1;
    const fs::path name = next == 1 ? Sibling(target, kSetAsideTag)
                                    : Sibling(target, std::string(kSetAsideTag) + "-" + std::to_string(next));
    if (::rename(target.c_str(), name.c_str()) != 0) {
        why = "cannot rename it to " + name.string() + ": " + Errno(errno);
        return {};
    }
    kept.emplace_back(next, name);
    const std::size_t keep = static_cast<std::size_t>(kKeepSetAside);
    // Deletes from the oldest end: with five copies and a limit of three, indexes 0 and 1 go.
    // Writing i + keep avoids an unsigned underflow when there are fewer copies than the limit. A
    // failed removal does not change the result.
    for (std::size_t i = 0; i + keep < kept.size(); ++i) {
        std::error_code removeError;
        fs::remove(kept[i].second, removeError);
    }
    return name;
}

}  // namespace engine
