#include "engine/core/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/SafeFile.h"

namespace engine {

namespace {
// The log file through the one rule for files: a regular file only, opened without blocking.
std::FILE* OpenAppending(const std::filesystem::path& file, std::string& why) {
    const int fd = SafeFile(file).OpenForAppend(why);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}
}  // namespace

void Log::Write(std::string_view line) {
    std::lock_guard hold(lock_);
    std::string text;
    if (lines_.size() >= kMaxLines) {
        // Reuse the oldest line's buffer: a full log then writes without a new allocation
        // for lines no longer than ones it already held.
        text = std::move(lines_.front());
        lines_.pop_front();
    }
    if (line.size() > kMaxLineBytes) {
        // One runaway line (a whole file's text, say) must not blow the file's cap or the memory kept.
        const std::size_t cut = line.size() - kMaxLineBytes;
        text.assign(line.substr(0, kMaxLineBytes));
        text += " [" + std::to_string(cut) + " more bytes cut]";
    } else {
        text.assign(line);
    }
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) WriteToFile(text);
    if (sink_) sink_(text);
    lines_.push_back(std::move(text));
}

Log::~Log() {
    CloseFile();
}

bool Log::OpenFile(const std::filesystem::path& file, std::string& why, std::size_t maxBytes) {
    std::lock_guard hold(lock_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::string problem;
    std::FILE* f = OpenAppending(file, problem);
    if (!f) {
        why = "cannot open log file " + file.string() + ": " + problem;
        return false;
    }
    file_ = f;
    filePath_ = file;
    maxFileBytes_ = maxBytes;
    struct stat st {};
    fileBytes_ = ::fstat(::fileno(f), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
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
    std::string why;
    // When the old log cannot be set aside (something that is not a file took its name), the
    // file is not written past its cap: the lines go on to stderr only.
    if (!SafeFile(filePath_).RenameTo(previous, why)) {
        std::fprintf(stderr, "log: %s; no longer written to %s\n", why.c_str(), filePath_.c_str());
        return;
    }
    file_ = OpenAppending(filePath_, why);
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
