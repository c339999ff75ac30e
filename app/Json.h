#pragma once
// One JSON object written as one line: the runner's summaries. Strings are escaped so that any
// scene name, path or message gives valid JSON (quotes, backslashes, control characters; UTF-8 is
// kept as it is and broken bytes become U+FFFD).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

/// `text` as a quoted JSON string.
std::string JsonString(std::string_view text);

/// Fields in the order they are added.
class JsonObject {
public:
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    JsonObject& Add(std::string_view key, const std::string& text) {
        return Add(key, std::string_view(text));
    }
    JsonObject& Add(std::string_view key, bool value);
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonObject& Add(std::string_view key, T value) {
        return Raw(key, std::to_string(value));
    }
    /// A number with `decimals` digits after the point (non-finite numbers are written as null).
    JsonObject& Add(std::string_view key, double value, int decimals);
    JsonObject& Add(std::string_view key, const JsonObject& object) { return Raw(key, object.Text()); }
    JsonObject& AddNull(std::string_view key) { return Raw(key, "null"); }
    /// `json` must already be a valid JSON value.
    JsonObject& Raw(std::string_view key, std::string_view json);

    /// The object, "{...}".
    std::string Text() const { return "{" + body_ + "}"; }
    bool Empty() const { return body_.empty(); }

private:
    std::string body_;
};
