/*
 * Turns the tables of a TOML file into typed values, with every fault recorded as a ContentError
 * that carries file, line and place. ParseToml screens and parses the text; a TomlReader then
 * wraps one table. Its typed getters go through Node, which records each key asked for, and Finish
 * compares the table's keys with that record, so it must come after the last getter. A getter that
 * fails or finds no key leaves the caller's variable untouched, so a default set beforehand
 * survives. The reader keeps references to the table and the error list, and both must outlive it.
 */
#include "game/content/TomlReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {
std::string Number(double v) {
    // %g keeps six significant digits and drops trailing zeros, so 2.0 prints as "2" and 2500000
    // as "2.5e+06".
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Edit distance, case-insensitive, for "did you mean" hints on misspelt keys.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: before round i, row[j] is the cost of turning the first
    // i - 1 characters of a into the first j of b. "sped" against "speed" ends at 1, for one
    // insertion.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // row[j] still holds the previous round and row[j - 1] already this one; diagonal is
            // the previous round's row[j - 1], saved before it was overwritten.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The line of the first byte outside ASCII, or 0 if there is none.
int FirstNonAscii(std::string_view text) {
    int line = 1;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return line;
        if (c == '\n') ++line;
    }
    return 0;
}
}  // namespace

bool ParseToml(std::string_view text, std::string_view file, toml::table& out, ContentErrors& errors) {
    // Lines count from 1, so 0 is free to mean that nothing was found. This check has to come
    // before toml::parse.
    if (const int line = FirstNonAscii(text)) {
        errors.push_back(
            {std::string(file), line, "a character outside ASCII: content files are plain ASCII"});
        return false;
    }
    try {
        out = toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        errors.push_back({std::string(file), int(e.source().begin.line),
                          "not valid TOML: " + std::string(e.description())});
        return false;
    }
    return true;
}

NumberRule NumberRule::AtLeast(double m) {
    return {m, false, std::numeric_limits<double>::infinity()};
}
NumberRule NumberRule::Above(double m) {
    return {m, true, std::numeric_limits<double>::infinity()};
}
NumberRule NumberRule::Between(double a, double b) {
    return {a, false, b};
}
NumberRule NumberRule::Any() {
    return {-std::numeric_limits<double>::infinity(), false, std::numeric_limits<double>::infinity()};
}

bool NumberRule::Holds(double v) const {
    // An infinite value would pass the comparisons below when max is infinite too, so it is
    // refused here.
    if (!std::isfinite(v)) return false;
    if (strict ? !(v > min) : !(v >= min)) return false;
    return v <= max;
}

std::string NumberRule::Text() const {
    // Callers append this to "a number" or "an integer": Above(0) gives "a number > 0", Between(0,
    // 2) gives "an integer from 0 to 2".
    if (std::isinf(min) && std::isinf(max)) return "";
    if (std::isinf(max)) return (strict ? " > " : " >= ") + Number(min);
    return " from " + Number(min) + " to " + Number(max);
}

int LineOf(const toml::node& node) {
    return int(node.source().begin.line);
}

bool NumberOf(const toml::node& node, double& out) {
    if (const auto* i = node.as_integer()) {
        out = double(i->get());
        return true;
    }
    if (const auto* f = node.as_floating_point()) {
        out = f->get();
        return std::isfinite(out);
    }
    return false;
}

TomlReader::TomlReader(const toml::table& table, std::string where, std::string file, ContentErrors& errors)
    : table_(table), where_(std::move(where)), file_(std::move(file)), errors_(errors) {}

const toml::node* TomlReader::Node(std::string_view key) {
    // The key is recorded even when the table lacks it. If "speed" is asked for but the file says
    // "sped", Finish can then suggest "speed".
    known_.emplace(key);
    return table_.get(key);
}

void TomlReader::Error(const toml::node* at, std::string_view message) {
    ContentError e;
    e.file = file_;
    // A missing key has no node of its own, so its error points at the table. The cast gives both
    // branches the same type.
    e.line = LineOf(at ? *at : static_cast<const toml::node&>(table_));
    e.message = where_.empty() ? std::string(message) : where_ + ": " + std::string(message);
    errors_.push_back(std::move(e));
}

void TomlReader::Missing(std::string_view key, std::string_view expected) {
    Error(nullptr, "missing " + std::string(key) + " (" + std::string(expected) + ")");
}

bool TomlReader::Float(std::string_view key, float& out, NumberRule rule, bool required) {
    const std::string expected = "a number" + rule.Text();
    const toml::node* n = Node(key);
    if (!n) {
        // Absence of an optional key counts as success: the result is true and out keeps its
        // value.
        if (required) Missing(key, expected);
        return !required;
    }
    double v = 0;
    if (!NumberOf(*n, v) || !rule.Holds(v)) {
        Error(n, std::string(key) + " must be " + expected);
        return false;
    }
    // This limit also binds rules without an upper end, such as AtLeast and Any. It comes after
    // the rule, so a value that breaks both gets the rule's message.
    if (std::fabs(v) > kMaxContentMagnitude) {
        Error(n, std::string(key) + " = " + Number(v) + " is out of range (at most " +
                     Number(kMaxContentMagnitude) + " either way)");
        return false;
    }
    out = float(v);
    return true;
}

bool TomlReader::Int(std::string_view key, int& out, NumberRule rule, bool required) {
    const std::string expected = "an integer" + rule.Text();
    const toml::node* n = Node(key);
    if (!n) {
        if (required) Missing(key, expected);
        return !required;
    }
    // as_integer is null for a floating value, so 3.0 is refused here although Float accepts 3.
    const auto* i = n->as_integer();
    if (!i || !rule.Holds(double(i->get()))) {
        Error(n, std::string(key) + " must be " + expected);
        return false;
    }
    // TOML integers have 64 bits. 3000000000 satisfies AtLeast(0) but does not fit a 32-bit int,
    // so this check must stay ahead of the cast below.
    if (std::fabs(double(i->get())) > kMaxContentMagnitude) {
        Error(n, std::string(key) + " = " + std::to_string(i->get()) + " is out of range (at most " +
                     Number(kMaxContentMagnitude) + " either way)");
        return false;
    }
    out = int(i->get());
    return true;
}

bool TomlReader::Bool(std::string_view key, bool& out, bool required) {
    const toml::node* n = Node(key);
    if (!n) {
        if (required) Missing(key, "true or false");
        return !required;
    }
    const auto* b = n->as_boolean();
    if (!b) {
        Error(n, std::string(key) + " must be true or false");
        return false;
    }
    out = b->get();
    return true;
}

bool TomlReader::String(std::string_view key, std::string& out, bool required) {
    const toml::node* n = Node(key);
    if (!n) {
        if (required) Missing(key, "a string");
        return !required;
    }
    const auto* s = n->as_string();
    if (!s) {
        Error(n, std::string(key) + " must be a string");
        return false;
    }
    out = s->get();
    return true;
}

const toml::array* TomlReader::Array(std::string_view key, bool required) {
    const toml::node* n = Node(key);
    if (!n) {
        if (required) Missing(key, "an array");
        return nullptr;
    }
    const auto* a = n->as_array();
    if (!a) Error(n, std::string(key) + " must be an array");
    return a;
}

const toml::table* TomlReader::Table(std::string_view key, bool required) {
    const toml::node* n = Node(key);
    if (!n) {
        if (required) Missing(key, "a table");
        return nullptr;
    }
    const auto* t = n->as_table();
    if (!t) Error(n, std::string(key) + " must be a table ([" + std::string(key) + "])");
    return t;
}

void TomlReader::Finish() {
    for (const auto& [key, value] : table_) {
        const std::string_view name = key.str();
        if (known_.contains(name)) continue;
        std::string message = "unknown field \"" + std::string(name) + "\"";
        std::string_view best;
        // The comparison below is strict, so a hint needs a distance of 2 or less; among equals
        // the first in the set's alphabetical order wins.
        std::size_t bestDistance = 3;  // only near misses are worth a hint
        for (const std::string& k : known_)
            if (const std::size_t d = Distance(name, k); d < bestDistance) bestDistance = d, best = k;
        if (!best.empty()) message += " (did you mean " + std::string(best) + "?)";
        ContentError e;
        e.file = file_;
        // The key's own line is preferred, with the value's line as fallback when the key has no
        // position. Error takes its line from a node, so the entry is built by hand here.
        e.line = int(key.source().begin.line) > 0 ? int(key.source().begin.line) : LineOf(value);
        e.message = where_.empty() ? message : where_ + ": " + message;
        errors_.push_back(std::move(e));
    }
}
