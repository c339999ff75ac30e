#pragma once
// The form in which a reward timer keeps its next reward time in the preference store: a signed
// 64-bit integer in decimal, bit 63 marking a local clock time, bits 0..61 the UTC instant in ticks
// (engine/core/WallClock.h). A local-marked value is negative when printed. Older stores hold this
// form, so it must read back to the tick.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"

namespace engine {
class Log;
}

struct StoredTime {
    engine::Ticks instant = 0;  // UTC
    bool local = false;
    bool operator==(const StoredTime&) const = default;
};

/// The stored text of `instant` (clamped to years 1..9999).
std::string EncodeStoredTime(engine::Ticks instant, bool local = true);

/// The time in `text`, or nullopt when it is not a decimal 64-bit integer or its instant lies
/// outside years 1..9999 (a store edited or damaged from outside; the game never writes one).
std::optional<StoredTime> DecodeStoredTime(std::string_view text);

/// DecodeStoredTime for a timer: a bad value under `key` is logged once (when `logged` is still
/// false, which it then becomes) and reads as nullopt, which the caller treats as due now until the
/// next reset writes a sound time.
std::optional<StoredTime> ReadStoredTime(std::string_view key, std::string_view text, engine::Log& log,
                                         bool& logged);
