#pragma once
// Seeded random numbers that give the same sequence on every compiler and platform,
// so a run replays exactly from its seed.

#include <cstdint>

namespace engine {

/// PCG32 (XSH-RR output, 64-bit LCG state, fixed stream): integer arithmetic only.
class Random {
public:
    /// Starts the sequence for `seed`.
    explicit Random(std::uint64_t seed = 1);

    /// Restarts the sequence for `seed`; the same seed always gives the same draws.
    void Seed(std::uint64_t seed);

    /// The next raw 32-bit draw; every other draw is built from these.
    std::uint32_t NextU32();

    /// Integer in [minInclusive, maxExclusive); returns minInclusive when max <= min. Unbiased (rejection).
    int Range(int minInclusive, int maxExclusive);

    /// Float in [min, max], both ends included (Range(a, b) can return exactly b); ends given the
    /// other way round draw from [max, min].
    float Range(float minInclusive, float maxInclusive);

    /// Float in [0, 1], both ends included.
    float Value();

    /// The generator state, for hashing a run's state.
    std::uint64_t State() const;

    /// Maps a raw draw to [0, 1] from its top 24 bits: 0 gives exactly 0, all ones exactly 1.
    static float UnitFromBits(std::uint32_t draw);

    /// Linear map of `unit` in [0, 1] onto the span between `a` and `b`: 0 gives exactly a,
    /// 1 exactly b, never outside the two ends.
    static float Lerp(float a, float b, float unit);

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
