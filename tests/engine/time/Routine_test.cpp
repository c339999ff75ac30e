// Timed sequences: waits in scaled and real time, resume points, and the end of a sequence with
// its object.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Routine;
using engine::World;
using support::CallLog;
using support::Recorder;
using ::testing::ElementsAre;

namespace {

// Counts its destruction: a local inside a sequence shows whether the sequence's frame was freed.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

class Waiter : public engine::Behaviour<Waiter> {
public:
    int destroyed = 0;
    int resumed = 0;
    double resumedAtReal = -1;

    Routine Wait(engine::detail::WaitFor wait) {
        Sentinel s{&destroyed};
        co_await wait;
        ++resumed;
        resumedAtReal = Time().RealTime();
        co_await engine::Seconds(1000);
    }
    Routine Forever() {
        Sentinel s{&destroyed};
        for (;;) {
            co_await engine::NextFrame();
            ++resumed;
        }
    }
    // Deactivates its own object mid-sequence: the rest of this step runs, nothing after the wait.
    Routine SwitchSelfOff() {
        Sentinel s{&destroyed};
        Object().SetActive(false);
        ++resumed;
        co_await engine::NextFrame();
        resumed += 100;
    }
    int invoked = 0;
    void Fire() { ++invoked; }
};

struct WaitCase {
    const char* name;
    float scale;
    bool real;
    double finishesAt;  // real seconds; < 0: never
};

class WaitTimes : public ::testing::TestWithParam<WaitCase> {};

// One second of waiting at 60 Hz: scaled seconds stretch in slow motion and stand still when paused;
// real seconds ignore the scale.
TEST_P(WaitTimes, OneSecond) {
    const WaitCase& c = GetParam();
    World world;
    auto& w = world.CreateObject("O").AddComponent<Waiter>();
    world.Time().SetTimeScale(c.scale);
    w.StartRoutine(w.Wait(c.real ? engine::RealSeconds(1) : engine::Seconds(1)));
    support::RunFrames(world, 300);  // five real seconds
    if (c.finishesAt < 0) {
        EXPECT_EQ(w.resumed, 0);
    } else {
        EXPECT_EQ(w.resumed, 1);
        EXPECT_NEAR(w.resumedAtReal, c.finishesAt, 1.0 / 60 + 1e-9);
        EXPECT_GE(w.resumedAtReal, c.finishesAt - 1e-9) << "never early";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitTimes,
                         ::testing::Values(WaitCase{"scaled_full", 1.0f, false, 1.0},
                                           WaitCase{"scaled_half", 0.5f, false, 2.0},
                                           WaitCase{"scaled_paused", 0.0f, false, -1},
                                           WaitCase{"real_half", 0.5f, true, 1.0},
                                           WaitCase{"real_paused", 0.0f, true, 1.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Routine, NextPhysicsStepWaitsWhilePaused) {
    World world;
    auto& w = world.CreateObject("O").AddComponent<Waiter>();
    world.Time().SetTimeScale(0);
    w.StartRoutine(w.Wait(engine::NextPhysicsStep()));
    support::RunFrames(world, 30);
    EXPECT_EQ(w.resumed, 0);
    world.Time().SetTimeScale(1);
    world.Frame(0.01);
    EXPECT_EQ(w.resumed, 0) << "no step in a 0.01 s frame";
    world.Frame(0.01);
    EXPECT_EQ(w.resumed, 1);
}

// A sequence runs at once up to its first wait, and a zero-second wait still waits for a later frame.
TEST(Routine, RunsToFirstWaitAtOnceAndNeverEndsAWaitInTheSameFrame) {
    World world;
    auto& w = world.CreateObject("O").AddComponent<Waiter>();
    w.StartRoutine(w.Wait(engine::Seconds(0)));
    EXPECT_EQ(w.resumed, 0);
    EXPECT_EQ(world.Routines().Count(), 1u);
    world.Frame(0.02);
    EXPECT_EQ(w.resumed, 1);
}

struct Ender {
    const char* name;
    void (*end)(World&, GameObject&);
};

class SequenceEnds : public ::testing::TestWithParam<Ender> {};

// Counts into the test's variables, so they can be read after the component itself is gone.
struct Looper : engine::Behaviour<Looper> {
    int* destroyed = nullptr;
    int* resumed = nullptr;
    Routine Forever() {
        Sentinel s{destroyed};
        for (;;) {
            co_await engine::NextFrame();
            ++*resumed;
        }
    }
};

// A sequence dies with its object's activation: its frame is freed (the local's destructor runs),
// it never resumes, and switching the object back on does not bring it back.
TEST_P(SequenceEnds, WithItsObject) {
    int destroyed = 0, resumed = 0;
    World world;
    GameObject& templ = world.CreateTemplate("Bullet");
    auto& looper = templ.AddComponent<Looper>();
    looper.destroyed = &destroyed;
    looper.resumed = &resumed;
    GameObject& root = world.CreateObject("Root");
    GameObject& o = world.Spawn(templ, {});
    o.SetParent(&root);
    engine::ObjectRef ref(o);
    auto* w = o.GetComponent<Looper>();
    w->StartRoutine(w->Forever());
    world.Frame(0.02);
    ASSERT_EQ(resumed, 1);
    GetParam().end(world, o);
    world.Frame(0.02);  // a deferred Destroy lands at the end of this frame
    world.Frame(0.02);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_LE(resumed, 2) << "only a deferred Destroy lets the frame it was asked in finish";
    const int resumedAtEnd = resumed;
    if (GameObject* still = ref.Get()) {
        root.SetActive(true);
        still->SetActive(true);
        ASSERT_TRUE(still->ActiveInHierarchy());
        support::RunFrames(world, 3);
    }
    EXPECT_EQ(resumed, resumedAtEnd);
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SequenceEnds,
    ::testing::Values(
        Ender{"deactivated", [](World&, GameObject& o) { o.SetActive(false); }},
        Ender{"parent_deactivated", [](World& w, GameObject&) { w.Find("Root")->SetActive(false); }},
        Ender{"destroyed", [](World& w, GameObject& o) { w.Destroy(o); }},
        Ender{"destroyed_now", [](World& w, GameObject& o) { w.DestroyImmediate(o); }},
        Ender{"parent_destroyed", [](World& w, GameObject&) { w.DestroyImmediate(*w.Find("Root")); }},
        Ender{"recycled", [](World& w, GameObject& o) { w.Recycle(o); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Routine, DeactivatedObjectStaysStopped) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& w = o.AddComponent<Waiter>();
    w.StartRoutine(w.Forever());
    o.SetActive(false);
    EXPECT_EQ(w.destroyed, 1);
    o.SetActive(true);
    support::RunFrames(world, 5);
    EXPECT_EQ(w.resumed, 0);
    // Starting on an inactive object does not run it at all.
    o.SetActive(false);
    w.StartRoutine(w.Forever());
    support::RunFrames(world, 2);
    EXPECT_EQ(w.destroyed, 1);
    EXPECT_EQ(w.resumed, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, SwitchingItsOwnObjectOffEndsItAtTheNextWait) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& w = o.AddComponent<Waiter>();
    w.StartRoutine(w.SwitchSelfOff());
    EXPECT_EQ(w.resumed, 1);
    EXPECT_EQ(w.destroyed, 1);
    o.SetActive(true);
    support::RunFrames(world, 3);
    EXPECT_EQ(w.resumed, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// A sequence that, while running, makes another object's sequence switch the first one's object off.
class Chain : public engine::Behaviour<Chain> {
public:
    Chain* partner = nullptr;
    int destroyed = 0;
    bool after = false;
    Routine Outer() {
        Sentinel s{&destroyed};
        partner->StartRoutine(partner->Inner(&Object()));
        after = true;  // still running: its frame must not have been freed under it
        co_await engine::NextFrame();
        after = false;
    }
    Routine Inner(GameObject* victim) {
        victim->SetActive(false);
        co_await engine::NextFrame();
    }
};

TEST(Routine, NestedSequenceStopsTheOuterOneSafely) {
    World world;
    auto& a = world.CreateObject("A").AddComponent<Chain>();
    auto& b = world.CreateObject("B").AddComponent<Chain>();
    a.partner = &b;
    a.StartRoutine(a.Outer());
    EXPECT_TRUE(a.after);
    EXPECT_EQ(a.destroyed, 1);
    EXPECT_EQ(world.Routines().Count(), 1u) << "only the inner one, waiting on B";
    a.Object().SetActive(true);
    support::RunFrames(world, 2);
    EXPECT_TRUE(a.after) << "the outer sequence never resumed";
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// Sequences resume in start order within a phase; the frame order puts scaled waits after Update.
TEST(Routine, ResumeInStartOrder) {
    World world;
    CallLog log;
    GameObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(&log);
    r.quietSteps = true;
    for (const char* n : {"one", "two", "three"}) r.StartRoutine(r.WaitThenWrite(engine::NextFrame(), n));
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("O.Awake", "O.OnEnable", "O.Start", "O.one", "O.two", "O.three"));
}

TEST(Routine, InvokeCallsLaterAndDiesWithTheObject) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& w = o.AddComponent<Waiter>();
    w.Invoke(&Waiter::Fire, 0.5f);
    support::RunFrames(world, 29);
    EXPECT_EQ(w.invoked, 0);
    support::RunFrames(world, 2);
    EXPECT_EQ(w.invoked, 1);
    support::RunFrames(world, 60);
    EXPECT_EQ(w.invoked, 1);

    w.Invoke(&Waiter::Fire, 0.1f);
    o.SetActive(false);
    o.SetActive(true);
    support::RunFrames(world, 60);
    EXPECT_EQ(w.invoked, 1);
    w.StopAllRoutines();
    w.Invoke(&Waiter::Fire, 0.1f);
    w.StopAllRoutines();
    support::RunFrames(world, 60);
    EXPECT_EQ(w.invoked, 1);
}

}  // namespace
