#pragma once
// The contact benchmarks' baseline: the plainest fast search for the begin contacts of equal circles.
// One cell per circle (cell edge = diameter), rebuilt by counting sort each step, structure of arrays
// throughout, a half 3x3 neighbourhood per circle; the pair keys (circle indices, smaller first) are
// radix sorted and diffed against the previous step's. It handles nothing the engine must (boxes,
// sizes, layers, far-off objects, colliders that come and go), which is what the ratio prices.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "bench/MovingCircles.h"

namespace bench {

class FlatGrid {
public:
    /// Finds this step's overlapping pairs and the ones among them that were not there last step.
    void Step(const MovingCircles& c) {
        const int n = static_cast<int>(c.Count());
        float minX = c.x[0], minY = c.y[0], maxX = c.x[0], maxY = c.y[0];
        for (int i = 1; i < n; ++i) {
            minX = std::min(minX, c.x[i]), maxX = std::max(maxX, c.x[i]);
            minY = std::min(minY, c.y[i]), maxY = std::max(maxY, c.y[i]);
        }
        const float inv = 1.0f / (2 * kCircleRadius);
        const int w = static_cast<int>((maxX - minX) * inv) + 1,
                  h = static_cast<int>((maxY - minY) * inv) + 1;
        start_.assign(static_cast<std::size_t>(w) * h + 2, 0);
        cellOf_.resize(n);
        for (int i = 0; i < n; ++i) {
            const int cx = static_cast<int>((c.x[i] - minX) * inv),
                      cy = static_cast<int>((c.y[i] - minY) * inv);
            cellOf_[i] = cy * w + cx;
            ++start_[cellOf_[i] + 1];
        }
        for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
        sx_.resize(n), sy_.resize(n), id_.resize(n);
        fill_.assign(start_.begin(), start_.end() - 1);
        for (int i = 0; i < n; ++i) {
            const int at = fill_[cellOf_[i]]++;
            sx_[at] = c.x[i], sy_[at] = c.y[i], id_[at] = static_cast<std::uint32_t>(i);
        }
        std::swap(previous_, pairs_);
        pairs_.clear();
        for (int cy = 0; cy < h; ++cy) {
            for (int cx = 0; cx < w; ++cx) {
                const int here = cy * w + cx;
                for (int p = start_[here]; p < start_[here + 1]; ++p) {
                    Against(p, p + 1, start_[here + 1]);
                    // Half of the neighbourhood, so each pair of cells is visited once.
                    if (cx + 1 < w) Against(p, start_[here + 1], start_[here + 2]);
                    if (cy + 1 < h) {
                        const int up = here + w;
                        Against(p, start_[up - (cx > 0 ? 1 : 0)], start_[up + (cx + 1 < w ? 2 : 1)]);
                    }
                }
            }
        }
        RadixSort();
        begins_.clear();
        std::set_difference(pairs_.begin(), pairs_.end(), previous_.begin(), previous_.end(),
                            std::back_inserter(begins_));
    }

    /// This step's pairs, sorted: (smaller index << 32) | larger index.
    const std::vector<std::uint64_t>& Pairs() const { return pairs_; }
    /// The pairs that began this step, sorted.
    const std::vector<std::uint64_t>& Begins() const { return begins_; }

private:
    void Against(int p, int from, int to) {
        const float x = sx_[p], y = sy_[p], reach = 2 * kCircleRadius;
        for (int q = from; q < to; ++q) {
            const float dx = sx_[q] - x, dy = sy_[q] - y;
            if (dx * dx + dy * dy < reach * reach) {
                const std::uint32_t a = std::min(id_[p], id_[q]), b = std::max(id_[p], id_[q]);
                pairs_.push_back(std::uint64_t{a} << 32 | b);
            }
        }
    }

    // Least significant byte first, over the bytes that differ between keys.
    void RadixSort() {
        std::uint64_t all = ~std::uint64_t{0}, any = 0;
        for (const std::uint64_t k : pairs_) all &= k, any |= k;
        scratch_.resize(pairs_.size());
        std::uint64_t* src = pairs_.data();
        std::uint64_t* dst = scratch_.data();
        for (int shift = 0; shift < 64; shift += 8) {
            if (((all ^ any) >> shift & 0xFFu) == 0) continue;
            std::uint32_t count[256] = {};
            for (std::size_t i = 0; i < pairs_.size(); ++i) ++count[src[i] >> shift & 0xFFu];
            std::uint32_t sum = 0;
            for (std::uint32_t& k : count) {
                const std::uint32_t here = k;
                k = sum, sum += here;
            }
            for (std::size_t i = 0; i < pairs_.size(); ++i) dst[count[src[i] >> shift & 0xFFu]++] = src[i];
            std::swap(src, dst);
        }
        if (src != pairs_.data()) std::memcpy(pairs_.data(), src, pairs_.size() * sizeof(std::uint64_t));
    }

    std::vector<int> start_, fill_, cellOf_;
    std::vector<float> sx_, sy_;
    std::vector<std::uint32_t> id_;
    std::vector<std::uint64_t> pairs_, previous_, begins_, scratch_;
};

}  // namespace bench
