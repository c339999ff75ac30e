/*
 * Pins down the queue's contract on a single thread: adding a job only stores it, and a world
 * frame runs the stored jobs in order until none are left, including those added meanwhile. It
 * also checks that one dispatcher exists per world, reached through Instance().
 */
#include "game/services/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Dispatcher : ::testing::Test {
    engine::World world;
    MainThreadDispatcher* dispatcher = nullptr;
    std::vector<std::string> ran;

    void SetUp() override {
        dispatcher = &world.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    }
    MainThreadDispatcher::Job Note(std::string name) {
        // The name is captured by value because the job runs long after Note has returned.
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(Dispatcher, JobsAddedBetweenFramesRunInTheNextFrameInOrder) {
    world.Frame(kFrame);
    dispatcher->AddJob(Note("a"));
    dispatcher->AddJob(Note("b"));
    EXPECT_TRUE(ran.empty());  // adding never runs a job
    world.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    world.Frame(kFrame);
    EXPECT_EQ(ran.size(), 2u);  // each job exactly once
}

TEST_F(Dispatcher, AJobThatAddsAJobRunsBothInTheSameFrame) {
    world.Frame(kFrame);
    dispatcher->AddJob([this] {
        ran.push_back("first");
        // This goes to the end of the queue, behind "queued before", which was added before the
        // frame began; hence the order expected below.
        MainThreadDispatcher::Instance()->AddJob(Note("second"));
    });
    dispatcher->AddJob(Note("queued before"));
    world.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued before", "second"}));
    EXPECT_EQ(dispatcher->Pending(), 0u);
}

TEST_F(Dispatcher, JobsWaitWhileNoFrameRuns) {
    // No frame has run since SetUp, so jobs are accepted even before the dispatcher's first frame.
    for (int i = 0; i < 5; ++i) dispatcher->AddJob(Note(std::to_string(i)));
    EXPECT_EQ(dispatcher->Pending(), 5u);
    world.Frame(kFrame);
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(Dispatcher, ASecondDispatcherDestroysItselfAndTheFirstSurvivesSceneLoads) {
    world.Frame(kFrame);
    engine::GameObject& second = world.CreateObject("MainThreadDispatcher (2)");
    auto& other = second.AddComponent<MainThreadDispatcher>();
    engine::ObjectRef secondRef(second);
    world.Frame(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    // The second component is gone by now; only its address is compared.
    EXPECT_NE(&other, dispatcher);
    EXPECT_TRUE(dispatcher->Object().SurvivesSceneLoad());
}

// The inner scope destroys the first world, which must also reset the static instance.
TEST(DispatcherWorld, ANewWorldStartsWithoutADispatcher) {
    {
        engine::World world;
        world.CreateObject("d").AddComponent<MainThreadDispatcher>();
        EXPECT_NE(MainThreadDispatcher::Instance(), nullptr);
    }
    engine::World next;
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

}  // namespace
