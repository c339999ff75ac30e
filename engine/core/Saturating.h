#pragma once
// Integer sums that stop at the ends of the 32-bit range instead of overflowing (signed overflow is
// undefined behaviour in C++, and a wrapped coin balance would turn a rich player poor).

#include <cstdint>
#include <limits>

namespace engine {

/// a + b, clamped to [INT_MIN, INT_MAX].
constexpr int SaturatingAdd(int a, int b) {
    std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}

}  // namespace engine
