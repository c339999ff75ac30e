/*
 * Converts between calendar dates, day counts and 100 ns ticks, and supplies the current instant
 * from the system clock or a pinned value. Parsing checks the digits first, then the calendar, and
 * only then calls InstantFromCivil, which builds on DaysFromCivil and validates nothing itself.
 * Readings of the system clock and advances of a pinned one are clamped to the supported range,
 * whereas a parsed instant outside it is refused.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Days from 0001-01-01 to 1970-01-01, where the system clock counts from.
constexpr std::int64_t kUnixEpochDays = 719'162;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must already be known to be 1..12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Ticks Clamp(Ticks t) {
    return std::clamp(t, kMinInstant, kMaxInstant);
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& value) {
    // Checked first so that the loop stays inside the text. Signs and spaces are refused too, and
    // on failure value may hold a partial number.
    if (pos + count > s.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

// Eras of 400 years with March as the first month, so the leap day falls at the end of a year;
// shifted so that day 0 is 0001-01-01.
std::int64_t DaysFromCivil(CivilDate date) {
    // January and February belong to the year that began the previous March: 2024-02-29 counts in
    // 2023.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // The fraction yields the days before each month counted from March: 31 for April (mp 1), 61
    // for May (mp 2).
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    // For 0001-01-01, y is 0 and mp is 10, so doy and doe are both 306 and the result is 0.
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is day 0 of era 0; it lies 306 days before 0001-01-01.
    return era * 146'097 + doe - 306;
}

// The inverse of DaysFromCivil, with the same March-based eras and the same rounding down for
// negative days.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // Takes leap days out before dividing, so the last day of a leap year stays in its year. For
    // doe 146096 this is (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: doy 31 gives 157 / 153 = 1, which is April, and the day comes out
    // as 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsValidCivil(CivilDate d) {
    // The month test has to come before DaysInMonth, which uses it as an index.
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month);
}

Ticks InstantFromCivil(CivilDate date, int hour, int minute, int second, Ticks fraction) {
    return DaysFromCivil(date) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
           second * kTicksPerSecond + fraction;
}

std::optional<Ticks> ParseIsoInstant(std::string_view s) {
    CivilDate date;
    int hour = 0, minute = 0, second = 0;
    // The length test precedes the direct character reads, and short-circuiting keeps those within
    // the text.
    if (!Digits(s, 0, 4, date.year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, date.month) ||
        s[7] != '-' || !Digits(s, 8, 2, date.day) || s[10] != 'T' || !Digits(s, 11, 2, hour) ||
        s[13] != ':' || !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second))
        return std::nullopt;
    if (!IsValidCivil(date) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::size_t pos = 19;
    Ticks fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        Ticks scale = kTicksPerSecond;
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            if (pos - start >= 7) return std::nullopt;  // finer than a tick
            scale /= 10;
            // Each digit is worth a tenth of the one before: ".25" adds 2,000,000 and 500,000
            // ticks. The seventh digit is worth one tick.
            fraction += (s[pos] - '0') * scale;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    Ticks offset = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh = 0, om = 0;
        if (!Digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
            !Digits(s, pos + 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offset = (s[pos] == '-' ? -1 : 1) * (oh * kTicksPerHour + om * kTicksPerMinute);
        pos += 6;
    } else {
        return std::nullopt;  // a time without its offset is ambiguous
    }
    if (pos != s.size()) return std::nullopt;
    // Local time minus its offset is UTC: 22:00 at +01:00 becomes 21:00.
    const Ticks utc = InstantFromCivil(date, hour, minute, second, fraction) - offset;
    // A valid local date can still fall outside the range: midnight of 0001-01-01 at +01:00 is an
    // hour too early.
    if (utc < kMinInstant || utc > kMaxInstant) return std::nullopt;
    return utc;
}

std::string FormatCountdown(Ticks remaining) {
    if (remaining < 0) remaining = 0;
    const long long hours = (remaining / kTicksPerHour) % 24;
    const long long minutes = (remaining / kTicksPerMinute) % 60;
    const long long seconds = (remaining / kTicksPerSecond) % 60;
    // Each field has two digits after the remainders, so 8 characters and the terminator fit.
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

Ticks WallClock::Now() const {
    if (pinned_) return *pinned_;
    using namespace std::chrono;
    const auto since1970 = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is 10 ticks, so system readings are multiples of 10.
    return Clamp(kUnixEpochDays * kTicksPerDay + Ticks(since1970) * 10);
}

void WallClock::Advance(double seconds) {
    if (!pinned_ || !std::isfinite(seconds)) return;
    // Clamping before rounding keeps both the conversion and the sum below within 64 bits, even
    // for a huge step.
    const double ticks =
        std::clamp(seconds * double(kTicksPerSecond), -double(kMaxInstant), double(kMaxInstant));
    pinned_ = Clamp(*pinned_ + Ticks(std::llround(ticks)));
}

WallClock& WallClock::Game() {
    static WallClock clock;
    return clock;
}

}  // namespace engine
