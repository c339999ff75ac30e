#pragma once
// The debug log: one line per event, kept in memory for tests and the runner, optionally echoed
// to stderr, appended to a log file and forwarded to a platform sink. The game's runs turn the
// echo and the file on; tests leave them off so their output stays readable.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

/// A debug log owned by the world; lines are single-line events, the most recent kept.
class Log {
public:
    /// How many lines are kept; older ones are dropped first.
    static constexpr std::size_t kMaxLines = 10000;
    /// A longer line is cut to this many bytes (and says how many more there were).
    static constexpr std::size_t kMaxLineBytes = 4096;

    /// Writes one line, cut to kMaxLineBytes. Newlines inside are replaced by spaces so each event
    /// stays one line. Safe from
    /// any thread (advertising events are logged on the network's thread); the other members are the
    /// main thread's.
    void Write(std::string_view line);

    /// Streams all arguments into one line: Debug("coins ", 5, " x=", 1.5f).
    template <class... Args>
    void Debug(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
        Write(out.str());  // an older libc++ (the web build's) has no view()
#else
        Write(out.view());
#endif
    }

    /// Where lines also go: stderr when true (default false: quiet in tests). Turning it on also
    /// writes the lines kept so far, so what was said while a world was set up is not lost.
    void EchoToStderr(bool on);

    /// Also appends every line to `file` (created with its folder when missing; refused unless it
    /// is a regular file, see SafeFile). When the file
    /// would grow past `maxBytes` it becomes <file>.1 (replacing an older one) and a new one
    /// starts, so the log never holds more than about twice `maxBytes` on disk. False with `why`
    /// when the file cannot be opened; the log goes on without it. The lines kept so far are
    /// written first.
    bool OpenFile(const std::filesystem::path& file, std::string& why, std::size_t maxBytes = kMaxFileBytes);

    /// Stops writing to the log file (closing it).
    void CloseFile();

    /// The size at which OpenFile() starts a new file by default.
    static constexpr std::size_t kMaxFileBytes = 512 * 1024;

    /// An extra sink (the SDL platform may forward lines); empty function = none.
    void SetSink(std::function<void(std::string_view)> sink);

    /// Lines written so far (the most recent kMaxLines), for tests and the runner.
    const std::deque<std::string>& Lines() const;

    /// True when some kept line contains `text`.
    bool Contains(std::string_view text) const;

    /// Forgets every kept line (echo and sink settings stay).
    void Clear();

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

private:
    mutable std::mutex lock_;
    void WriteToFile(std::string_view text);
    void Rotate();

    std::deque<std::string> lines_;
    std::function<void(std::string_view)> sink_;
    bool echo_ = false;
    std::FILE* file_ = nullptr;
    std::filesystem::path filePath_;
    std::size_t fileBytes_ = 0;
    std::size_t maxFileBytes_ = kMaxFileBytes;
};

}  // namespace engine
