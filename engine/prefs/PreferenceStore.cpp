#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kHeader = "vexmoor-prefs 1";
constexpr std::string_view kChecksumTag = "checksum ";
constexpr std::string_view kIntTag = "int ";
constexpr std::string_view kStringTag = "string ";
constexpr char kHex[] = "0123456789ABCDEF";

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    return h;
}

// Fixed little-endian byte order so the hash is the same on every machine.
std::uint64_t FnvNumber(std::uint64_t h, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        h ^= (value >> (8 * i)) & 0xFFu;
        h *= kFnvPrime;
    }
    return h;
}

// Printable ASCII goes through as is; '%' and '=' (the escape and the key/value separator),
// space, control bytes and non-ASCII are written as %XX, keeping each entry one spaceless token.
bool IsLiteral(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != '=';
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsLiteral(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (IsLiteral(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    return true;
}

std::string ToHex64(std::uint64_t v) {
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 0xF];
        v >>= 4;
    }
    return s;
}

std::string Errno(int err) {
    return std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads the whole file. Returns 0 on success, otherwise the errno value.
int ReadAll(const std::filesystem::path& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    out.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    Load();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
    } else if (const int* old = std::get_if<int>(&it->second); old && *old == value) {
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
    } else if (std::string* old = std::get_if<std::string>(&it->second)) {
        if (*old == value) return;
        old->assign(value);  // reuses the old buffer when it is big enough
    } else {
        it->second.emplace<std::string>(value);
    }
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool PreferenceStore::Dirty() const {
    return dirty_;
}

const std::filesystem::path& PreferenceStore::File() const {
    return file_;
}

std::uint64_t PreferenceStore::Hash() const {
    std::uint64_t h = kFnvOffset;
    for (const auto& [key, value] : entries_) {
        const bool isInt = std::holds_alternative<int>(value);
        h = FnvNumber(h, isInt ? 'i' : 's', 1);
        h = FnvNumber(h, key.size(), 8);
        h = Fnv(h, key);
        if (isInt) {
            h = FnvNumber(h, static_cast<std::uint32_t>(std::get<int>(value)), 4);
        } else {
            const std::string& text = std::get<std::string>(value);
            h = FnvNumber(h, text.size(), 8);
            h = Fnv(h, text);
        }
    }
    return h;
}

void PreferenceStore::Report(std::string_view line) const {
    if (log_) log_->Write(line);
}

bool PreferenceStore::Save() {
    if (file_.empty()) return true;
    const std::string fileName = file_.string();
    const auto fail = [&](std::string_view step, int err) {
        std::string line = "prefs: cannot save " + fileName + ": " + std::string(step);
        if (err != 0) line += ": " + Errno(err);
        Report(line);
        return false;
    };
    if (keepOffFile_) return fail("an unreadable store there could not be set aside", 0);

    std::string text;
    text.reserve(64 + entries_.size() * 32);
    text.append(kHeader).push_back('\n');
    for (const auto& [key, value] : entries_) {
        if (const int* number = std::get_if<int>(&value)) {
            text.append(kIntTag);
            AppendEscaped(text, key);
            text.push_back('=');
            text.append(std::to_string(*number));
        } else {
            text.append(kStringTag);
            AppendEscaped(text, key);
            text.push_back('=');
            AppendEscaped(text, std::get<std::string>(value));
        }
        text.push_back('\n');
    }
    const std::uint64_t sum = Fnv(kFnvOffset, text);
    text.append(kChecksumTag).append(ToHex64(sum)).push_back('\n');

    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create folder " + folder.string(), ec.value());
    } else {
        folder = ".";
    }

    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        return fail("cannot open " + tmp.string(), err);
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp.string(), err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp.string(), err);
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp.string(), err);
    }
    // The rename itself is only durable once the folder entry is on disk.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int err = errno;
        return fail("cannot open folder " + folder.string(), err);
    }
    const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    const int err = errno;
    ::close(dirFd);
    if (!synced) return fail("cannot sync folder " + folder.string(), err);
    dirty_ = false;
    return true;
}

void PreferenceStore::Load() {
    if (file_.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_directory(file_, ec)) {
        // Not a store and not ours to move: saving will fail and say so.
        Report("prefs: store " + file_.string() + " is a folder, not a file; starting from defaults");
        return;
    }
    std::string text;
    const int err = ReadAll(file_, text);
    if (err == ENOENT || err == ENOTDIR) return;  // first run: nothing saved yet
    if (err != 0) {
        SetAside("cannot read it: " + Errno(err));
        return;
    }
    Map loaded;
    std::string why;
    if (!Parse(text, loaded, why)) {
        SetAside(why);
        return;
    }
    entries_ = std::move(loaded);
}

bool PreferenceStore::Parse(std::string_view text, Map& out, std::string& why) const {
    if (text.empty()) {
        why = "empty file";
        return false;
    }
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != kHeader) {
        why = "bad header (expected \"" + std::string(kHeader) + "\")";
        return false;
    }
    if (text.back() != '\n') {
        why = "truncated (no final checksum line)";
        return false;
    }
    const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
    if (lastStart <= headerEnd || last.substr(0, kChecksumTag.size()) != kChecksumTag) {
        why = "truncated (no final checksum line)";
        return false;
    }
    const std::string_view body = text.substr(0, lastStart);
    if (last.substr(kChecksumTag.size()) != ToHex64(Fnv(kFnvOffset, body))) {
        why = "checksum mismatch";
        return false;
    }

    std::string key;
    std::string value;
    std::size_t lineNumber = 1;
    std::size_t pos = headerEnd + 1;
    while (pos < lastStart) {
        ++lineNumber;
        const std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const auto bad = [&](std::string_view what) {
            why = "line " + std::to_string(lineNumber) + ": " + std::string(what);
            return false;
        };
        bool isInt = false;
        if (line.substr(0, kIntTag.size()) == kIntTag) {
            isInt = true;
            line.remove_prefix(kIntTag.size());
        } else if (line.substr(0, kStringTag.size()) == kStringTag) {
            line.remove_prefix(kStringTag.size());
        } else {
            return bad("unknown entry type");
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return bad("missing '='");
        if (!Unescape(line.substr(0, eq), key)) return bad("bad escape in key");
        const std::string_view rawValue = line.substr(eq + 1);
        Value entry;
        if (isInt) {
            int number = 0;
            const char* first = rawValue.data();
            const char* lastChar = first + rawValue.size();
            const auto [ptr, ec] = std::from_chars(first, lastChar, number);
            if (rawValue.empty() || ec != std::errc{} || ptr != lastChar) return bad("bad integer");
            entry = number;
        } else {
            if (!Unescape(rawValue, value)) return bad("bad escape in value");
            entry = value;
        }
        if (!out.emplace(key, std::move(entry)).second) return bad("duplicate key");
    }
    return true;
}

void PreferenceStore::SetAside(const std::string& why) {
    const std::string original = file_.string();
    std::filesystem::path target;
    // Never reuse a name: each earlier set-aside file is kept for a look later.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path candidate = file_;
        candidate += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
            target = std::move(candidate);
            break;
        }
    }
    if (target.empty() || ::rename(file_.c_str(), target.c_str()) != 0) {
        const int err = target.empty() ? EEXIST : errno;
        keepOffFile_ = true;
        Report("prefs: store " + original + " is unreadable (" + why + ") and could not be set aside as " +
               (target.empty() ? std::string("<no free name>") : target.string()) + ": " + Errno(err) +
               "; starting from defaults, not saving over it");
        return;
    }
    Report("prefs: store " + original + " is unreadable (" + why + "); set aside as " + target.string() +
           "; starting from defaults");
}

}  // namespace engine
