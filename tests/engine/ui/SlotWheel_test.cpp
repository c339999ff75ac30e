// The slot wheel: seeded spins that come up by the weights, stops that land on the chosen slot, the
// events of a spin in their order, one spin at a time, and no spin lost to a closed wheel.

#include "engine/ui/SlotWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records the wheel's events, and its own stop hook, in order.
class TestWheel : public engine::Behaviour<TestWheel, engine::SlotWheel> {
public:
    std::vector<std::string>* events = nullptr;

protected:
    void OnWheelStopped() override {
        if (events) events->push_back("stopped");
    }
};

struct Rig {
    engine::World world;
    std::vector<std::string> events;
    TestWheel* wheel = nullptr;
    engine::GameObject* disc = nullptr;
    engine::GameObject* owner = nullptr;

    explicit Rig(std::vector<int> weights, std::uint64_t seed = 1) {
        world.Random().Seed(seed);
        owner = &world.CreateObject("Wheel");
        disc = &world.CreateObject("Disc", owner);
        wheel = &owner->AddComponent<TestWheel>();
        wheel->events = &events;
        wheel->disc = disc;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            engine::WheelSlot slot;
            slot.weight = weights[i];
            slot.onReward.push_back(
                engine::Handler::Call([this, i] { events.push_back("reward" + std::to_string(i)); }));
            wheel->slots.push_back(slot);
        }
        wheel->onSpinStart.push_back(engine::Handler::Call([this] { events.push_back("start"); }));
        wheel->onSlotPass.push_back(engine::Handler::Call([this] { events.push_back("tick"); }));
        wheel->onSpinEnd.push_back(engine::Handler::Call([this] { events.push_back("end"); }));
        world.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Frames until the disc rests; the frames it took.
    int UntilStopped() {
        int n = 0;
        while (wheel->Spinning() && n < 100000) {
            world.Frame(kFrame);
            ++n;
        }
        return n;
    }
    int Count(std::string_view e) const { return int(std::count(events.begin(), events.end(), e)); }
};

TEST(SlotWheel, SeededSpinsComeUpByTheWeights) {
    // The prize wheel's own weights: a jackpot of 1 in 2000 among common slots.
    const std::vector<int> weights{560, 266, 82, 266, 20, 266, 1, 266, 7, 266};
    Rig rig(weights, 2024);
    rig.wheel->profile = {0, 0, 0};
    rig.wheel->collectDelay = 0;
    std::vector<int> counts(weights.size(), 0);
    std::vector<int> firstSlots;
    constexpr int kSpins = 40000;
    for (int i = 0; i < kSpins; ++i) {
        ASSERT_TRUE(rig.wheel->SpinOnce());
        rig.Frames(1);
        ASSERT_FALSE(rig.wheel->Spinning());
        ++counts[std::size_t(rig.wheel->WinningSlot())];
        if (i < 50) firstSlots.push_back(rig.wheel->WinningSlot());
    }
    // Chi-square with 9 degrees of freedom: beyond 27.9 one time in a thousand.
    double chi = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double expected = kSpins * double(weights[i]) / 2000.0;
        chi += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    EXPECT_LT(chi, 27.9);
    EXPECT_GT(counts[6], 0);  // the jackpot does come up
    // Every reward was paid, each once.
    int rewards = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) rewards += rig.Count("reward" + std::to_string(i));
    EXPECT_EQ(rewards, kSpins);

    // The same seed gives the same spins; another seed other spins.
    const auto first50 = [&](std::uint64_t seed) {
        Rig r(weights, seed);
        r.wheel->profile = {0, 0, 0};
        r.wheel->collectDelay = 0;
        std::vector<int> slots;
        for (int i = 0; i < 50; ++i) {
            r.wheel->SpinOnce();
            r.Frames(1);
            slots.push_back(r.wheel->WinningSlot());
        }
        return slots;
    };
    EXPECT_EQ(first50(2024), std::vector<int>(firstSlots.begin(), firstSlots.end()));
    EXPECT_NE(first50(2025), first50(2024));
}

TEST(SlotWheel, EveryStopLandsOnTheChosenSlotWithTheEventsInOrder) {
    Rig rig({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 99);
    rig.wheel->collectDelay = 0.5f;
    for (int spin = 0; spin < 30; ++spin) {
        rig.events.clear();
        ASSERT_TRUE(rig.wheel->SpinOnce());
        const int chosen = rig.wheel->WinningSlot();
        const int frames = rig.UntilStopped();
        EXPECT_NEAR(frames * kFrame, rig.wheel->profile.Duration(), 2 * kFrame);
        // At rest: the chosen slot under the selector, off its edges, and the disc turned to match.
        const float rotation = rig.wheel->Rotation();
        EXPECT_EQ(rig.wheel->SlotAt(rotation), chosen);
        const float offMiddle = std::remainder(rotation - float(chosen) * 36.0f, 360.0f);
        EXPECT_LE(std::fabs(offMiddle), 36.0f * 0.7f / 2 + 1e-3f);
        EXPECT_GE(rotation, 0.0f);
        EXPECT_LT(rotation, 360.0f);
        EXPECT_EQ(rig.disc->LocalRotation(), rotation);

        // start, at least four turns of ticks, the hook, the end; the reward only after its delay.
        ASSERT_GE(rig.events.size(), 3u);
        EXPECT_EQ(rig.events.front(), "start");
        EXPECT_GE(rig.Count("tick"), 4 * 10 - 1);
        EXPECT_EQ(rig.events[rig.events.size() - 2], "stopped");
        EXPECT_EQ(rig.events.back(), "end");
        EXPECT_TRUE(rig.wheel->RewardPending());
        rig.Frames(int(0.5 / kFrame) - 2);
        EXPECT_EQ(rig.Count("reward" + std::to_string(chosen)), 0);
        rig.Frames(3);
        EXPECT_EQ(rig.events.back(), "reward" + std::to_string(chosen));
        EXPECT_FALSE(rig.wheel->RewardPending());
        rig.Frames(60);
        EXPECT_EQ(rig.Count("reward" + std::to_string(chosen)), 1);
    }
}

TEST(SlotWheel, OneSpinAtATimeAndNoSpinLost) {
    Rig rig({0, 3, 0, 2});
    // Weightless slots never come up; a wheel with none to give refuses to spin.
    {
        Rig empty({0, 0, -1});
        EXPECT_FALSE(empty.wheel->CanSpin());
        EXPECT_FALSE(empty.wheel->SpinOnce());
        EXPECT_TRUE(empty.events.empty());
    }
    ASSERT_TRUE(rig.wheel->SpinOnce());
    const int first = rig.wheel->WinningSlot();
    EXPECT_TRUE(first == 1 || first == 3);
    rig.Frames(30);
    EXPECT_FALSE(rig.wheel->SpinOnce());  // still turning: refused, the spin goes on unchanged
    EXPECT_EQ(rig.wheel->WinningSlot(), first);
    EXPECT_EQ(rig.Count("start"), 1);

    // A spin started while the last reward waits pays that reward first.
    rig.UntilStopped();
    ASSERT_TRUE(rig.wheel->RewardPending());
    ASSERT_TRUE(rig.wheel->SpinOnce());
    EXPECT_EQ(rig.Count("reward" + std::to_string(first)), 1);
    const auto start = std::find(rig.events.rbegin(), rig.events.rend(), "start");
    EXPECT_EQ(*(start + 1), "reward" + std::to_string(first));

    // Closed mid-spin: it settles at once, on its slot, and pays exactly once.
    const int second = rig.wheel->WinningSlot();
    const int before = rig.Count("reward" + std::to_string(second));
    rig.Frames(20);
    rig.owner->SetActive(false);
    EXPECT_FALSE(rig.wheel->Spinning());
    EXPECT_FALSE(rig.wheel->RewardPending());
    EXPECT_EQ(rig.wheel->SlotAt(rig.wheel->Rotation()), second);
    EXPECT_EQ(rig.Count("reward" + std::to_string(second)), before + 1);
    rig.owner->SetActive(true);
    rig.Frames(120);
    EXPECT_EQ(rig.Count("reward" + std::to_string(second)), before + 1);
    EXPECT_EQ(rig.wheel->SpinCount(), 2);
}

}  // namespace
