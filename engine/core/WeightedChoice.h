#pragma once
// One index drawn from a list of whole-number weights: index i comes up weight[i] / total of the
// time, exactly (one integer draw with an exclusive upper end, no float rounding). Weights of 0 or
// less never come up.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"

namespace engine {

/// The index chosen from `count` items whose weights `weightOf(i)` gives; -1 when no weight is
/// positive (nothing can be chosen; no number is drawn then). A total beyond the int range is cut to
/// it, so the sum never overflows (the weights past the cut then lose their share).
template <class WeightOf>
int WeightedChoice(Random& random, int count, WeightOf weightOf) {
    std::int64_t total = 0;
    constexpr std::int64_t kCap = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
        const std::int64_t w = weightOf(i);
        if (w > 0) total = std::min(kCap, total + w);
    }
    if (total <= 0) return -1;
    std::int64_t draw = random.Range(0, int(total));
    for (int i = 0; i < count; ++i) {
        const std::int64_t w = weightOf(i);
        if (w <= 0) continue;
        if (draw < w) return i;
        draw -= w;
    }
    return -1;  // not reached: the draw lies below the total
}

}  // namespace engine
