#pragma once
// Reading the fields of one TOML table with the checks a content file needs: each value's type and
// range, with its line in every message, missing required fields, and keys nobody asked for (a typo
// must never fall back to a default in silence).

#include <set>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "game/content/ContentError.h"

/// What a number must be, and how a message says so (">= 0", "> 0", "from 1 to 7").
struct NumberRule {
    double min = 0;
    /// Above `min` rather than at least `min`.
    bool strict = false;
    /// Inclusive upper end; none when infinite.
    double max = 0;

    /// At least `m`.
    static NumberRule AtLeast(double m);
    /// Greater than `m`.
    static NumberRule Above(double m);
    /// From `a` to `b`, both included.
    static NumberRule Between(double a, double b);
    /// Any finite value.
    static NumberRule Any();

    /// Whether `v` satisfies the rule.
    bool Holds(double v) const;
    /// The rule as a message says it, with a leading space (" >= 0"), or empty for Any.
    std::string Text() const;
};

/// Numbers beyond this magnitude are typing mistakes, whatever the field.
inline constexpr double kMaxContentMagnitude = 1.0e6;

/// The reader of one table: each call marks its key as known; Finish reports the others.
class TomlReader {
public:
    /// Reads `table`; messages start with `where` ("turn 3, spawner 2") and land in `errors`.
    TomlReader(const toml::table& table, std::string where, std::string file, ContentErrors& errors);

    /// Reads a number into `out` when present. False when present but wrong, or required and missing.
    bool Float(std::string_view key, float& out, NumberRule rule, bool required = false);
    /// Reads an integer into `out` when present. False when present but wrong, or required and missing.
    bool Int(std::string_view key, int& out, NumberRule rule, bool required = false);
    /// Reads a boolean into `out` when present. False when present but wrong, or required and missing.
    bool Bool(std::string_view key, bool& out, bool required = false);
    /// Reads a string into `out` when present. False when present but wrong, or required and missing.
    bool String(std::string_view key, std::string& out, bool required = false);
    /// The array at `key`; null when absent (reported if required) or not an array (reported).
    const toml::array* Array(std::string_view key, bool required = false);
    /// The table at `key`; null when absent (reported if required) or not a table (reported).
    const toml::table* Table(std::string_view key, bool required = false);
    /// The value at `key`, of any type, or null; marks the key as known.
    const toml::node* Node(std::string_view key);

    /// Reports `message` (prefixed with the place) at the line of `at`, or of the table when null.
    void Error(const toml::node* at, std::string_view message);
    /// Reports every key of the table that no call asked for.
    void Finish();

    /// The place prefix of this reader's messages.
    const std::string& Where() const { return where_; }
    /// The table read.
    const toml::table& Source() const { return table_; }
    /// The file name used in messages.
    const std::string& File() const { return file_; }
    /// Where errors go.
    ContentErrors& Errors() { return errors_; }

private:
    void Missing(std::string_view key, std::string_view expected);

    const toml::table& table_;
    std::string where_;
    std::string file_;
    ContentErrors& errors_;
    std::set<std::string, std::less<>> known_;
};

/// Parses `text` (the file `file`) into `out`; false with an error when it is not TOML. Content files
/// are plain ASCII: the parser (toml++ 3.3) reaches undefined behaviour on some other characters
/// in broken files, and no field needs them.
bool ParseToml(std::string_view text, std::string_view file, toml::table& out, ContentErrors& errors);

/// The 1-based line of `node`, or 0 when it has no place.
int LineOf(const toml::node& node);
/// A number (integer or floating) held by `node`, if it is one and finite.
bool NumberOf(const toml::node& node, double& out);
