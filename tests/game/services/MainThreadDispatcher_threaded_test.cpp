// The dispatcher fed from many threads at once (run under the thread sanitizer in CI).

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/MainThreadDispatcher.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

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
