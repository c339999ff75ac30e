/*
 * Under one mutex, a line is flattened to a single row, echoed, written to the file, passed to the
 * sink and then kept in a bounded queue. That queue doubles as a backlog: opening a file or
 * turning the echo on replays it, so an output attached late still gets the earlier lines.
 * WriteToFile and Rotate take no lock themselves and rely on their caller holding it.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    if (file_) WriteToFile(text);
    // The sink runs with lock_ held, and the mutex is not recursive, so a sink must not write to
    // this log.
    if (sink_) sink_(text);
    // Moved last, because the outputs above still read text.
    lines_.push_back(std::move(text));
}

Log::~Log() {
    CloseFile();
}

bool Log::OpenFile(const std::filesystem::path& file, std::string& why, std::size_t maxBytes) {
    std::lock_guard hold(lock_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Append mode keeps what earlier runs wrote; "e" keeps child processes from inheriting the
    // handle.
    std::FILE* f = std::fopen(file.c_str(), "ae");
    if (!f) {
        why = "cannot open log file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    file_ = f;
    filePath_ = file;
    maxFileBytes_ = maxBytes;
    // Existing content counts towards the limit; an unreadable size counts as 0.
    const auto size = std::filesystem::file_size(file, ec);
    fileBytes_ = ec ? 0 : static_cast<std::size_t>(size);
    for (const std::string& line : lines_) WriteToFile(line);
    return true;
}

void Log::CloseFile() {
    std::lock_guard hold(lock_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Log::WriteToFile(std::string_view text) {
    // The extra 1 is the newline: with a limit of 100 and 90 bytes written, 9 characters fit and
    // 10 rotate. An empty file takes a line of whatever length.
    if (fileBytes_ > 0 && fileBytes_ + text.size() + 1 > maxFileBytes_) Rotate();
    // Rotate leaves file_ null when reopening fails.
    if (!file_) return;
    // A full disk or a broken file loses log lines, never the game: the stderr echo still has them.
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    fileBytes_ += text.size() + 1;
}

void Log::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::filesystem::path previous = filePath_;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(filePath_, previous, ec);
    // After a failed rename the old content is still at this path, so it is truncated to keep the
    // size bounded.
    file_ = std::fopen(filePath_.c_str(), ec ? "we" : "ae");
    fileBytes_ = 0;
}

void Log::EchoToStderr(bool on) {
    std::lock_guard hold(lock_);
    // Replays only on the change from off to on, so a repeated call prints nothing twice.
    if (on && !echo_) {
        for (const std::string& line : lines_) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
    }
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
