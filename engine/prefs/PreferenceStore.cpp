/*
 * Holds ints and strings in a sorted map and moves them to and from a checksummed text file
 * through SafeFile. Construction runs Load, which locks, reads and parses before any Save can
 * happen, and decides whether this run may write the file at all. Setters and deletions touch only
 * the map and mark it dirty; Save turns the map into text with ToText, the form Parse accepts.
 * Once memoryOnly_ is set no later call here clears it, and each Save then counts as an error.
 * Save, SavesKept and SavesLost share the failure counters, so a run of failures is reported at
 * its start and again when it ends.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {

namespace {

// Parse compares the whole first line with this, so changing it makes existing files unreadable
// and gets them set aside.
constexpr std::string_view kHeader = "vexmoor-prefs 1";
constexpr std::string_view kChecksumTag = "checksum ";
// The trailing space is part of the tag: Parse removes exactly this many characters, so the key
// starts right after it.
constexpr std::string_view kIntTag = "int ";
constexpr std::string_view kStringTag = "string ";
constexpr char kHex[] = "0123456789ABCDEF";

// The standard 64-bit FNV-1a starting value and prime. Changing either makes the checksum of each
// existing file mismatch.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// Takes the running hash and returns the new one, so calls can be chained over several pieces with
// the same result as one call over the joined bytes.
std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (char c : bytes) {
        // Without the cast a byte above 0x7F could sign-extend where char is signed, and flip the
        // upper bits of the hash too.
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    return h;
}

// Fixed little-endian byte order so the hash is the same on every machine.
std::uint64_t FnvNumber(std::uint64_t h, std::uint64_t value, int bytes) {
    // Lowest byte first: 250 in 4 bytes is hashed as FA 00 00 00.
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

// Escapes byte by byte with no regard for encoding: a two-byte UTF-8 letter C3 A9 becomes %C3%A9,
// and a percent sign becomes %25. Line breaks are escaped too, which lets Parse split entries at
// '\n'.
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

// Accepts both cases although AppendEscaped writes upper case only; -1 marks a character that is
// no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses AppendEscaped into `out`, whose old contents are dropped. On false, `out` holds the
// part decoded so far, so callers must not use it.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4"
            // is refused before text[i + 2] is read.
            if (i + 2 >= text.size()) return false;
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (IsLiteral(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            // The writer never leaves such a byte raw, so a bare space or a second '=' in a string
            // value marks a malformed entry.
            return false;
        }
    }
    return true;
}

// Always 16 lower-case digits with leading zeros, filled from the right: 0x1F gives fourteen zeros
// and "1f". Parse compares the checksum as text, so width and case matter.
std::string ToHex64(std::uint64_t v) {
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 0xF];
        v >>= 4;
    }
    return s;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
    Load();
}

// The destructor and moves are defined here because the header only forward-declares SafeFile, and
// unique_ptr needs the complete type to destroy it.
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::ReserveKeys(std::size_t count) {
    Map scratch;
    // Tops the spares up to `count` rather than adding that many: with 3 left, a call for 8 makes
    // 5.
    while (spareNodes_.size() < count) {
        // A map node can only be made by a map, so each one is inserted into the scratch map and
        // extracted again. The long placeholder key makes its string allocate its buffer now, and
        // the scratch map is empty again for the next round.
        auto node = scratch.extract(scratch.emplace(std::string(kReservedKeyLength, ' '), 0).first);
        node.key().clear();  // keeps its room
        spareNodes_.push_back(std::move(node));
    }
}

// The key must not be in the map yet, as SetInt and SetString check first. With a duplicate, the
// final insert would leave the old value in place and the spare node would be lost.
void PreferenceStore::Insert(std::string_view key, Value value) {
    if (spareNodes_.empty()) {
        entries_.emplace(std::string(key), std::move(value));
        return;
    }
    Map::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key().assign(key);
    node.mapped() = std::move(value);
    entries_.insert(std::move(node));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        Insert(key, value);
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
        Insert(key, Value(std::in_place_type<std::string>, value));
    } else if (std::string* old = std::get_if<std::string>(&it->second)) {
        if (*old == value) return;
        old->assign(value);  // reuses the old buffer when it is big enough
    } else {
        // The key held an int, so the variant switches type in place.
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

// Each entry feeds its type, and each text its length before its bytes. Without the lengths, key
// "ab" with value "c" would feed the same text bytes as key "a" with value "bc".
std::uint64_t PreferenceStore::Hash() const {
    std::uint64_t h = kFnvOffset;
    for (const auto& [key, value] : entries_) {
        const bool isInt = std::holds_alternative<int>(value);
        h = FnvNumber(h, isInt ? 'i' : 's', 1);
        h = FnvNumber(h, key.size(), 8);
        h = Fnv(h, key);
        if (isInt) {
            // Going through uint32_t gives negative numbers a fixed form: -1 is hashed as four FF
            // bytes.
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

void PreferenceStore::Notify(std::string text) {
    notice_ = std::move(text);
    ++noticeCount_;
}

std::string PreferenceStore::ToText() const {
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
    // Taken before the checksum line is added, so it covers the header and all entries with their
    // line breaks, the same span Parse hashes as `body`.
    const std::uint64_t sum = Fnv(kFnvOffset, text);
    text.append(kChecksumTag).append(ToHex64(sum)).push_back('\n');
    return text;
}

bool PreferenceStore::FromText(std::string_view text, std::string& why) {
    // Parsing fills a separate map, so a bad text cannot leave entries_ half replaced.
    Map loaded;
    if (!Parse(text, loaded, why)) return false;
    entries_ = std::move(loaded);
    // The new contents came from the caller's text, not from this store's file, so they count as
    // unsaved.
    dirty_ = true;
    return true;
}

void PreferenceStore::NoFile(const std::string& why, std::string notice) {
    memoryOnly_ = true;
    Report("prefs: no save file: " + why + "; progress is kept in memory and not saved this run");
    Notify(std::move(notice));
}

void PreferenceStore::SavesKept(int upTo) {
    // A confirmation that covers nothing new is ignored, so late or repeated ones cannot move the
    // count back.
    if (upTo <= savesConfirmed_) return;
    savesConfirmed_ = std::min(upTo, savesWritten_);
    if (failing_) {
        Report("prefs: saved " + file_.string() + " again after " + std::to_string(failedInARow_) +
               " failed saves");
        failing_ = false;
    }
    failedInARow_ = 0;
}

void PreferenceStore::SavesLost(int upTo, const std::string& why, const std::string& cause) {
    upTo = std::min(upTo, savesWritten_);
    if (upTo <= savesConfirmed_) return;
    // With 5 saves written, 2 confirmed and upTo 4, two saves are lost and the count moves to 4;
    // save 5 still awaits its own answer.
    const int lost = upTo - savesConfirmed_;
    savesConfirmed_ = upTo;
    saveErrors_ += lost;
    failedInARow_ += lost;
    // Save cleared the flag when it wrote the file, but those contents did not last.
    dirty_ = true;
    if (!failing_) {
        failing_ = true;
        Report("prefs: " + file_.string() + " was not kept: " + why +
               " (said once; the game plays on in memory and keeps trying at each save)");
        Notify("Progress could not be saved: " + cause);
    }
}

bool PreferenceStore::Save() {
    // With no file and no problem reported there is nothing to write, and safe_ is null, so this
    // must return before the Write below. After NoFile the path may also be empty, but memoryOnly_
    // makes the save count as failed.
    if (file_.empty() && !memoryOnly_) return true;
    std::string why;
    if (memoryOnly_) {
        ++saveErrors_;  // said once when the store went to memory
        return false;
    }
    if (!safe_->Write(ToText(), why)) {
        ++saveErrors_;
        ++failedInARow_;
        if (!failing_) {
            failing_ = true;
            Report("prefs: cannot save " + file_.string() + ": " + why +
                   " (said once; the game keeps trying at each save)");
            // The player gets the cause ("No space left on device"); the log has the whole line.
            const std::size_t cause = why.rfind(": ");
            Notify("Progress could not be saved: " +
                   (cause == std::string::npos ? why : why.substr(cause + 2)));
        }
        return false;
    }
    ++savesWritten_;
    dirty_ = false;
    // The run of failures stays open here: only SavesKept may end it, once the medium has
    // answered.
    if (confirmLater_) return true;  // done or failed when the medium says
    savesConfirmed_ = savesWritten_;
    if (failing_) {
        Report("prefs: saved " + file_.string() + " again after " + std::to_string(failedInARow_) +
               " failed saves");
        failing_ = false;
    }
    failedInARow_ = 0;
    return true;
}

void PreferenceStore::GoMemoryOnly(const std::string& line, const std::string& notice) {
    memoryOnly_ = true;
    Report("prefs: store " + file_.string() + ": " + line +
           "; progress is kept in memory and not saved this run");
    Notify(notice);
}

void PreferenceStore::Load() {
    if (file_.empty()) return;
    safe_ = std::make_unique<SafeFile>(file_);
    std::string why;
    // Locking comes before reading, so that no other game holding the lock can change the file
    // between this read and a later save.
    const SafeFile::LockResult lock = safe_->Lock(why);
    if (lock == SafeFile::LockResult::Busy) {
        // Two writers would undo each other's progress: the first game keeps the file. This one
        // plays from what the file holds now, in memory; a file it cannot take is the first
        // game's to deal with (never set aside from here).
        std::string text, readWhy;
        Map loaded;
        if (safe_->Read(text, readWhy) == SafeFile::ReadResult::Read && Parse(text, loaded, readWhy))
            entries_ = std::move(loaded);
        GoMemoryOnly(why, "Progress will not be saved: another game is using it");
        return;
    }
    // Without a lock file (a read-only folder, a full disk) the store is still read; its saves
    // fail and say so.
    safe_->RemoveStrayTemporaries();
    std::string text;
    switch (safe_->Read(text, why)) {
        case SafeFile::ReadResult::Missing:
            // memoryOnly_ stays false, so the first Save creates the file.
            return;  // first run: nothing saved yet
        case SafeFile::ReadResult::Refused:
            GoMemoryOnly(why + "; left in place", "Progress will not be saved: the save file is not usable");
            return;
        case SafeFile::ReadResult::Failed:
            // Not corruption: the file may be sound and is kept for a run that can read it.
            GoMemoryOnly(why + "; left untouched",
                         "Progress will not be saved: the save file cannot be read");
            return;
        case SafeFile::ReadResult::Read:
            break;
    }
    Map loaded;
    if (Parse(text, loaded, why)) {
        entries_ = std::move(loaded);
        return;
    }
    std::string moveWhy;
    const std::filesystem::path aside = safe_->SetAside(moveWhy);
    if (aside.empty()) {
        // The damaged file is still at its path, and a Save would overwrite it, so the store stops
        // saving for this run.
        GoMemoryOnly("unreadable (" + why + ") and could not be set aside: " + moveWhy,
                     "Progress will not be saved: the save file is damaged");
        return;
    }
    Report("prefs: store " + file_.string() + " is unreadable (" + why + "); set aside as " + aside.string() +
           "; starting from defaults");
    Notify("Saved progress was damaged and was set aside; starting afresh");
}

// Checks the frame first (header, final line break, checksum) and only then the entries. `out`
// should start empty and may be partly filled on failure, which is why callers pass a scratch map.
bool PreferenceStore::Parse(std::string_view text, Map& out, std::string& why) {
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
    // Starts the search before the final '\n' to find where the last line begins. For a text of
    // only the header line nothing is found, npos + 1 wraps to 0, and the test below rejects it as
    // truncated.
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
        // Sets `why` and returns false, so each check can report and leave in one statement.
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
        // The first '=' is the separator, since a '=' inside a key is written as %3D.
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
            // The number must fill the whole field: "12x" stops early, "99999999999" is out of
            // range for a 32-bit int, and from_chars takes neither a leading '+' nor spaces.
            if (rawValue.empty() || ec != std::errc{} || ptr != lastChar) return bad("bad integer");
            entry = number;
        } else {
            if (!Unescape(rawValue, value)) return bad("bad escape in value");
            entry = value;
        }
        // Compared after unescaping, so "A" and "%41" count as the same key.
        if (!out.emplace(key, std::move(entry)).second) return bad("duplicate key");
    }
    return true;
}

}  // namespace engine
