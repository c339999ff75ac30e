#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

void Log::Write(std::string_view line) {
    std::lock_guard hold(lock_);
    std::string text;
    if (lines_.size() >= kMaxLines) {
        // Reuse the oldest line's buffer: a full log then writes without a new allocation
        // for lines no longer than ones it already held.
        text = std::move(lines_.front());
        lines_.pop_front();
    }
    text.assign(line);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (sink_) sink_(text);
    lines_.push_back(std::move(text));
}

void Log::EchoToStderr(bool on) {
    echo_ = on;
}

void Log::SetSink(std::function<void(std::string_view)> sink) {
    sink_ = std::move(sink);
}

const std::deque<std::string>& Log::Lines() const {
    return lines_;
}

bool Log::Contains(std::string_view text) const {
    std::lock_guard hold(lock_);
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    std::lock_guard hold(lock_);
    lines_.clear();
}

}  // namespace engine
