#pragma once
// The key-value store where everything the game remembers between runs lives.
//
// File format (text, one entry per line, keys and values %XX-escaped so any bytes round-trip):
//   vexmoor-prefs 1
//   int coins=250
//   string name=Ann%20Lee
//   checksum 0123456789abcdef      <- FNV-1a 64 of every byte before this line
// Saving writes <file>.tmp, syncs it and renames it over the file, so a crash at any moment
// leaves the old store or the new one. A file that cannot be read is renamed to
// <file>.unreadable (-2, -3, ... when taken) and the store starts from defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

/// Integers and strings by key; writes stay in memory until Save().
class PreferenceStore {
public:
    /// Memory-only store when `file` is empty. Otherwise loads `file` (a missing file is an empty
    /// store; an unreadable one is set aside and logged). `log` may be null.
    explicit PreferenceStore(std::filesystem::path file = {}, Log* log = nullptr);

    /// The int under `key`; `defaultValue` when the key is missing or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Stores an int under `key`, replacing whatever it held.
    void SetInt(std::string_view key, int value);

    /// The string under `key`; `defaultValue` when the key is missing or holds an int.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// Stores a string under `key`, replacing whatever it held.
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of either type.
    bool HasKey(std::string_view key) const;

    /// Removes `key`; nothing happens when it is missing.
    void DeleteKey(std::string_view key);

    /// Removes every key.
    void DeleteAll();

    /// Writes the store to its file atomically. Returns false (and logs one line) when it cannot.
    /// No-op true for memory-only (Dirty() is left as it was).
    bool Save();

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

    void Load();
    bool Parse(std::string_view text, Map& out, std::string& why) const;
    void SetAside(const std::string& why);
    void Report(std::string_view line) const;

    std::filesystem::path file_;
    Log* log_ = nullptr;
    Map entries_;
    bool dirty_ = false;
    // Set when an unreadable file could not be moved away: saving would destroy it.
    bool keepOffFile_ = false;
};

}  // namespace engine
