#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using engine::Label;

TEST(Label, IntegersArePlainDecimalDigits) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1000, "1000"},
        {-305, "-305"},
        {1234567, "1234567"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    Label label;
    for (const Case& c : cases) {
        label.SetText(c.value);
        EXPECT_EQ(label.Text(), c.text) << c.value;
    }
}

TEST(Label, SettingTheSameNumberAgainDoesNotReformat) {
    Label label;
    label.SetText(250);
    label.SetText(250);
    label.SetText(250);
    EXPECT_EQ(label.FormatCount(), 1u);
    label.SetText(251);
    EXPECT_EQ(label.FormatCount(), 2u);
    EXPECT_EQ(label.Text(), "251");
}

TEST(Label, TextInBetweenForgetsTheCachedNumber) {
    Label label;
    label.SetText(5);
    label.SetText("WAVE 3");
    label.SetText(5);  // must come back, although 5 was the last number shown
    EXPECT_EQ(label.Text(), "5");
    EXPECT_EQ(label.FormatCount(), 2u);
}

TEST(Label, ZeroIsFormattedTheFirstTime) {
    // A fresh label caches nothing: 0 must not be mistaken for "already shown".
    Label label("COINS");
    label.SetText(0);
    EXPECT_EQ(label.Text(), "0");
    EXPECT_EQ(label.FormatCount(), 1u);
}

TEST(Label, NumbersStayInTheStringsInlineBuffer) {
    Label label;
    for (int v : {1, -42, 99999, INT_MIN, INT_MAX}) {
        label.SetText(v);
        auto* data = reinterpret_cast<const std::uint8_t*>(label.Text().data());
        auto* self = reinterpret_cast<const std::uint8_t*>(&label.Text());
        // Inline storage lives inside the string object itself: no heap block was needed.
        EXPECT_TRUE(data >= self && data < self + sizeof(std::string)) << v;
    }
}

}  // namespace
