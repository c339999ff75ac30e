#include "engine/physics/ContactHistory.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// Radix digits of 11 bits: 2,048 counters stay in the first-level cache, and the ranks of up to 2,048
// proxies sort in two passes, of up to 65,536 in three.
constexpr int kDigitBits = 11;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
constexpr int kMaxPasses = 6;  // 64 bits

/// Least-significant-digit radix sort of `values[0, n)` on their low `bits` bits, in place (through
/// `scratch`, as large). `count` holds each pass's digit histogram, already counted.
template <class Value>
void RadixSort(Value* values, Value* scratch, std::size_t n, int bits, std::uint32_t (*count)[kDigits]) {
    if (n == 0) return;
    Value* src = values;
    Value* dst = scratch;
    for (int pass = 0; pass * kDigitBits < bits; ++pass) {
        const int shift = pass * kDigitBits;
        std::uint32_t* c = count[pass];
        if (c[src[0] >> shift & (kDigits - 1)] == n) continue;  // every value has this digit
        std::uint32_t sum = 0;
        for (std::size_t d = 0; d < kDigits; ++d) {
            const std::uint32_t here = c[d];
            c[d] = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i) dst[c[src[i] >> shift & (kDigits - 1)]++] = src[i];
        std::swap(src, dst);
    }
    if (src != values) std::memcpy(values, src, n * sizeof(Value));
}

}  // namespace

void ContactHistory::Step(const ContactGrid& grid, const std::vector<Overlap>& overlaps,
                          std::vector<Overlap>& begins) {
    OrderByKey(grid);
    const std::size_t m = overlaps.size();
    // Two ranks fit 32 bits for up to 65,536 proxies: half the memory to sort.
    if (2 * rankBits_ <= 32) {
        narrow_.resize(2 * m);
        SortRanks(overlaps, narrow_.data(), narrow_.data() + m);
        FindBegins(narrow_.data(), m, begins);
    } else {
        wide_.resize(2 * m);
        SortRanks(overlaps, wide_.data(), wide_.data() + m);
        FindBegins(wide_.data(), m, begins);
    }
    std::swap(previous_, current_);
}

void ContactHistory::Reserve(std::size_t proxies, std::size_t pairs) {
    previous_.reserve(pairs);
    current_.reserve(pairs);
    order_.reserve(proxies);
    rank_.reserve(proxies);
    sortedKeys_.reserve(proxies);
    // Ranks of up to 65,536 proxies sort 32 bits wide; the wide room also orders the proxies by key.
    const bool narrow = proxies <= (std::size_t{1} << 16);
    narrow_.reserve(narrow ? 2 * pairs : 0);
    wide_.reserve(2 * std::max(proxies, narrow ? 0 : pairs));
}

void ContactHistory::Clear() {
    previous_.clear();
}

void ContactHistory::OrderByKey(const ContactGrid& grid) {
    const auto n = static_cast<std::uint32_t>(grid.Count());
    order_.resize(n);
    rank_.resize(n);
    sortedKeys_.resize(n);
    rankBits_ = n > 1 ? std::bit_width(n - 1) : 1;
    inOrder_ = true;
    for (std::uint32_t i = 1; i < n && inOrder_; ++i) inOrder_ = grid.Key(i - 1) < grid.Key(i);
    if (inOrder_) {
        for (std::uint32_t i = 0; i < n; ++i) order_[i] = rank_[i] = i, sortedKeys_[i] = grid.Key(i);
        return;
    }
    // (index << 32 | key) sorted on the key's bits: keys are unique within a step, so the index above
    // them only rides along. Bits that every key shares need no pass.
    std::uint32_t all = ~0u, any = 0;
    for (std::uint32_t i = 0; i < n; ++i) all &= grid.Key(i), any |= grid.Key(i);
    const int keyBits = std::bit_width(all ^ any);
    const std::uint32_t varying = keyBits == 32 ? ~0u : (1u << keyBits) - 1;
    const int passes = (keyBits + kDigitBits - 1) / kDigitBits;
    std::uint32_t count[kMaxPasses][kDigits];
    std::memset(count, 0, sizeof(count[0]) * static_cast<std::size_t>(passes));
    wide_.resize(2 * std::size_t{n});
    std::uint64_t* byKey = wide_.data();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t key = grid.Key(i) & varying;
        byKey[i] = std::uint64_t{i} << 32 | key;
        for (int pass = 0; pass < passes; ++pass) ++count[pass][key >> (pass * kDigitBits) & (kDigits - 1)];
    }
    RadixSort(byKey, byKey + n, n, keyBits, count);
    for (std::uint32_t r = 0; r < n; ++r) {
        const auto index = static_cast<std::uint32_t>(byKey[r] >> 32);
        order_[r] = index;
        rank_[index] = r;
        sortedKeys_[r] = grid.Key(index);
    }
}

template <class Value>
void ContactHistory::SortRanks(const std::vector<Overlap>& overlaps, Value* values, Value* scratch) const {
    const std::size_t m = overlaps.size();
    const int bits = 2 * rankBits_;
    const int passes = (bits + kDigitBits - 1) / kDigitBits;
    std::uint32_t count[kMaxPasses][kDigits];
    std::memset(count, 0, sizeof(count[0]) * static_cast<std::size_t>(passes));
    const std::uint32_t* rank = rank_.data();
    for (std::size_t i = 0; i < m; ++i) {
        std::uint32_t ra = overlaps[i].a, rb = overlaps[i].b;
        if (!inOrder_) ra = rank[ra], rb = rank[rb];
        const Value v = static_cast<Value>(Value{std::min(ra, rb)} << rankBits_ | std::max(ra, rb));
        values[i] = v;
        for (int pass = 0; pass < passes; ++pass) ++count[pass][v >> (pass * kDigitBits) & (kDigits - 1)];
    }
    RadixSort(values, scratch, m, bits, count);
}

template <class Value>
void ContactHistory::FindBegins(const Value* ranks, std::size_t m, std::vector<Overlap>& begins) {
    begins.clear();
    current_.resize(m);
    const Value low = static_cast<Value>((std::uint64_t{1} << rankBits_) - 1);
    const std::uint32_t* keys = sortedKeys_.data();
    const std::uint32_t* order = order_.data();
    const std::uint64_t* before = previous_.data();
    std::uint64_t* now = current_.data();
    const std::size_t beforeCount = previous_.size();
    std::size_t p = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const Value v = ranks[i];
        const auto ra = static_cast<std::uint32_t>(v >> rankBits_), rb = static_cast<std::uint32_t>(v & low);
        const std::uint64_t key = std::uint64_t{keys[ra]} << 32 | keys[rb];
        now[i] = key;
        while (p < beforeCount && before[p] < key) ++p;
        if (p < beforeCount && before[p] == key) continue;
        const std::uint32_t a = order[ra], b = order[rb];
        begins.push_back({key, std::min(a, b), std::max(a, b)});
    }
}

std::size_t ContactHistory::ReservedBytes() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(previous_) + bytes(current_) + bytes(order_) + bytes(rank_) + bytes(sortedKeys_) +
           bytes(narrow_) + bytes(wide_);
}

}  // namespace engine
