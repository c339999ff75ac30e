// Composed sequences allocate nothing in steady state: child frames come from the recycling frame
// allocator and a WaitUntil keeps its predicate inside the waiting frame.

#include <gtest/gtest.h>

#include "alloc/CountingNew.h"
#include "engine/scene/World.h"

using engine::Routine;

namespace {

struct Busy : engine::Behaviour<Busy> {
    int finished = 0;
    int held = 0;
    engine::RoutineHandle last;
    void Update() override {
        // A new composed sequence every frame; every third one is stopped early by its handle.
        if (Time().FrameCount() % 3 == 0) last.Stop();
        last = StartRoutine(Work(int(Time().FrameCount() % 5)));
    }
    Routine Step(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    }
    Routine Work(int frames) {
        co_await Step(frames);
        const std::int64_t until = Time().FrameCount() + 2;
        held += co_await engine::WaitUntil([this, until] { return Time().FrameCount() >= until; },
                                           engine::Seconds(frames * 0.01f));
        co_await Step(1);
        ++finished;
    }
};

TEST(RoutineAlloc, ChildrenAndPredicatesAllocateNothing) {
    engine::World world;
    Busy& busy = world.CreateObject("Busy").AddComponent<Busy>();
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);  // warm-up: the frame lists and entries fill
    const int finishedBefore = busy.finished;
    const int heldBefore = busy.held;

    const std::size_t before = alloc::Count();
    for (int i = 0; i < 600; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_GT(busy.finished - finishedBefore, 300) << "the sequences really ran to their end";
    EXPECT_GT(busy.held - heldBefore, 0) << "and some predicates held before their limit";
}

}  // namespace
