#pragma once
// The debug log: one line per event, kept in memory for tests and the runner,
// optionally echoed to stderr and forwarded to a platform sink.

#include <cstddef>
#include <deque>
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

    /// Writes one line. Newlines inside are replaced by spaces so each event stays one line. Safe from
    /// any thread (advertising events are logged on the network's thread); the other members are the
    /// main thread's.
    void Write(std::string_view line);

    /// Streams all arguments into one line: Debug("coins ", 5, " x=", 1.5f).
    template <class... Args>
    void Debug(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        Write(out.view());
    }

    /// Where lines also go: stderr when true (default false: quiet in tests and headless runs).
    void EchoToStderr(bool on);

    /// An extra sink (the SDL platform may forward lines); empty function = none.
    void SetSink(std::function<void(std::string_view)> sink);

    /// Lines written so far (the most recent kMaxLines), for tests and the runner.
    const std::deque<std::string>& Lines() const;

    /// True when some kept line contains `text`.
    bool Contains(std::string_view text) const;

    /// Forgets every kept line (echo and sink settings stay).
    void Clear();

private:
    mutable std::mutex lock_;
    std::deque<std::string> lines_;
    std::function<void(std::string_view)> sink_;
    bool echo_ = false;
};

}  // namespace engine
