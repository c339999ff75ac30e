// Worlds on separate threads share nothing: the sequence frame pools, the clone map of a spawn and
// the random numbers are per thread or per world, so each world plays out exactly as it would alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A spawned shot that points back at its own object through a reference copied with the template.
class Shot : public engine::Behaviour<Shot> {
public:
    engine::ObjectRef self;
    float speed = 0;
    void Update() override { Object().Translate({0, speed * Time().DeltaTime(), 0}); }
};

// Fires a burst of shots from a template every few frames and recycles those that flew far enough.
class Gun : public engine::Behaviour<Gun> {
public:
    engine::ObjectRef shotTemplate;
    std::vector<engine::ObjectRef> live;
    std::uint64_t fingerprint = 0;

    void Start() override { StartRoutine(Fire()); }

    engine::Routine Fire() {
        for (;;) {
            const int burst = Random().Range(1, 5);
            for (int i = 0; i < burst; ++i) {
                engine::GameObject& shot =
                    GetWorld().Spawn(*shotTemplate, {Random().Range(-3.0f, 3.0f), 0, 0});
                shot.GetComponent<Shot>()->speed = Random().Range(1.0f, 8.0f);
                live.emplace_back(shot);
            }
            co_await engine::Seconds(Random().Range(0.02f, 0.1f));
        }
    }

    void Update() override {
        for (engine::ObjectRef& ref : live) {
            engine::GameObject* shot = ref.Get();
            if (!shot) continue;
            // The copied reference must name the copy, not the template.
            if (shot->GetComponent<Shot>()->self != shot) fingerprint ^= 0xBADull;
            if (shot->Position().y > 4) {
                fingerprint = fingerprint * 31 + std::uint64_t(shot->Position().x * 1000);
                Recycle(*shot);
            }
        }
        std::erase_if(live, [](const engine::ObjectRef& r) { return !r; });
    }
};

std::uint64_t Play(std::uint64_t seed) {
    engine::World world({seed, {}});
    engine::GameObject& shot = world.CreateTemplate("shot");
    shot.AddComponent<Shot>().self = engine::ObjectRef(shot);
    Gun& gun = world.CreateObject("gun").AddComponent<Gun>();
    gun.shotTemplate = engine::ObjectRef(shot);
    for (int frame = 0; frame < 600; ++frame) world.Frame(kFrame);
    return gun.fingerprint * 1000003 + world.ObjectCount();
}

TEST(WorldsThreaded, EachWorldOnItsOwnThreadPlaysAsItDoesAlone) {
    constexpr int kThreads = 4;
    std::vector<std::uint64_t> alone;
    for (int t = 0; t < kThreads; ++t) alone.push_back(Play(std::uint64_t(t + 1)));

    std::vector<std::uint64_t> together(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&together, t] { together[std::size_t(t)] = Play(std::uint64_t(t + 1)); });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(together, alone);
    EXPECT_NE(alone[0], alone[1]);  // the seeds matter, so equal results mean equal runs
}

}  // namespace
