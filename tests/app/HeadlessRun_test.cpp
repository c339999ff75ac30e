/*
 * Runs the game without a window and checks the RunSummary that comes back: frames, game time,
 * outcome, presses and state hash. The first tests go through RunHeadless, the last ones through
 * RunFrames with a host that sets its own frame times, by way of the helper Loop. Between them the
 * script parser is fed text directly, and its events are played into a World one frame at a time.
 * Stores and scripts written for a test go into folders that carry the process id, so test
 * processes running side by side don't share them.
 */
#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"

namespace {
// The path starts from where this source file was compiled, so the scripts must still lie beside
// it in the source tree when the tests run.
std::string Script(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "e2e" / "scripts" / name).string();
}

TEST(HeadlessRun, SameSeedSameLineAndTimeFollowsTheFrames) {
    RunOptions o;
    o.scene = "Level1";
    o.seed = 7;
    o.frames = 300;
    std::string error;
    auto a = RunHeadless(o, error);
    auto b = RunHeadless(o, error);
    ASSERT_TRUE(a && b) << error;
    // Comparing the JSON covers whatever the summary prints for such a run, so a value that
    // differs from run to run, such as a wall-clock reading, must not get into it.
    EXPECT_EQ(ToJson(*a), ToJson(*b));
    EXPECT_EQ(a->frames, 300);
    EXPECT_EQ(a->outcome, "running");
    // A frame lasts a sixtieth of a second here, so 300 frames make 5 seconds.
    EXPECT_NEAR(a->gameTime, 300 / 60.0, 1e-6);
    EXPECT_EQ(a->time, 5);
    o.frames = 301;
    auto c = RunHeadless(o, error);
    // One frame more has to show in the hash; a hash that missed the battle's progress would make
    // the comparison of two runs worth little.
    EXPECT_NE(a->stateHash, c->stateHash);
}

// The quit question answered yes ends a headless run there, as it closes the window; the summary
// says so and reports the store's progress as it is, even past the last level (an edited store).
TEST(HeadlessRun, QuittingEndsTheRunWithOutcomeQuit) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("quit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The store is saved and gone before the run opens the same file.
        engine::PreferenceStore store(dir / "prefs.txt");
        store.SetInt("TotalLevelDone", 30);
        store.Save();
    }
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // script is complete on disk before the run reads it.
    std::ofstream(dir / "quit.txt") << "100 back\n110 press btn_Yes\n";
    RunOptions o;
    o.scene = "Main";
    o.frames = 600;
    o.input = (dir / "quit.txt").string();
    o.preferences = (dir / "prefs.txt").string();
    std::string error;
    auto run = RunHeadless(o, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->outcome, "quit");
    // Frames count from 0, so 0 to 110 make 111, well short of the 600 allowed.
    EXPECT_EQ(run->frames, 111);  // the frame of the press is the last
    EXPECT_EQ(run->levelsWon, 30);
    std::filesystem::remove_all(dir);
}

// A scripted press lands on its button even with the autoplay moving the pointer on in the same
// frame (NEXT, not REPLAY under it), the summary says which button each press reached, and a press
// of a name not on screen is refused in one line, with no tap made.
TEST(HeadlessRun, PressesReachTheirButtonsAndTheSummarySaysWhich) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("press-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // These frame numbers belong to seed 1 under the autoplay: the battle must be over and
    // btn_Next on screen by frame 2350. A change that makes this battle last longer needs later
    // frames here and a higher limit below.
    std::ofstream(dir / "next.txt") << "2350 press btn_Next\n2360 press btn_Nope\n";
    RunOptions o;
    o.scene = "Level1";
    o.seed = 1;
    o.autoplay = true;
    // Without this the run would end at the victory, before the scripted presses come.
    o.runToFrames = true;
    o.frames = 2450;
    o.input = (dir / "next.txt").string();
    std::string error;
    testing::internal::CaptureStderr();
    auto run = RunHeadless(o, error);
    // Fetched before the ASSERT, which leaves the test when it fails and would otherwise leave
    // stderr captured.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->scene, "Map_Level") << "NEXT leads to the map; REPLAY would have stayed";
    // The summary holds the bare entries joined by commas; ToJson puts the brackets and the key
    // around them, as the check after this one shows.
    EXPECT_EQ(run->presses, R"({"frame":2350,"press":"btn_Next","reached":"btn_Next"},)"
                            R"({"frame":2360,"press":"btn_Nope","reached":null,"refused":true})");
    EXPECT_NE(ToJson(*run).find(R"("presses":[{"frame":2350,)"), std::string::npos);
    EXPECT_NE(err.find("press btn_Nope (frame 2360): refused, no button of that name is on screen\n"),
              std::string::npos)
        << err;
    std::filesystem::remove_all(dir);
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
    // The comment line and the empty line give no event, and leading spaces or a trailing comment
    // do no harm, so six lines of text make four events.
    ASSERT_TRUE(s.Parse("# frame event [x y]\n0 down 0 -3\n\n 1   move 1.5 -3 # held\n600 up\n601 back\n",
                        "t", error))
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
                  Bad{"3 jump\n", "t:1: unknown event \"jump\""}, Bad{"-1 up\n", "t:1: frame must be"},
                  // A NaN or far-off point would put a ship into play whose bullets never leave it.
                  Bad{"0 down nan 1\n", "t:1: down needs two numbers from -1000"},
                  Bad{"0 down 1 inf\n", "t:1: down needs two numbers from -1000"},
                  Bad{"0 move 1000.5 0\n", "t:1: move needs two numbers from -1000"},
                  Bad{"0 up -1e30 0\n", "t:1: up takes an optional x y from -1000"},
                  Bad{"0 dt 2\n", "t:1: dt needs one number: seconds from 0 to 0.1"},
                  Bad{"0 dt nan\n", "t:1: dt needs one number"},
                  Bad{"0 size 99999 10\n", "t:1: size needs two whole numbers from 1 to 16384"}}) {
        EXPECT_FALSE(s.Parse(b.text, "t", error));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test, and the expected messages may stop short of the full text.
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
    }
    // The limits themselves are allowed: -1000 and 1000 pass where 1000.5 was refused.
    EXPECT_TRUE(s.Parse("0 down -1000 1000\n1 move 3.4 -6\n", "t", error)) << error;
}

// Key and pad events: read, written back the same, played into the world's input at their frame.
TEST(InputScript, KeyAndPadEventsReadWriteBackAndPlay) {
    const std::string text =
        "0 key down left\n0 key down SHIFT\n1 key up left\n2 pad down dpad-up\n3 pad stick 0.25 -1\n"
        "4 pad up dpad-up\n5 pad reset\n";
    headless::InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse(text, "t", error)) << error;
    ASSERT_EQ(s.Events().size(), 7u);
    std::string back;
    for (const headless::InputEvent& e : s.Events()) back += headless::InputScript::Line(e) + "\n";
    // Key names are read in either case and written in lower case, so SHIFT comes back as shift;
    // the rest returns unchanged.
    EXPECT_EQ(back,
              "0 key down left\n0 key down shift\n1 key up left\n2 pad down dpad-up\n3 pad stick 0.25 -1\n"
              "4 pad up dpad-up\n5 pad reset\n");

    engine::World world;
    engine::InputState& in = world.Input();
    // The events go in before BeginFrame, so that the checks after each call see them as that
    // frame's presses and releases. Calls must follow the script's order, with no frame left out.
    auto frame = [&](std::int64_t n) {
        s.Apply(n, world);
        in.BeginFrame();
    };
    frame(0);
    EXPECT_TRUE(in.GetKeyDown(engine::Key::Left));
    EXPECT_TRUE(in.GetKey(engine::Key::Shift));
    frame(1);
    EXPECT_TRUE(in.GetKeyUp(engine::Key::Left));
    frame(2);
    EXPECT_TRUE(in.GetPadButtonDown(engine::PadButton::DpadUp));
    frame(3);
    EXPECT_EQ(in.GetPadAxis(engine::PadAxis::LeftX), 0.25f);
    EXPECT_EQ(in.GetPadAxis(engine::PadAxis::LeftY), -1.0f);
    frame(4);
    frame(5);
    EXPECT_EQ(in.GetPadAxis(engine::PadAxis::LeftY), 0.0f) << "reset centres the stick";
    // The left key, the pad button and the stick are all back at rest by now, but the script never
    // lifts shift: a held shift alone must not count as steering.
    EXPECT_FALSE(in.Steering());

    struct Bad {
        const char* text;
        const char* message;
    };
    // Numbers out of range, missing numbers, unknown names and words left over at the end ("pad
    // reset now") are all refused, not ignored.
    for (Bad b :
         {Bad{"0 key down escape\n", "t:1: key needs down or up and a key"},
          Bad{"0 key press left\n", "t:1: key needs down or up"}, Bad{"0 key\n", "t:1: key needs"},
          Bad{"0 pad down z\n", "t:1: pad down needs a button"},
          Bad{"0 pad stick 2 0\n", "t:1: pad stick needs two numbers from -1 to 1"},
          Bad{"0 pad stick nan 0\n", "t:1: pad stick needs"}, Bad{"0 pad stick 1\n", "t:1: pad stick needs"},
          Bad{"0 pad wiggle\n", "t:1: pad needs down BUTTON"}, Bad{"0 pad reset now\n", "t:1: pad needs"}}) {
        EXPECT_FALSE(s.Parse(b.text, "t", error)) << b.text;
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
    }
}

// A script file must be a file: a folder or a FIFO is refused at once (a FIFO would wait for a
// writer forever), with one line naming it.
TEST(InputScript, LoadRefusesWhatIsNoFileAtOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexmoor-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::filesystem::path& path : {folder, fifo, folder / "missing.txt"}) {
        headless::InputScript s;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.Load(path.string(), error));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0u) << error;
        // The error has no line break of its own, so whoever prints it gets exactly one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {
// A platform that steps frames of its own lengths and closes after a number of them.
class ScriptedHost : public FrameHost {
public:
    // Used in turn and begun again at the end, by frame number modulo size, so it must hold at
    // least one value before the loop starts.
    std::vector<double> dts;
    // The frame at which the host closes, before it is stepped. Frame numbers start at 0, so -1
    // matches none and the host stays open.
    std::int64_t closeBefore = -1;
    std::vector<std::int64_t> ended;
    bool BeginFrame(engine::World&, std::int64_t frame) override { return frame != closeBefore; }
    double FrameTime(std::int64_t frame) override { return dts[std::size_t(frame) % dts.size()]; }
    bool EndFrame(engine::World&, std::int64_t frame, double) override {
        ended.push_back(frame);
        return true;
    }
};

// Plays o.scene in a new World, so each call starts from the beginning. The input is loaded and
// the world prepared before the scene starts, both on a copy that leaves the caller's options as
// they were.
RunSummary Loop(ScriptedHost& host, RunEnd end, const RunOptions& o) {
    RunOptions options = o;
    headless::InputScript script;
    std::string error;
    EXPECT_TRUE(LoadInput(options, script, error)) << error;
    engine::World world;
    EXPECT_TRUE(PrepareRun(world, options, error)) << error;
    StartScene(world, o.scene);
    RunSummary s;
    // The count returned and the one written into the summary must agree.
    EXPECT_EQ(RunFrames(world, o, end, script, host, s), s.frames);
    return s;
}

TEST(RunLoop, StepsTheHostsFrameTimesAndEndsWhenItCloses) {
    RunOptions o;
    o.scene = "Level1";
    ScriptedHost host;
    host.dts = {0.01, 0.03};
    host.closeBefore = 50;
    const RunSummary s = Loop(host, RunEnd{}, o);
    EXPECT_EQ(s.frames, 50);
    // The 50 frames alternate between 0.01 and 0.03 s: 25 pairs of 0.04 s, 1 second in all.
    EXPECT_NEAR(s.gameTime, 25 * 0.04, 1e-9);
    ASSERT_EQ(host.ended.size(), 50u);
    // The host refused frame 50 at its start, so 49 is the last one finished.
    EXPECT_EQ(host.ended.back(), 49);

    ScriptedHost limited;
    limited.dts = {1.0 / 60};
    RunEnd end;
    // This host never closes, so the frame limit has to end the loop.
    end.frames = 7;
    EXPECT_EQ(Loop(limited, end, o).frames, 7);
}

TEST(RunLoop, StopsAtTheOutcomeOnlyWhenAsked) {
    RunOptions o;
    o.scene = "Level1";
    o.input = Script("level1_hold.txt");
    ScriptedHost host;
    host.dts = {1.0 / 60};
    RunEnd end;
    end.frames = 60 * 100;
    const RunSummary stopped = Loop(host, end, o);
    EXPECT_EQ(stopped.outcome, "defeat");
    // Ending below the limit of 6000 frames shows that the defeat stopped the loop.
    ASSERT_LT(stopped.frames, end.frames);
    end.atOutcome = false;
    // Counted from the start of a new run, not from the defeat: the same battle is played again
    // and goes on for 30 frames after it was lost.
    end.frames = stopped.frames + 30;
    const RunSummary onward = Loop(host, end, o);
    EXPECT_EQ(onward.outcome, "defeat");
    EXPECT_EQ(onward.frames, stopped.frames + 30);
}
}  // namespace
