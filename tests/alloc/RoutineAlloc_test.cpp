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

// A frame size no other test uses, so nothing freed earlier in this process can serve it.
struct Crowd : engine::Behaviour<Crowd> {
    int started = 0;
    int woke = 0;
    void Gather(int count) {
        for (int i = 0; i < count; ++i) StartRoutine(Hold(i));
        started += count;
    }
    Routine Hold(int index) {
        volatile char room[2900];  // kept across the wait: it sizes the frame
        room[index % 2900] = char(index);
        co_await engine::Seconds(1.0f);
        woke += room[index % 2900] == char(index);
    }
};

TEST(RoutineAlloc, ReservedRoomStartsNewSequencesWithoutTheHeap) {
    engine::World world;
    Crowd& crowd = world.CreateObject("Crowd").AddComponent<Crowd>();
    world.Frame(1.0 / 60);
    constexpr int kCount = 40;
    world.Routines().Reserve(kCount, kCount * 3200);  // the array, the frame's own fields, rounding
    const std::size_t spare = engine::RoutineFrames::SpareBytes();

    const std::size_t before = alloc::Count();
    crowd.Gather(kCount);
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(world.Routines().Count(), std::size_t(kCount));
    EXPECT_GE(spare - engine::RoutineFrames::SpareBytes(), kCount * 2900u) << "carved from the reserved room";
    for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(crowd.woke, kCount) << "each frame kept its own contents";
    EXPECT_EQ(world.Routines().Count(), 0u);

    // Freed, they serve the next crowd as they are.
    const std::size_t again = alloc::Count();
    crowd.Gather(kCount);
    EXPECT_EQ(alloc::Count() - again, 0u);
}
