// Stored reward times: values written by older builds read back to the tick; damaged ones read as
// unreadable instead of as a nonsense countdown. Expected texts were worked out from the form's
// definition by hand, not with this code.

#include "game/rewards/StoredTime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::Ticks;

struct Known {
    const char* what;
    Ticks instant;
    bool local;
    const char* text;
};

const Known kKnown[] = {
    {"0001-01-01T00:00:00Z", 0, false, "0"},
    {"0001-01-01T00:00:00Z, local", 0, true, "-9223372036854775808"},
    {"1970-01-01T00:00:00Z", 621355968000000000, false, "621355968000000000"},
    {"2026-12-24T22:00:00Z", 639337464000000000, false, "639337464000000000"},
    {"2026-12-24T22:00:00Z, local", 639337464000000000, true, "-8584034572854775808"},
    {"2000-02-29T12:34:56.1234567Z, local", 630874244961234567, true, "-8592497791893541241"},
    {"9999-12-31T23:59:59.9999999Z", 3155378975999999999, false, "3155378975999999999"},
    {"9999-12-31T23:59:59.9999999Z, local", 3155378975999999999, true, "-6067993060854775809"},
};

TEST(StoredTime, KnownValuesEncodeAndDecodeToTheTick) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(EncodeStoredTime(k.instant, k.local), k.text);
        const auto decoded = DecodeStoredTime(k.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->instant, k.instant);
        EXPECT_EQ(decoded->local, k.local);
    }
}

TEST(StoredTime, KnownInstantsMatchTheCalendar) {
    EXPECT_EQ(engine::InstantFromCivil({1970, 1, 1}, 0, 0, 0), 621355968000000000);
    EXPECT_EQ(engine::InstantFromCivil({2026, 12, 24}, 22, 0, 0), 639337464000000000);
    EXPECT_EQ(engine::InstantFromCivil({2000, 2, 29}, 12, 34, 56, 1234567), 630874244961234567);
    EXPECT_EQ(engine::InstantFromCivil({9999, 12, 31}, 23, 59, 59, 9999999), engine::kMaxInstant);
}

TEST(StoredTime, EveryYearRoundTrips) {
    for (int year = 1; year <= 9999; year += 7) {
        const Ticks t = engine::InstantFromCivil({year, 12, 31}, 23, 59, 59, 9999999);
        const auto back = DecodeStoredTime(EncodeStoredTime(t));
        ASSERT_TRUE(back.has_value()) << year;
        EXPECT_EQ(back->instant, t) << year;
        EXPECT_TRUE(back->local);
    }
}

TEST(StoredTime, UnreadableValuesAreRejected) {
    const char* const bad[] = {
        "",
        "abc",
        "12a",
        " 12",
        "+12",
        "1.5",
        "9223372036854775808",   // one past the largest int64
        "-9223372036854775809",  // one below the smallest
        "-5",                    // local bit set, the low bits then far past 9999
        "3155378976000000000",   // the tick after 9999-12-31
        "-6067993060854775808",  // the same, marked local
        "4611686018427387903",   // all 62 instant bits set
    };
    for (const char* text : bad) EXPECT_FALSE(DecodeStoredTime(text).has_value()) << '"' << text << '"';
}

TEST(StoredTime, EncodingClampsToTheCalendar) {
    EXPECT_EQ(EncodeStoredTime(-1, false), "0");
    EXPECT_EQ(EncodeStoredTime(engine::kMaxInstant + 1, false), "3155378975999999999");
}

TEST(StoredTime, AnUnreadableValueIsLoggedOnce) {
    engine::Log log;
    bool logged = false;
    EXPECT_FALSE(ReadStoredTime("ZEPRA_NEXT_FREE_REWARD_TIME", "12a", log, logged));
    EXPECT_FALSE(ReadStoredTime("ZEPRA_NEXT_FREE_REWARD_TIME", "12a", log, logged));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("ZEPRA_NEXT_FREE_REWARD_TIME"), std::string::npos);
    EXPECT_TRUE(ReadStoredTime("ZEPRA_NEXT_FREE_REWARD_TIME", "0", log, logged).has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
