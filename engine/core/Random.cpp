#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream (must be odd); runs differ by seed only.
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
constexpr std::uint32_t kMax24 = 0xFFFFFFu;
}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // Standard PCG seeding: step once from zero, mix in the seed, step again, so that
    // nearby seeds do not start from nearby states.
    state_ = 0;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // In 64 bits the span of INT_MIN..INT_MAX (2^32 - 1) fits without overflow.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Draws below `threshold` would make the low values more likely than the high ones.
    const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
    std::uint64_t draw = NextU32();
    while (draw < threshold) draw = NextU32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Lerp(minInclusive, maxInclusive, Value());
}

float Random::Value() {
    return UnitFromBits(NextU32());
}

std::uint64_t Random::State() const {
    return state_;
}

float Random::UnitFromBits(std::uint32_t draw) {
    // 24 bits are exact in a float, and the division by 2^24 - 1 is correctly rounded,
    // so the mapping is monotonic and hits both 0 and 1.
    return static_cast<float>(draw >> 8u) / static_cast<float>(kMax24);
}

float Random::Lerp(float a, float b, float unit) {
    if (unit >= 1.0f) return b;
    if (unit <= 0.0f) return a;
    // Double keeps b - a finite for the widest float spans; rounding can still land a hair
    // past an end, so the result is clamped.
    const double value = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * unit;
    const auto result = static_cast<float>(value);
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

}  // namespace engine
