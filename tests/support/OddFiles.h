#pragma once
// Things that are not files, made for a test at paths the game writes or reads: FIFOs, device
// nodes (made in the test's own folder, never touching /dev), sockets, folders, and links to each;
// and a snapshot of what is at a path, to check it byte for byte afterwards.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace odd_files {

namespace fs = std::filesystem;

enum class Kind { Fifo, Device, Socket, Folder };

inline const char* Name(Kind k) {
    switch (k) {
        case Kind::Fifo:
            return "fifo";
        case Kind::Device:
            return "device";
        case Kind::Socket:
            return "socket";
        case Kind::Folder:
            return "folder";
    }
    return "?";
}

inline std::vector<Kind> AllKinds() {
    return {Kind::Fifo, Kind::Device, Kind::Socket, Kind::Folder};
}

/// Makes a `kind` at `path`; false (with a test note) when this machine does not let us (a device
/// node needs the right to make one). The device is a copy of /dev/null's numbers: nothing to harm
/// should a fault write through it.
inline bool Make(Kind kind, const fs::path& path) {
    switch (kind) {
        case Kind::Fifo:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case Kind::Device:
            if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0) return true;
            std::cerr << "note: cannot make a device node here (" << std::strerror(errno) << ")\n";
            return false;
        case Kind::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            if (fd < 0 || path.string().size() >= sizeof addr.sun_path) return false;
            std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
            const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);  // the socket file stays
            return bound;
        }
        case Kind::Folder:
            return fs::create_directories(path / "inside");
    }
    return false;
}

/// What is at a path, not following a link: its type, device numbers, bytes (a regular file),
/// link text (a link) and entries (a folder).
struct Snapshot {
    bool exists = false;
    mode_t type = 0;
    dev_t rdev = 0;
    std::string bytes;
    std::string link;
    std::set<std::string> entries;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Take(const fs::path& path) {
    Snapshot s;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.type = st.st_mode & S_IFMT;
    s.rdev = st.st_rdev;
    if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (S_ISLNK(st.st_mode)) {
        s.link = fs::read_symlink(path).string();
    } else if (S_ISDIR(st.st_mode)) {
        for (const auto& e : fs::directory_iterator(path)) s.entries.insert(e.path().filename().string());
    }
    return s;
}

/// The names in a folder.
inline std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

/// A fresh folder of the test's own under the temporary folder, removed afterwards.
class Folder : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // Short: a socket's path must fit in about 100 bytes.
        folder_ = fs::temp_directory_path() / ("vx-odd-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(std::hash<std::string>{}(name) % 100000));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

}  // namespace odd_files
