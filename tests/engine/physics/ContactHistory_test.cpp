#include "engine/physics/ContactHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ContactProxies.h"

using engine::ContactGrid;
using engine::ContactHistory;
using engine::ContactProxy;
using engine::LayerMatrix;
using engine::Overlap;
using support::Circle;

namespace {

bool ByKey(const Overlap& l, const Overlap& r) {
    return l.key < r.key;
}

TEST(ContactHistory, StepsThroughAContactLifecycle) {
    // A bullet (key 1) flies through a chicken (key 2) while a coin (key 3) rests on the ship (key 4).
    ContactGrid grid;
    ContactHistory history;
    std::vector<Overlap> overlaps, begins;
    auto step = [&](float bulletY, std::uint32_t chickenKey) {
        grid.Clear();
        grid.Add(Circle(1, 0, bulletY, 0.1f));
        grid.Add(Circle(chickenKey, 0, 0, 0.5f));
        grid.Add(Circle(3, 2, -5, 0.2f));
        grid.Add(Circle(4, 2, -5.1f, 0.3f));
        grid.FindOverlaps({}, overlaps);
        history.Step(grid, overlaps, begins);
        std::vector<std::uint64_t> keys;
        for (const Overlap& o : begins) keys.push_back(o.key);
        return keys;
    };
    using Keys = std::vector<std::uint64_t>;
    EXPECT_EQ(step(-1.0f, 2), (Keys{3ull << 32 | 4}));   // coin already on the ship: begins now
    EXPECT_EQ(step(-0.55f, 2), (Keys{1ull << 32 | 2}));  // bullet enters the chicken
    EXPECT_EQ(step(-0.2f, 2), Keys{});                   // still inside: no new contact
    EXPECT_EQ(history.PairCount(), 2u);
    // The chicken is recycled and comes back in the same place with a fresh key: a new contact.
    EXPECT_EQ(step(-0.1f, 8), (Keys{1ull << 32 | 8}));
    EXPECT_EQ(step(0.9f, 8), Keys{});                  // bullet left
    EXPECT_EQ(step(0.3f, 8), (Keys{1ull << 32 | 8}));  // and came back
    history.Clear();
    EXPECT_EQ(step(0.3f, 8), (Keys{1ull << 32 | 8, 3ull << 32 | 4}));  // forgotten: everything begins
}

struct ChurnCase {
    const char* name;
    int proxies;
    float radius;
    int leavePerStep;  // colliders deactivated each step, swapped out as the physics step does
    bool shuffleOnce;  // start from keys out of insertion order
};

class ContactHistoryChurn : public ::testing::TestWithParam<ChurnCase> {};

// Moving circles come and go for many steps; each step's begins must be exactly this step's pairs,
// sorted by key, minus the last step's: the same pairs, the same indices, the same order.
TEST_P(ContactHistoryChurn, BeginsAreTheSortedPairsThatAreNew) {
    const ChurnCase& c = GetParam();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1);
    struct Mover {
        ContactProxy proxy;
        float vx, vy;
    };
    std::uint32_t nextKey = 1;
    auto spawn = [&] {
        return Mover{Circle(nextKey++, -3.4f + 6.8f * unit(rng), -6 + 12 * unit(rng), c.radius),
                     4 * unit(rng) - 2, 4 * unit(rng) - 2};
    };
    std::vector<Mover> movers;
    for (int k = 0; k < c.proxies; ++k) movers.push_back(spawn());
    if (c.shuffleOnce) std::shuffle(movers.begin(), movers.end(), rng);

    ContactGrid grid;
    ContactHistory history;
    std::vector<Overlap> overlaps, begins;
    std::vector<std::uint64_t> previous;
    std::size_t totalBegins = 0, bytes = 0;
    for (int step = 0; step < 40; ++step) {
        for (int k = 0; k < c.leavePerStep; ++k) {
            const std::size_t gone = rng() % movers.size();
            movers[gone] = movers.back();
            movers.pop_back();
            movers.push_back(spawn());
        }
        grid.Clear();
        for (Mover& m : movers) {
            m.proxy.cx += m.vx / 60, m.proxy.cy += m.vy / 60;
            grid.Add(m.proxy);
        }
        grid.FindOverlaps({}, overlaps);
        history.Step(grid, overlaps, begins);

        std::vector<Overlap> want = overlaps;
        std::sort(want.begin(), want.end(), ByKey);
        std::vector<std::uint64_t> keys;
        for (const Overlap& o : want) keys.push_back(o.key);
        want.erase(std::remove_if(want.begin(), want.end(),
                                  [&](const Overlap& o) {
                                      return std::binary_search(previous.begin(), previous.end(), o.key);
                                  }),
                   want.end());
        previous = keys;
        ASSERT_EQ(begins.size(), want.size()) << "step " << step;
        for (std::size_t k = 0; k < want.size(); ++k) {
            ASSERT_EQ(begins[k].key, want[k].key) << "step " << step << ", begin " << k;
            ASSERT_EQ(begins[k].a, want[k].a) << "step " << step << ", begin " << k;
            ASSERT_EQ(begins[k].b, want[k].b) << "step " << step << ", begin " << k;
        }
        totalBegins += begins.size();
        // Past warm-up the buffers only grow if a step has more pairs than any before.
        if (step == 20) bytes = history.ReservedBytes();
    }
    EXPECT_GT(totalBegins, 50u);  // the scene really has contacts coming and going
    EXPECT_LE(history.ReservedBytes(), bytes * 5 / 4 + 4096);
}

const ChurnCase kChurnCases[] = {
    {"steady crowd in key order", 3000, 0.1f, 0, false},
    {"crowd with colliders coming and going", 3000, 0.1f, 40, false},
    {"keys out of order from the start", 2000, 0.12f, 5, true},
    {"a handful", 12, 1.5f, 1, true},
    // More proxies than two ranks fit in 32 bits: the wide sort.
    {"seventy thousand sparse", 70000, 0.01f, 100, true},
};
INSTANTIATE_TEST_SUITE_P(Scenes, ContactHistoryChurn, ::testing::ValuesIn(kChurnCases),
                         [](const ::testing::TestParamInfo<ChurnCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
