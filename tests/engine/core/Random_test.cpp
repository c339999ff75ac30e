#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

using engine::Random;

// Callers write Range(20, 30) and Range(-2.3f, 2.3f); each must pick its own overload.
static_assert(std::is_same_v<decltype(std::declval<Random&>().Range(20, 30)), int>);
static_assert(std::is_same_v<decltype(std::declval<Random&>().Range(-2.3f, 2.3f)), float>);

std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextU32());
    return out;
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Random a(42), b(42), c(43);
    const auto first = Draws(a, 1000);
    EXPECT_EQ(first, Draws(b, 1000));
    EXPECT_EQ(a.State(), b.State());
    EXPECT_NE(first, Draws(c, 1000));

    a.Seed(42);
    EXPECT_EQ(Draws(a, 1000), first);
}

// Replays must match on every build, so the generator's output is pinned: these are the first
// draws of PCG32 with our stream, worked out independently of this code.
TEST(Random, SequenceIsPinnedAcrossBuilds) {
    Random one;  // default seed 1
    EXPECT_EQ(Draws(one, 4), (std::vector<std::uint32_t>{0x54352d7f, 0x6ac20236, 0x0768dd4c, 0x75560a43}));
    EXPECT_EQ(one.State(), 0xf901a911272bce03ULL);
    Random fortyTwo(42);
    EXPECT_EQ(Draws(fortyTwo, 4),
              (std::vector<std::uint32_t>{0xc2f57bd6, 0x6b07c4a9, 0x72b7b29b, 0x44215383}));
    EXPECT_EQ(fortyTwo.State(), 0xdb7d5d08fbb86588ULL);
}

TEST(Random, IntRangeDrawsEveryValueButTheUpperEnd) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{20, 30}, Case{-3, 2}, Case{0, 1}, Case{0, 100}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Random random(7);
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(v - c.min)];
        }
        for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << "value " << c.min + int(k);
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesTheLowerEndWithoutDrawing) {
    Random random(3);
    const std::uint64_t before = random.State();
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.State(), before);
}

TEST(Random, WidestIntSpansStayInRange) {
    Random random(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.Range(INT_MIN, INT_MIN + 1), INT_MIN);
        EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

// A span of 3 * 2^30: plain "draw % span" would make the lowest third twice as likely as the
// others (half of all draws instead of a third), so this catches a missing rejection step.
TEST(Random, LargeSpanIsNotBiasedTowardsLowValues) {
    Random random(5);
    const int min = INT_MIN;
    const int max = 1 << 30;  // INT_MIN + 3 * 2^30
    const int lowThirdEnd = INT_MIN + (1 << 30);
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) low += random.Range(min, max) < lowThirdEnd ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST(Random, UnitMappingReachesBothEndsAndIsMonotonic) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_LT(Random::UnitFromBits(0xFFFFFE00u), 1.0f);
    EXPECT_GT(Random::UnitFromBits(0x100u), 0.0f);
    float previous = -1.0f;
    for (std::uint32_t top = 0; top <= 0xFFFFFFu; top += 0x1FFu) {
        const float u = Random::UnitFromBits(top << 8);
        ASSERT_GT(u, previous);
        previous = u;
    }
}

TEST(Random, FloatRangeEndsAreExactAndNothingFallsOutside) {
    struct Case {
        float a, b;
    };
    const float nearOne = Random::UnitFromBits(0xFFFFFE00u);
    const float nearZero = Random::UnitFromBits(0x100u);
    for (const Case c : {Case{-2.3f, 2.3f}, Case{0.1f, 0.7f}, Case{2.3f, -2.3f}, Case{-FLT_MAX, FLT_MAX},
                         Case{1e-30f, 1e30f}, Case{3.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        EXPECT_EQ(Random::Lerp(c.a, c.b, 0.0f), c.a);
        EXPECT_EQ(Random::Lerp(c.a, c.b, 1.0f), c.b);
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (float u : {nearZero, 0.5f, nearOne}) {
            const float v = Random::Lerp(c.a, c.b, u);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
}

// Value() and Range(float) must go through the mapping tested above, draw for draw.
TEST(Random, FloatDrawsUseTheUnitMappingOfTheNextDraw) {
    Random random(9), mirror(9);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(random.Value(), Random::UnitFromBits(mirror.NextU32()));
        ASSERT_EQ(random.Range(-2.3f, 2.3f),
                  Random::Lerp(-2.3f, 2.3f, Random::UnitFromBits(mirror.NextU32())));
    }
    EXPECT_EQ(random.State(), mirror.State());
}

// Pearson chi-square over ten buckets, nine degrees of freedom: 27.9 is the 99.9% point.
// The seed is fixed, so the result is the same on every run.
template <class Bucket>
double ChiSquare(Bucket bucketOf, int draws) {
    std::array<int, 10> counts{};
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(bucketOf())];
    const double expected = static_cast<double>(draws) / counts.size();
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

TEST(Random, DrawsAreEvenlySpread) {
    Random random(2024);
    EXPECT_LT(ChiSquare([&] { return random.Range(0, 10); }, 100000), 27.9);
    EXPECT_LT(ChiSquare([&] { return random.Range(20, 30) - 20; }, 100000), 27.9);
    EXPECT_LT(ChiSquare([&] { return std::min(9, static_cast<int>(random.Value() * 10.0f)); }, 100000), 27.9);
    EXPECT_LT(
        ChiSquare([&] { return std::min(9, static_cast<int>((random.Range(-2.3f, 2.3f) + 2.3f) / 0.46f)); },
                  100000),
        27.9);
}

}  // namespace
