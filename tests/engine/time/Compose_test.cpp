// Sequences that compose: stopping one sequence by its handle, waiting on a predicate (with and
// without a time limit) and awaiting child sequences that die with their parent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::World;

namespace {

// Counts its destruction: a local inside a sequence shows whether the sequence's frame was freed.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

struct Actor : engine::Behaviour<Actor> {
    std::vector<std::string> log;
    int destroyed = 0;
    bool ready = false;
    int checks = 0;
    bool result = false;
    RoutineHandle self;

    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time().FrameCount())); }

    Routine Ticker(std::string name) {
        Sentinel s{&destroyed};
        for (;;) {
            co_await engine::NextFrame();
            Note(name);
        }
    }
    Routine Once(std::string name) {
        co_await engine::NextFrame();
        Note(name);
    }
    Routine StopsItself() {
        Sentinel s{&destroyed};
        co_await engine::NextFrame();
        self.Stop();
        Note("after stop");  // the step goes on to its next wait
        co_await engine::NextFrame();
        Note("never");
    }

    Routine Until() {
        Sentinel s{&destroyed};
        co_await engine::WaitUntil([this] {
            ++checks;
            return ready;
        });
        Note("until");
    }
    Routine UntilOr(engine::detail::WaitFor limit) {
        result = co_await engine::WaitUntil([this] { return ready; }, limit);
        Note(result ? "held" : "timed out");
    }

    // A child that waits twice, a grandchild inside it, and a child that never waits.
    Routine Child(std::string name, int frames) {
        Sentinel s{&destroyed};
        Note(name + " begins");
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        Note(name + " ends");
    }
    Routine Middle() {
        Note("middle begins");
        co_await Child("grandchild", 1);
        co_await Pause(0.25f);
        Note("middle ends");
    }
    Routine Parent() {
        Sentinel s{&destroyed};
        Note("parent begins");
        co_await Child("child", 2);
        Note("parent after child");
        co_await Child("instant", 0);
        Note("parent after instant");
        co_await Middle();
        Note("parent ends");
    }
    Routine Pause(float seconds) { co_await engine::Seconds(seconds); }
    // Waits on a child that never ends by itself.
    Routine ParentOfForever() {
        Sentinel s{&destroyed};
        co_await Child("forever", 1000000);
        Note("never");
    }
};

TEST(RoutineHandle, StopsThatOneSequenceAndKnowsWhetherItRuns) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    RoutineHandle one = a.StartRoutine(a.Ticker("one"));
    RoutineHandle two = a.StartRoutine(a.Ticker("two"));
    EXPECT_TRUE(one.Running());
    EXPECT_FALSE(RoutineHandle{}.Running());
    world.Frame(0.02);
    one.Stop();
    EXPECT_FALSE(one.Running());
    EXPECT_EQ(a.destroyed, 1) << "a waiting sequence is freed at once";
    world.Frame(0.02);
    EXPECT_EQ(a.log, (std::vector<std::string>{"one@1", "two@1", "two@2"}));
    EXPECT_TRUE(two.Running());

    // A finished sequence's handle stays finished, even once its slot serves another sequence.
    RoutineHandle once = a.StartRoutine(a.Once("once"));
    world.Frame(0.02);
    EXPECT_FALSE(once.Running());
    RoutineHandle next = a.StartRoutine(a.Ticker("next"));
    once.Stop();
    EXPECT_TRUE(next.Running());

    // Ending with the object ends the handle too; so does a sequence started on an inactive object.
    a.Object().SetActive(false);
    EXPECT_FALSE(two.Running());
    EXPECT_FALSE(next.Running());
    EXPECT_FALSE(a.StartRoutine(a.Ticker("late")).Running());
}

TEST(RoutineHandle, ASequenceThatStopsItselfEndsAtItsNextWait) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    a.self = a.StartRoutine(a.StopsItself());
    support::RunFrames(world, 3);
    EXPECT_EQ(a.log, (std::vector<std::string>{"after stop@1"}));
    EXPECT_EQ(a.destroyed, 1);
    EXPECT_FALSE(a.self.Running());
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// Sets the actor's flag in its frame step, on the given frame.
struct Trigger : engine::Behaviour<Trigger> {
    Actor* actor = nullptr;
    std::int64_t onFrame = 0;
    void Update() override {
        if (Time().FrameCount() == onFrame) actor->ready = true;
    }
};

TEST(WaitUntil, ChecksOncePerFrameAfterTheFrameSteps) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    auto& t = world.CreateObject("T").AddComponent<Trigger>();
    t.actor = &a;
    t.onFrame = 5;
    a.StartRoutine(a.Until());
    EXPECT_EQ(a.checks, 0) << "not checked in the frame the wait began";
    support::RunFrames(world, 8);
    // Frames 1 to 5 each check once; frame 5's Update set the flag before the check.
    EXPECT_EQ(a.checks, 5);
    EXPECT_EQ(a.log, (std::vector<std::string>{"until@5"}));
    EXPECT_EQ(a.destroyed, 1);
}

TEST(WaitUntil, AlreadyTrueStillWaitsForTheNextFrame) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    a.ready = true;
    a.StartRoutine(a.Until());
    EXPECT_TRUE(a.log.empty());
    world.Frame(0.02);
    EXPECT_EQ(a.log, (std::vector<std::string>{"until@1"}));
}

TEST(WaitUntil, EndsWithItsObjectAndNeverChecksAgain) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    a.StartRoutine(a.Until());
    support::RunFrames(world, 2);
    a.Object().SetActive(false);
    a.Object().SetActive(true);
    a.ready = true;
    support::RunFrames(world, 3);
    EXPECT_EQ(a.checks, 2);
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ(a.destroyed, 1);
}

struct LimitCase {
    const char* name;
    float scale;
    bool real;
    std::int64_t readyOnFrame;  // 0: never
    std::string expected;
};

class WaitUntilLimit : public ::testing::TestWithParam<LimitCase> {};

// A one-second limit at 60 Hz: whichever of the predicate and the time comes first ends the wait and
// says which; scaled limits stretch with the time scale and stand still while paused.
TEST_P(WaitUntilLimit, ReportsWhichCameFirst) {
    const LimitCase& c = GetParam();
    World world;
    world.Time().SetTimeScale(c.scale);
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    auto& t = world.CreateObject("T").AddComponent<Trigger>();
    t.actor = &a;
    t.onFrame = c.readyOnFrame;
    a.StartRoutine(a.UntilOr(c.real ? engine::RealSeconds(1) : engine::Seconds(1)));
    support::RunFrames(world, 200);
    EXPECT_EQ(a.log, (std::vector<std::string>(c.expected.empty() ? 0 : 1, c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitUntilLimit,
                         ::testing::Values(LimitCase{"held_first", 1.0f, false, 30, "held@30"},
                                           LimitCase{"timed_out", 1.0f, false, 0, "timed out@60"},
                                           LimitCase{"both_at_once", 1.0f, false, 60, "held@60"},
                                           LimitCase{"held_after_the_limit", 1.0f, false, 90, "timed out@60"},
                                           LimitCase{"half_speed_stretches", 0.5f, false, 0, "timed out@120"},
                                           LimitCase{"paused_never_times_out", 0.0f, false, 0, ""},
                                           LimitCase{"paused_real_limit", 0.0f, true, 0, "timed out@60"},
                                           LimitCase{"paused_real_limit_held", 0.0f, true, 12, "held@12"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ChildRoutine, ParentGoesOnWhenTheChildEnds) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    RoutineHandle h = a.StartRoutine(a.Parent());
    // The child runs at once up to its first wait, as a started sequence does.
    EXPECT_EQ(a.log, (std::vector<std::string>{"parent begins@0", "child begins@0"}));
    support::RunFrames(world, 20);
    EXPECT_EQ(a.log, (std::vector<std::string>{
                         "parent begins@0", "child begins@0", "child ends@2", "parent after child@2",
                         "instant begins@2", "instant ends@2", "parent after instant@2", "middle begins@2",
                         "grandchild begins@2", "grandchild ends@3", "middle ends@18", "parent ends@18"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(a.destroyed, 4) << "parent, child, instant and grandchild frames all freed";
    EXPECT_EQ(world.Routines().Count(), 0u);
}

struct ChildEnder {
    const char* name;
    void (*end)(GameObject& parentObject, RoutineHandle& handle);
};

class ChildDiesWithParent : public ::testing::TestWithParam<ChildEnder> {};

TEST_P(ChildDiesWithParent, FramesFreedAndNeverResumed) {
    World world;
    Actor& a = world.CreateObject("A").AddComponent<Actor>();
    RoutineHandle h = a.StartRoutine(a.ParentOfForever());
    support::RunFrames(world, 3);
    GetParam().end(a.Object(), h);
    EXPECT_EQ(a.destroyed, 2) << "the parent's and the child's frames";
    EXPECT_FALSE(h.Running());
    a.Object().SetActive(true);
    support::RunFrames(world, 3);
    EXPECT_EQ(a.log, (std::vector<std::string>{"forever begins@0"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChildDiesWithParent,
    ::testing::Values(ChildEnder{"deactivated", [](GameObject& o, RoutineHandle&) { o.SetActive(false); }},
                      ChildEnder{"stopped", [](GameObject&, RoutineHandle& h) { h.Stop(); }},
                      ChildEnder{
                          "stop_all",
                          [](GameObject& o, RoutineHandle&) { o.GetComponent<Actor>()->StopAllRoutines(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A child written on another object's component runs as part of its parent: it ends with the
// parent's object, and switching its own object off does not cut the parent short.
TEST(ChildRoutine, BelongsToTheParentsObject) {
    World world;
    Actor& parent = world.CreateObject("P").AddComponent<Actor>();
    Actor& other = world.CreateObject("O").AddComponent<Actor>();
    struct Host : engine::Behaviour<Host> {
        Actor* other = nullptr;
        int destroyed = 0;
        Routine Run() {
            Sentinel s{&destroyed};
            co_await other->Child("borrowed", 3);
            other->Note("host done");
        }
    };
    Host& host = parent.Object().AddComponent<Host>();
    host.other = &other;
    host.StartRoutine(host.Run());
    other.Object().SetActive(false);
    support::RunFrames(world, 4);
    EXPECT_EQ(other.log, (std::vector<std::string>{"borrowed begins@0", "borrowed ends@3", "host done@3"}));

    other.log.clear();
    other.Object().SetActive(true);
    host.StartRoutine(host.Run());
    parent.Object().SetActive(false);
    support::RunFrames(world, 4);
    EXPECT_EQ(other.log, (std::vector<std::string>{"borrowed begins@4"}));
    EXPECT_EQ(host.destroyed, 2);
    EXPECT_EQ(other.destroyed, 2);
}

}  // namespace
