// Recorded play: the script format's recording lines, a recording's header taking over the run,
// its frame times stepped exactly, its starting preferences restored, and --verify.

#include "app/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/HeadlessRun.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/Names.h"
#include "platform/headless/InputScript.h"

namespace {
using headless::InputEvent;
using headless::InputScript;

// Writes the text to the test's temp folder and returns the path for RunOptions::input. Binary
// mode keeps each "\n" as one byte on every platform. A second call with the same name replaces
// the file, which the tests below use to feed changed recordings under one name.
std::string Write(const std::string& name, const std::string& text) {
    const auto file = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

// The defaults are the running build's own version and content hash, so a recording made with them
// passes --verify's build check; a test passes something else to be refused. The text ends in a
// newline, so callers append further lines directly.
std::string Header(const std::string& version = BuildVersion(), const std::string& content = ContentHash()) {
    return "version " + version + "\ncontent " + content + "\nscene Level1\nseed 4\nscreen 540x960\n";
}

TEST(RecordingFormat, HeaderAndRecordedEventsParseAndWriteBackExactly) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse(Header() +
                            "prefs 4142\n0 dt 0.016666666666666666\n0 size 720 1280\n3 down -1.5992593 "
                            "-2.2037036\n3 unfocus\n9 dt 0.1\nframes 12\nhash 00ff\n",
                        "r", error))
        << error;
    EXPECT_EQ(s.Header().version, BuildVersion());
    EXPECT_EQ(s.Header().scene, "Level1");
    EXPECT_EQ(s.Header().seed, 4u);
    EXPECT_EQ(s.Header().screenWidth, 540);
    EXPECT_EQ(s.Header().prefs, "4142");
    EXPECT_EQ(s.Header().frames, 12);
    EXPECT_EQ(s.Header().hash, "00ff");
    // Only the lines that start with a frame number become events: dt, size, down, unfocus, dt.
    // The prefs, frames and hash lines went into the header.
    ASSERT_EQ(s.Events().size(), 5u);
    EXPECT_EQ(s.Events()[1].kind, InputEvent::Kind::Size);
    EXPECT_EQ(s.Events()[1].width, 720);
    EXPECT_EQ(s.Events()[3].kind, InputEvent::Kind::Unfocus);

    // What the recorder writes reads back to the very same numbers.
    InputEvent down;
    down.frame = 7;
    // The second value is the float right next to -3, so printing it with six digits would read
    // back as -3. The dt below needs 17 digits in the same way.
    down.world = {0.1f, -2.9999998f};
    down.hasPoint = true;
    InputEvent dt;
    dt.kind = InputEvent::Kind::Dt;
    dt.frame = 8;
    dt.seconds = 0.016205651000000001;
    InputScript back;
    ASSERT_TRUE(back.Parse(InputScript::Line(down) + "\n" + InputScript::Line(dt) + "\n", "l", error))
        << error;
    EXPECT_EQ(back.Events()[0].world.x, down.world.x);
    EXPECT_EQ(back.Events()[0].world.y, down.world.y);
    EXPECT_EQ(back.Events()[1].seconds, dt.seconds);

    struct Bad {
        const char* text;
        const char* message;
    };
    // Each text is parsed alone under the name "b", so its error must begin with "b:1:". A dt of
    // 0.1 was accepted above and 0.5 is refused here. nan needs its own case because every
    // ordering comparison with it is false.
    for (Bad b :
         {Bad{"seed -4\n", "b:1: seed must be"}, Bad{"screen 540\n", "b:1: screen must be"},
          Bad{"screen 0x960\n", "b:1: screen must be"}, Bad{"version\n", "b:1: version takes one value"},
          Bad{"2 dt -0.1\n", "b:1: dt needs one number"}, Bad{"2 size 5\n", "b:1: size needs two"},
          Bad{"2 unfocus now\n", "b:1: unfocus takes no"}, Bad{"frames x\n", "b:1: frames must be"},
          // Past the frames a run may ask for: the run would not end.
          Bad{"frames 9000000000000000000\n", "b:1: frames must be"},
          Bad{"frames 100000001\n", "b:1: frames must be"}, Bad{"2 dt 0.5\n", "b:1: dt needs one number"},
          Bad{"2 dt nan\n", "b:1: dt needs one number"}}) {
        EXPECT_FALSE(s.Parse(b.text, "b", error)) << b.text;
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
    }
}

TEST(Recording, ItsHeaderChoosesTheRunAndItsFrameTimesAreSteppedExactly) {
    RunOptions o;
    o.scene = "Level5";
    o.seed = 1;
    o.dt = 1.0 / 30;  // a recording's own frame times win
    // A dt line holds until the next one: frames 0 to 9 take 0.02 s and frames 10 to 19 take 0.015
    // s, 0.35 s in all. Steps of o.dt would give about 0.67 s.
    o.input = Write("steps.rec", Header() + "0 dt 0.02\n10 dt 0.015\nframes 20\n");
    std::string error;
    const auto run = RunHeadless(o, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->scene, "Level1");
    EXPECT_EQ(run->seed, 4u);
    EXPECT_EQ(run->frames, 20);
    double expected = 0;
    for (int i = 0; i < 20; ++i) expected += i < 10 ? 0.02 : 0.015;
    EXPECT_NEAR(run->gameTime, expected, 1e-12);

    o.frames = 12;  // asked for: the first frames only (a screenshot of a recorded moment)
    // The run above left this unset, and the recording's own 20 frames were used.
    o.framesGiven = true;
    const auto part = RunHeadless(o, error);
    ASSERT_TRUE(part) << error;
    EXPECT_EQ(part->frames, 12);
    o.verify = true;  // but a verified replay always runs the whole recording
    const auto whole = RunHeadless(o, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->frames, 20);
}

// The two kinds of failure arrive differently: a refused recording gives no run and fills error,
// while a replay that ends in another state still returns its run, with the reason in failure.
TEST(Recording, VerifyRefusesAnotherBuildAndAStateThatDiffers) {
    RunOptions o;
    o.verify = true;
    std::string error;
    struct Refused {
        std::string text;
        const char* says;
    };
    for (const Refused& r : {Refused{Header("0.0.1-old") + "frames 5\n", "recorded by version \"0.0.1-old\""},
                             Refused{Header(BuildVersion(), "0123456789abcdef") + "frames 5\n",
                                     "recorded with content 0123456789abcdef"},
                             Refused{"0 down 0 -3\n", "not a recording"}}) {
        o.input = Write("refused.rec", r.text);
        EXPECT_FALSE(RunHeadless(o, error));
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }

    // Without a hash line there is nothing to compare, so this run supplies the state hash that
    // the next two recordings carry. No hash is pinned in the test.
    o.input = Write("state.rec", Header() + "0 dt 0.0166\n2 down 0 -3\n9 move 1 -2\nframes 30\n");
    const auto first = RunHeadless(o, error);
    ASSERT_TRUE(first) << error;
    o.input = Write("state.rec", Header() + "0 dt 0.0166\n2 down 0 -3\n9 move 1 -2\nframes 30\nhash " +
                                     HashText(first->stateHash) + "\n");
    const auto same = RunHeadless(o, error);
    ASSERT_TRUE(same) << error;
    EXPECT_EQ(same->failure, "");
    EXPECT_NE(ToJson(*same).find("\"recordedHash\":\"" + HashText(first->stateHash) + "\""),
              std::string::npos);
    // Only the move's x differs, 1.5 instead of 1, while the hash is still the first run's.
    o.input = Write("state.rec", Header() + "0 dt 0.0166\n2 down 0 -3\n9 move 1.5 -2\nframes 30\nhash " +
                                     HashText(first->stateHash) + "\n");
    const auto moved = RunHeadless(o, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_NE(moved->failure.find("the replay reached state"), std::string::npos) << moved->failure;
}

TEST(Recording, AReplayStartsFromTheRecordedPreferences) {
    const auto file = std::filesystem::path(testing::TempDir()) / "start.prefs";
    // A file left by an earlier run must not add its preferences to the snapshot.
    std::filesystem::remove(file);
    {
        engine::PreferenceStore store(file);
        store.SetInt(Keys::GOLD, 77);
        ASSERT_TRUE(store.Save());
    }
    RunOptions o;
    o.input = Write("prefs.rec", Header() + "prefs " + PrefsSnapshot(file) + "\nframes 3\n");
    std::string error;
    const auto run = RunHeadless(o, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->gold, 77);

    // "4z" has an even number of characters, so it is the z that gets it refused.
    o.input = Write("badprefs.rec", Header() + "prefs 4z\nframes 3\n");
    EXPECT_FALSE(RunHeadless(o, error));
    EXPECT_NE(error.find("not hex"), std::string::npos) << error;
}
}  // namespace
