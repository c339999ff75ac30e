#include "game/services/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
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
        MainThreadDispatcher::Instance()->AddJob(Note("second"));
    });
    dispatcher->AddJob(Note("queued before"));
    world.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued before", "second"}));
    EXPECT_EQ(dispatcher->Pending(), 0u);
}

TEST_F(Dispatcher, JobsWaitWhileNoFrameRuns) {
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
    EXPECT_NE(&other, dispatcher);
    EXPECT_TRUE(dispatcher->Object().SurvivesSceneLoad());
}

TEST(DispatcherWorld, ANewWorldStartsWithoutADispatcher) {
    {
        engine::World world;
        world.CreateObject("d").AddComponent<MainThreadDispatcher>();
        EXPECT_NE(MainThreadDispatcher::Instance(), nullptr);
    }
    engine::World next;
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

// Many threads add numbered jobs while the main thread drains frame after frame; some jobs add a
// follow-up job. Every job must run once, on the main thread, in the order its thread added it.
TEST(MainThreadDispatcherThreaded, ProducersWhileDrainingEachJobOnceInOrderPerProducer) {
    constexpr int kProducers = 6;
    constexpr int kJobs = 3000;
    for (int round = 0; round < 3; ++round) {
        engine::World world;
        auto& dispatcher = world.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
        world.Frame(kFrame);
        const std::thread::id mainThread = std::this_thread::get_id();
        // Written by jobs only, so on the main thread only.
        std::vector<int> next(kProducers, 0);
        int followUps = 0, outOfOrder = 0, offMain = 0;
        std::atomic<int> producersDone{0};
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&, p] {
                for (int i = 0; i < kJobs; ++i) {
                    MainThreadDispatcher::Instance()->AddJob([&, p, i] {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        if (next[std::size_t(p)] != i) ++outOfOrder;
                        next[std::size_t(p)] = i + 1;
                        if (i % 100 == 0) MainThreadDispatcher::Instance()->AddJob([&] { ++followUps; });
                    });
                    if (i % 500 == 0) std::this_thread::yield();
                }
                producersDone.fetch_add(1);
            });
        }
        while (producersDone.load() < kProducers) world.Frame(kFrame);
        for (std::thread& t : producers) t.join();
        world.Frame(kFrame);
        EXPECT_EQ(dispatcher.Pending(), 0u);
        EXPECT_EQ(outOfOrder, 0);
        EXPECT_EQ(offMain, 0);
        for (int p = 0; p < kProducers; ++p) EXPECT_EQ(next[std::size_t(p)], kJobs) << "producer " << p;
        EXPECT_EQ(followUps, kProducers * (kJobs / 100));
    }
}
}  // namespace
