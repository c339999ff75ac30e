// Weighted draws come up in proportion to their weights; nothing with no weight ever comes up.

#include "engine/core/WeightedChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(WeightedChoice, FollowsTheWeightsAndSkipsTheWeightless) {
    // The negative weight counts as zero, so the total is 5 + 1 + 14 = 20 and the expected shares
    // are 25%, 5% and 70%.
    const std::vector<int> weights{5, 0, 1, -3, 14};
    engine::Random random(42);
    std::vector<int> counts(weights.size(), 0);
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const int k = engine::WeightedChoice(random, int(weights.size()),
                                             [&](int j) { return weights[std::size_t(j)]; });
        // Stops the test before a -1 could be used as an index.
        ASSERT_GE(k, 0);
        ++counts[std::size_t(k)];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[3], 0);
    // Within 4 standard deviations of weight / 20 of the draws.
    for (std::size_t j : {0u, 2u, 4u}) {
        const double p = double(weights[j]) / 20.0;
        // Standard deviation of a binomial count. For weight 1 it is about 97, so the count may
        // stray some 390 from 10,000.
        const double sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[j], kDraws * p, 4 * sd) << j;
    }
}

TEST(WeightedChoice, NothingToChooseDrawsNothing) {
    engine::Random random(7);
    const std::uint64_t before = random.State();
    EXPECT_EQ(engine::WeightedChoice(random, 3, [](int) { return 0; }), -1);
    EXPECT_EQ(engine::WeightedChoice(random, 0, [](int) { return 1; }), -1);
    // Both failed choices must leave the generator untouched, so later draws do not shift.
    EXPECT_EQ(random.State(), before);
    // With a single positive weight the answer is index 2, whatever number is drawn.
    EXPECT_EQ(engine::WeightedChoice(random, 4, [](int i) { return i == 2 ? 9 : 0; }), 2);
}

}  // namespace
