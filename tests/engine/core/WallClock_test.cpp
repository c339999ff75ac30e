// The calendar clock: exact civil dates over years 1..9999, --now instants, the countdown caption.

#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::CivilDate;
using engine::kTicksPerDay;
using engine::kTicksPerHour;
using engine::kTicksPerMinute;
using engine::kTicksPerSecond;
using engine::Ticks;

TEST(WallClock, CivilDaysAreExactAndInvertible) {
    EXPECT_EQ(engine::DaysFromCivil({1, 1, 1}), 0);
    // January and February of year 1 give 31 + 28 = 59, because day 0 is the first of January and
    // year 1 is no leap year.
    EXPECT_EQ(engine::DaysFromCivil({1, 3, 1}), 59);
    EXPECT_EQ(engine::DaysFromCivil({1970, 1, 1}), 719162);
    EXPECT_EQ(engine::DaysFromCivil({2000, 3, 1}), 730179);
    // The range holds 3,652,059 days, and counting from 0 makes the last index one less.
    EXPECT_EQ(engine::DaysFromCivil({9999, 12, 31}), 3652058);
    // Walk every day of the range: each follows the one before and reads back to itself.
    CivilDate expected{1, 1, 1};
    for (std::int64_t days = 0; days <= 3652058; ++days) {
        const CivilDate date = engine::CivilFromDays(days);
        ASSERT_EQ(date, expected) << days;
        ASSERT_EQ(engine::DaysFromCivil(date), days);
        ++expected.day;
        // The expected date advances like an odometer, with IsValidCivil deciding where a month
        // ends. February therefore rolls over after 28 or 29 days, without a second table of month
        // lengths here.
        if (!engine::IsValidCivil(expected)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
    // The step after the last day leaves the valid range: day 32 rolls to month 13, then to
    // January of year 10000.
    EXPECT_EQ(expected, (CivilDate{10000, 1, 1}));
}

TEST(WallClock, LeapYearsFollowTheGregorianRules) {
    EXPECT_TRUE(engine::IsValidCivil({2000, 2, 29}));
    EXPECT_TRUE(engine::IsValidCivil({2024, 2, 29}));
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 divides by 400 and
    // has one.
    EXPECT_FALSE(engine::IsValidCivil({1900, 2, 29}));
    EXPECT_FALSE(engine::IsValidCivil({2026, 2, 29}));
    EXPECT_FALSE(engine::IsValidCivil({0, 1, 1}));
    EXPECT_FALSE(engine::IsValidCivil({10000, 1, 1}));
}

TEST(WallClock, ParsesInstantsWithTheirOffsets) {
    struct Case {
        const char* text;
        Ticks utc;
    };
    // A tick is a ten-millionth of a second, counted from the start of year 1 in UTC. The offset
    // is subtracted: 22:00 at +01:00 is 21:00 UTC. At -05:30, 20:29:59.5 becomes 01:59:59.5 the
    // next day, 5,000,000 ticks after the row before it.
    const Case cases[] = {
        {"2026-12-24T22:00:00+01:00", 639337428000000000},     {"2027-03-28T01:59:59Z", 639417959990000000},
        {"2027-03-27T20:29:59.5-05:30", 639417959995000000},   {"0001-01-01T00:00:00Z", 0},
        {"9999-12-31T23:59:59.9999999Z", engine::kMaxInstant}, {"0001-01-01T01:00:00+01:00", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = engine::ParseIsoInstant(c.text);
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.utc) << c.text;
    }
}

TEST(WallClock, RejectsMalformedInstants) {
    // Range limits apply after the offset: midnight on the first day at +00:01 would be
    // -600,000,000 ticks, although its written date is valid.
    const char* const bad[] = {
        "",
        "tomorrow",
        "2026-12-24T22:00:00",            // no offset
        "2026-12-24 22:00:00Z",           // no T
        "2026-12-24T22:00Z",              // no seconds
        "2026-13-01T00:00:00Z",           // month 13
        "2026-02-29T00:00:00Z",           // not a leap year
        "2026-12-24T24:00:00Z",           // hour 24
        "2026-12-24T22:60:00Z",           // minute 60
        "2026-12-24T22:00:60Z",           // leap seconds are not kept
        "2026-12-24T22:00:00+0100",       // offset without colon
        "2026-12-24T22:00:00+01",         // short offset
        "2026-12-24T22:00:00Zjunk",       // trailing text
        "2026-12-24T22:00:00.Z",          // empty fraction
        "2026-12-24T22:00:00.12345678Z",  // finer than a tick
        "0001-01-01T00:00:00+00:01",      // before year 1 in UTC
        "9999-12-31T23:59:59-00:01",      // after 9999 in UTC
        "+2026-12-24T22:00:00Z",
    };
    for (const char* text : bad) EXPECT_FALSE(engine::ParseIsoInstant(text).has_value()) << text;
}

TEST(WallClock, CountdownCaptionShowsHoursMinutesSecondsWithoutDays) {
    struct Case {
        Ticks remaining;
        const char* caption;
    };
    // Part seconds are cut off, not rounded: 97 / 10 seconds shows as 09. Whole days are dropped,
    // so 26 hours shows as 02:00:00, and negative time shows as zero.
    const Case cases[] = {
        {5 * kTicksPerHour + 3 * kTicksPerMinute + 97 * kTicksPerSecond / 10, "05:03:09"},
        {kTicksPerDay + 2 * kTicksPerHour, "02:00:00"},
        {6 * kTicksPerHour, "06:00:00"},
        {23 * kTicksPerHour + 59 * kTicksPerMinute + 59 * kTicksPerSecond + 9999999, "23:59:59"},
        {kTicksPerSecond - 1, "00:00:00"},
        {0, "00:00:00"},
        {-5 * kTicksPerSecond, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FormatCountdown(c.remaining), c.caption) << c.remaining;
}

TEST(WallClock, APinnedClockMovesOnlyWhenAdvanced) {
    engine::WallClock clock;
    const Ticks start = *engine::ParseIsoInstant("2027-03-28T01:59:59Z");
    clock.Pin(start);
    EXPECT_EQ(clock.Now(), start);
    clock.Advance(1.0 / 60.0);
    // A sixtieth of a second is 166,666.67 ticks, which is rounded to the nearest tick.
    EXPECT_EQ(clock.Now(), start + 166667);
    clock.Advance(3600);  // the device clock set forward an hour
    EXPECT_EQ(clock.Now(), start + 166667 + kTicksPerHour);
    clock.Advance(-2 * 3600.0);  // and back two
    // One hour forward and two back leave the clock an hour before the start, with the earlier
    // 166,667 ticks still counted.
    EXPECT_EQ(clock.Now(), start + 166667 - kTicksPerHour);
    clock.Pin(0);
    // One second back from 0 would be -10,000,000 ticks, so the clock stops at 0.
    clock.Advance(-1);  // never before year 1
    EXPECT_EQ(clock.Now(), 0);
}

TEST(WallClock, TheSystemClockReadsTheRealDate) {
    engine::WallClock clock;
    // Pinned first, so that UseSystemTime has a pin to release.
    clock.Pin(0);
    clock.UseSystemTime();
    EXPECT_FALSE(clock.IsPinned());
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // 719162 is the day number of 1 January 1970, which moves the system clock's count to the year
    // 1 origin. The cast comes before the multiplication so that the product is computed in Ticks.
    const Ticks expected = 719162 * kTicksPerDay + Ticks(since1970) * kTicksPerSecond;
    // The margin covers the dropped fraction of a second and the time between the two readings.
    // Rounding to double costs far less than that at this size.
    EXPECT_NEAR(double(clock.Now()), double(expected), double(5 * kTicksPerSecond));
    clock.Advance(3600);  // the system clock moves by itself
    // If Advance had any effect here, the reading would be an hour out, far beyond the five
    // seconds allowed.
    EXPECT_NEAR(double(clock.Now()), double(expected), double(5 * kTicksPerSecond));
}

}  // namespace
