/*
 * Pins the exact text the JSON writer produces, first for single strings, then for nested objects,
 * then for a run summary built on them. Whole strings are compared where possible, so a change in
 * field order, spacing or escaping fails here.
 */
#include "app/Json.h"

#include <gtest/gtest.h>

#include "app/RunSummary.h"

namespace {

TEST(Json, StringsAreEscapedAndStayValidUtf8) {
    struct Case {
        std::string_view in;
        const char* out;
    };
    for (Case c :
         {Case{"Level1", "\"Level1\""}, Case{"say \"hi\"", R"("say \"hi\"")"},
          Case{"C:\\saves\\", R"("C:\\saves\\")"}, Case{"a\nb\tc\r", R"("a\nb\tc\r")"},
          Case{std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
          Case{"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\x94", "\"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\x94\""},
          Case{"bad \xff end", R"("bad \ufffd end")"}, Case{"cut \xe2\x86", R"("cut \ufffd\ufffd")"},
          Case{"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
          Case{"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"}})
        EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

TEST(Json, ObjectsKeepTheirOrderAndNest) {
    JsonObject o;
    o.Add("name", "x\"y").Add("n", 42).Add("big", std::uint64_t(18446744073709551615ull)).Add("ok", true);
    // The last argument is the number of decimals, so a third with 4 gives 0.3333. JSON has no
    // infinity, so that value is written as null.
    o.Add("t", 1.0 / 3.0, 4)
        .Add("inf", 1.0 / 0.0 * 2, 2)
        .Add("inner", JsonObject().Add("x", -1.5, 1))
        .AddNull("z");
    EXPECT_EQ(o.Text(), R"({"name":"x\"y","n":42,"big":18446744073709551615,"ok":true,"t":0.3333,"inf":null,)"
                        R"("inner":{"x":-1.5},"z":null})");
}

TEST(RunSummaryJson, HostFiguresFollowTheCommonOnesAndNamesAreEscaped) {
    RunSummary s;
    s.scene = "Odd \"name\"";
    s.stateHash = 0xabc;
    const std::string plain = ToJson(s);
    EXPECT_EQ(plain.rfind(R"({"scene":"Odd \"name\"","seed":0,)", 0), 0u) << plain;
    // The hash is a string of 16 hex digits, padded with zeros.
    EXPECT_NE(plain.find(R"("revives":0,"levelsWon":0,"saveErrors":0,"stateHash":"0000000000000abc"})"),
              std::string::npos)
        << plain;
    s.host.Add("sound", false);
    const std::string withHost = ToJson(s);
    // Host figures go in just before the closing brace, leaving the common part unchanged.
    EXPECT_EQ(withHost, plain.substr(0, plain.size() - 1) + R"(,"sound":false})");
}

}  // namespace
