#pragma once
// The calendar clock ("now"), as opposed to the frame clocks of engine/time/Clock.h. Instants are
// 64-bit counts of 100 ns ticks since 0001-01-01 00:00:00 UTC on the proleptic Gregorian calendar:
// time_t cannot reach year 1 everywhere, and floating point loses ticks far from the epoch.
// Durations are computed between UTC instants, so a daylight-saving change never shifts them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An instant or a duration in 100 ns ticks.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
/// 0001-01-01 00:00:00 and the last tick of 9999-12-31: the range of every instant.
inline constexpr Ticks kMinInstant = 0;
inline constexpr Ticks kMaxInstant = 3'652'059 * kTicksPerDay - 1;

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

/// Days from 0001-01-01 to the date (which must be a real date of years 1..9999).
std::int64_t DaysFromCivil(CivilDate date);
/// The date `days` days after 0001-01-01.
CivilDate CivilFromDays(std::int64_t days);
/// True for a real date of years 1..9999.
bool IsValidCivil(CivilDate date);

/// The instant of a UTC date and time of day.
Ticks InstantFromCivil(CivilDate date, int hour, int minute, int second, Ticks fraction = 0);

/// Parses an ISO 8601 instant with its offset: "2026-12-24T22:00:00+01:00", "2027-03-28T01:59:59Z",
/// with up to seven digits of fractional seconds. Anything else, or an instant outside years
/// 1..9999 once the offset is taken off, is nullopt.
std::optional<Ticks> ParseIsoInstant(std::string_view text);

/// A time span as the countdown caption "HH:MM:SS": hours, minutes and seconds of the span, whole
/// days left out (1 day 2 h reads "02:00:00"), partial seconds cut. A span at or below zero reads
/// "00:00:00".
std::string FormatCountdown(Ticks remaining);

/// The one calendar clock of the game. It reads the system clock unless pinned to an instant (the
/// --now option, tests); a pinned clock moves only when advanced, by each frame's real time.
class WallClock {
public:
    /// Now, as a UTC instant.
    Ticks Now() const;
    /// From now on, the clock reads `instant` and then what Advance adds.
    void Pin(Ticks instant) { pinned_ = instant; }
    /// Back to the system clock.
    void UseSystemTime() { pinned_.reset(); }
    bool IsPinned() const { return pinned_.has_value(); }
    /// Moves a pinned clock on by `seconds` of real time (negative moves it back); the system clock
    /// moves by itself.
    void Advance(double seconds);

    /// The clock the game reads.
    static WallClock& Game();

private:
    std::optional<Ticks> pinned_;
};

}  // namespace engine
