#include "app/Recording.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/RunLoop.h"
#include "app/RunSummary.h"
#include "engine/core/SafeFile.h"
#include "game/content/ContentCatalog.h"
#include "platform/headless/InputScript.h"

#ifndef VEXMOOR_VERSION
// Stands in when the build defines no version.
#define VEXMOOR_VERSION "unknown"
#endif

namespace {
// Content files are a few kilobytes; the loader takes up to 4 MiB.
constexpr std::size_t kMaxContentBytes = 4u << 20;

// The state carries over between calls: hashing "a" and then "b" gives the same as hashing "ab",
// so callers must mark boundaries themselves.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            // Through unsigned char, bytes from 0x80 up give the same hash whether the platform's
            // char is signed or not.
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ull;
        }
    }
};

// A content file as the loader takes it (a FIFO in the content folder cannot hang the hash).
std::string ReadAll(const std::filesystem::path& file) {
    std::string bytes, why;
    if (engine::SafeFile(file, kMaxContentBytes).Read(bytes, why) != engine::SafeFile::ReadResult::Read)
        return {};
    return bytes;
}
}  // namespace

std::string BuildVersion() {
    return VEXMOOR_VERSION;
}

std::string ContentHash() {
    const std::filesystem::path dir = ContentCatalog::Directory();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".toml") files.push_back(it->path());
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    Fnv f;
    for (const auto& file : files) {
        // The name is relative and uses forward slashes, so the same content in another folder or
        // on another platform gives the same hash.
        const std::string name = file.lexically_relative(dir).generic_string();
        const std::string bytes = ReadAll(file);
        // The extra byte is the string's closing zero, which keeps the name apart from the
        // contents that follow.
        f.Bytes(name.c_str(), name.size() + 1);
        f.Bytes(bytes.data(), bytes.size());
        // Ends the file's contents, so they do not run into the next file's name.
        f.Bytes("\0", 1);
    }
    return HashText(f.h);
}

std::string CheckRecordedBuild(const headless::ScriptHeader& header) {
    // The version goes first because it is cheap; hashing the content reads every level and
    // tunable file.
    if (header.version != BuildVersion())
        return "recorded by version \"" + header.version + "\", this is \"" + BuildVersion() + "\"";
    if (header.content != ContentHash())
        return "recorded with content " + (header.content.empty() ? "(none named)" : header.content) +
               ", this content is " + ContentHash() + " (" + ContentCatalog::Directory().string() + ")";
    return {};
}

std::string PrefsSnapshot(const std::filesystem::path& file) {
    if (file.empty()) return {};
    // Read as the store reads it: what is no store (a FIFO, a device, a huge file) is no snapshot.
    std::string bytes, why;
    if (engine::SafeFile(file).Read(bytes, why) != engine::SafeFile::ReadResult::Read) return {};
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned bytes keep both indexes within 0 to 15. The high half comes first: 0x2f becomes
    // "2f".
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

bool WritePrefsSnapshot(const std::string& hex, const std::filesystem::path& file) {
    if (hex.size() % 2) return false;
    auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes += char(hi * 16 + lo);
    }
    std::string why;
    return engine::SafeFile(file).Write(bytes, why);
}

ReplayPrefs::~ReplayPrefs() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);  // the store, its lock, its log
}

bool ReplayPrefs::Use(const headless::ScriptHeader& header, RunOptions& options, std::string& error) {
    if (header.version.empty() || !options.preferences.empty())
        return true;  // not a recording, or told where
    inUse_ = true;
    if (header.prefs.empty()) return true;  // it started from none: memory only
    // A folder of its own, so that what the store makes beside its file goes with it.
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string name = (temp / "vexmoor-replay-XXXXXX").string();
    if (ec || !::mkdtemp(name.data())) {
        error = "cannot make a folder for the recording's prefs in " + temp.string();
        return false;
    }
    folder_ = name;
    const std::filesystem::path file = folder_ / "preferences.txt";
    if (!WritePrefsSnapshot(header.prefs, file)) {
        error = "the recording's prefs line is not hex or " + file.string() + " cannot be written";
        return false;
    }
    options.preferences = file.string();
    return true;
}

bool Recorder::Open(const std::string& path, const std::string& scene, std::uint64_t seed, int width,
                    int height, const std::string& prefs, std::string& error) {
    // Played into a temporary file beside the path (a crash keeps what was played so far there),
    // renamed into place at the end: what was at the path stays until the recording is whole.
    engine::SafeFile file(path);
    std::string why;
    out_ = file.Begin(why);
    if (!out_) {
        error = path + ": cannot be written (" + why + ")";
        return false;
    }
    path_ = path;
    std::ostringstream header;
    header << "# Vexmoor recording; replay with: vexmoor --headless --input FILE --verify\n"
           << "version " << BuildVersion() << "\n"
           << "content " << ContentHash() << "\n"
           << "scene " << scene << "\n"
           << "seed " << seed << "\n"
           << "screen " << width << "x" << height << "\n";
    if (!prefs.empty()) header << "prefs " << prefs << "\n";
    header << "# frame event [x y]\n";
    return out_->Append(header.str());
}

void Recorder::Write(const headless::InputEvent& event) {
    if (out_) out_->Append(headless::InputScript::Line(event) + "\n");
}

bool Recorder::Finish(std::int64_t frames, std::uint64_t stateHash, std::string& error) {
    if (!out_) {
        error = path_ + ": the recording was not started";
        return false;
    }
    out_->Append("frames " + std::to_string(frames) + "\nhash " + HashText(stateHash) + "\n");
    std::string why;
    const bool written = out_->Commit(why);
    out_.reset();
    if (!written) {
        error = path_ + ": the recording could not be written (" + why + ")";
        return false;
    }
    return true;
}
