/*
 * Packs an instant and its local mark into one signed decimal number, and unpacks such text with
 * checks that turn damaged input into nullopt.
 */
#include "game/rewards/StoredTime.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"

namespace {
constexpr std::uint64_t kLocalBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kInstantBits = (std::uint64_t(1) << 62) - 1;
}  // namespace

std::string EncodeStoredTime(engine::Ticks instant, bool local) {
    const auto ticks = std::uint64_t(std::clamp(instant, engine::kMinInstant, engine::kMaxInstant));
    // Bit 63 is the sign bit: 5 ticks marked local are stored as -9223372036854775803, unmarked as
    // 5.
    return std::to_string(std::int64_t(ticks | (local ? kLocalBit : 0)));
}

std::optional<StoredTime> DecodeStoredTime(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no '+', no spaces and reports overflow, so only a whole decimal int64 passes.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    const auto bits = std::uint64_t(value);
    const auto ticks = engine::Ticks(bits & kInstantBits);
    // The mask has already removed the sign, so only the upper limit needs a check.
    if (ticks > engine::kMaxInstant) return std::nullopt;
    return StoredTime{ticks, (bits & kLocalBit) != 0};
}

std::optional<StoredTime> ReadStoredTime(std::string_view key, std::string_view text, engine::Log& log,
                                         bool& logged) {
    std::optional<StoredTime> time = DecodeStoredTime(text);
    // The timer decodes its text on every query; the caller's flag keeps one damaged value from
    // filling the log.
    if (!time && !logged) {
        logged = true;
        log.Debug("reward time under ", key, " unreadable (\"", text.substr(0, 40), "\"): due now");
    }
    return time;
}
