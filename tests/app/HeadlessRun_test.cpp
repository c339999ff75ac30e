#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/headless/InputScript.h"

namespace {

TEST(HeadlessRun, SameSeedSameLineAndTimeFollowsTheFrames) {
    RunOptions o;
    o.scene = "Level1";
    o.seed = 7;
    o.frames = 300;
    std::string error;
    auto a = RunHeadless(o, error);
    auto b = RunHeadless(o, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(ToJson(*a), ToJson(*b));
    EXPECT_EQ(a->frames, 300);
    EXPECT_EQ(a->outcome, "running");
    EXPECT_NEAR(a->gameTime, 300 / 60.0, 1e-6);
    EXPECT_EQ(a->time, 5);
    o.frames = 301;
    auto c = RunHeadless(o, error);
    EXPECT_NE(a->stateHash, c->stateHash);
}

TEST(HeadlessRun, UnknownSceneIsAnError) {
    RunOptions o;
    o.scene = "Level99";
    std::string error;
    EXPECT_FALSE(RunHeadless(o, error));
    EXPECT_NE(error.find("Level99"), std::string::npos);
}

TEST(InputScript, ParsesEventsAndReportsTheLineOfAMistake) {
    headless::InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("# frame event [x y]\n0 down 0 -3\n\n 1   move 1.5 -3 # held\n600 up\n601 back\n", "t", error))
        << error;
    ASSERT_EQ(s.Events().size(), 4u);
    EXPECT_EQ(s.Events()[1].frame, 1);
    EXPECT_EQ(s.Events()[1].world, engine::Vector2(1.5f, -3));
    EXPECT_FALSE(s.Events()[2].hasPoint);

    struct Bad {
        const char* text;
        const char* message;
    };
    for (Bad b : {Bad{"0 down 1\n", "t:1: down needs two numbers"}, Bad{"\n\nx up\n", "t:3: frame must be"},
                  Bad{"3 jump\n", "t:1: unknown event \"jump\""}, Bad{"-1 up\n", "t:1: frame must be"}}) {
        EXPECT_FALSE(s.Parse(b.text, "t", error));
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
    }
}

}  // namespace
