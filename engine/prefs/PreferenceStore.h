#pragma once
// The key-value store where everything the game remembers between runs lives.
//
// File format (text, one entry per line, keys and values %XX-escaped so any bytes round-trip):
//   vexmoor-prefs 1
//   int coins=250
//   string name=Ann%20Lee
//   checksum 0123456789abcdef      <- FNV-1a 64 of every byte before this line
// The file is kept through a SafeFile: one game at a time writes it (a second one on the same
// file keeps its store in memory and says so), saves are atomic, and only a regular file of at
// most 1 MiB is read. A file read whole that fails its format or checksum is set aside as
// <file>.unreadable (-2, -3, ...; the latest five kept) and the store starts from defaults. A file
// that cannot be opened or read, or is no store at all (a folder, a FIFO, a device, too big), is
// left untouched: the store starts from defaults in memory and never saves over it in that run.
// Every problem is one line in the log and a short notice for the player (Notice()); a run of
// failed saves is said once, when it starts.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;
class SafeFile;

/// Integers and strings by key; writes stay in memory until Save().
class PreferenceStore {
public:
    /// Memory-only store when `file` is empty. Otherwise loads `file` (a missing file is an empty
    /// store; an unreadable one is set aside and logged). `log` may be null.
    explicit PreferenceStore(std::filesystem::path file = {}, Log* log = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;

    /// The int under `key`; `defaultValue` when the key is missing or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Stores an int under `key`, replacing whatever it held.
    void SetInt(std::string_view key, int value);

    /// The string under `key`; `defaultValue` when the key is missing or holds an int.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// Stores a string under `key`, replacing whatever it held.
    void SetString(std::string_view key, std::string_view value);

    /// Room for `count` new keys of up to kReservedKeyLength characters, so that storing an int (or a
    /// short string) under a key the store does not hold yet allocates nothing: a battle's outcome is
    /// written in play, and a first one writes keys the store has never held.
    void ReserveKeys(std::size_t count);
    static constexpr std::size_t kReservedKeyLength = 32;

    /// True when `key` holds a value of either type.
    bool HasKey(std::string_view key) const;

    /// Removes `key`; nothing happens when it is missing.
    void DeleteKey(std::string_view key);

    /// Removes every key.
    void DeleteAll();

    /// Writes the store to its file atomically. Returns false when it did not reach the file (it
    /// cannot be written, or the store runs in memory after a problem at start); the first failure
    /// of a run of them is logged and noticed. No-op true for a store made memory-only on purpose.
    /// Under ConfirmLater, true says only that the file was written.
    bool Save();

    /// Saves that did not reach the file so far.
    int SaveErrors() const { return saveErrors_; }

    /// For a file that lasts only once the medium under it says so later (a browser's storage,
    /// synced after the write): a Save() that wrote the file is then only written, counted as done or
    /// failed by SavesKept / SavesLost, and only those end or begin a run of failed saves.
    void ConfirmLater() { confirmLater_ = true; }
    /// Saves that wrote the file so far; the number a later confirmation covers up to.
    int SavesWritten() const { return savesWritten_; }
    /// The medium kept every save written up to number `upTo` (SavesWritten() as it was).
    void SavesKept(int upTo);
    /// The medium lost the saves written up to number `upTo` and not confirmed yet: each is a failed
    /// save, and a run of them is said once, `why` in the log and `cause` to the player ("the
    /// browser's storage is full"). The contents count as unsaved.
    void SavesLost(int upTo, const std::string& why, const std::string& cause);

    /// For a store that should have had a file but has none (its folder could not be made): keeps
    /// it in memory, says so once (log line and notice), and counts every save as failed. What it
    /// read so far stays.
    void NoFile(const std::string& why,
                std::string notice = "Progress will not be saved: the save folder cannot be made");

    /// True when the store was given a file but keeps its contents in memory only this run.
    bool InMemoryOnly() const { return memoryOnly_; }

    /// A short sentence for the player about the latest problem ("Progress could not be saved:
    /// ..."); empty when there was none.
    const std::string& Notice() const { return notice_; }
    /// Rises by one each time a new notice is given, so a screen can show each once.
    int NoticeCount() const { return noticeCount_; }

    /// The store's file text (header, entries, checksum): what Save() writes.
    std::string ToText() const;

    /// Replaces the contents with those of a store file's text. On a bad text returns false with
    /// `why` and leaves the contents as they were.
    bool FromText(std::string_view text, std::string& why);

    /// True when the contents changed since the last load or successful save.
    bool Dirty() const;

    /// A hash of the contents (keys in sorted order), stable across runs, for a run's state hash.
    std::uint64_t Hash() const;

    /// The file this store loads from and saves to; empty for memory-only.
    const std::filesystem::path& File() const;

private:
    using Value = std::variant<int, std::string>;
    // Sorted keys for a deterministic file and hash; std::less<> finds string_view keys
    // without building a std::string.
    using Map = std::map<std::string, Value, std::less<>>;

    void Insert(std::string_view key, Value value);
    void Load();
    static bool Parse(std::string_view text, Map& out, std::string& why);
    void GoMemoryOnly(const std::string& line, const std::string& notice);
    void Report(std::string_view line) const;
    void Notify(std::string text);

    std::filesystem::path file_;
    std::unique_ptr<SafeFile> safe_;
    Log* log_ = nullptr;
    Map entries_;
    std::vector<Map::node_type> spareNodes_;  // for new keys, from ReserveKeys
    bool dirty_ = false;
    // Set when the file is left alone this run (unreadable, locked by another game, not a store,
    // or a corrupt one that could not be moved away): saving would destroy it.
    bool memoryOnly_ = false;
    // Inside a run of failed saves, which was said once when it started.
    bool failing_ = false;
    int saveErrors_ = 0;
    int failedInARow_ = 0;
    bool confirmLater_ = false;
    int savesWritten_ = 0;
    int savesConfirmed_ = 0;  // of those written, the ones a confirmation covered
    std::string notice_;
    int noticeCount_ = 0;
};

}  // namespace engine
