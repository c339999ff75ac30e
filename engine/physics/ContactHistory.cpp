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
// Up to this many proxies are put in key order by comparison instead.
constexpr std::uint32_t kSmallSort = 256;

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
    ListPartners(overlaps);
    MatchLastStep();
    FindBegins(begins);
    std::swap(lastKeys_, sortedKeys_);
    std::swap(lastStart_, start_);
    std::swap(lastPartners_, partners_);
    lastPairs_ = pairs_;
}

void ContactHistory::Reserve(std::size_t proxies, std::size_t pairs) {
    for (auto* v : {&order_, &rank_, &sortedKeys_, &lastRank_, &rankNow_, &mark_, &lastKeys_})
        v->reserve(proxies);
    start_.reserve(proxies + 1);
    lastStart_.reserve(proxies + 1);
    mark_.reserve(proxies + 1);
    partners_.reserve(pairs + kPad);
    lastPartners_.reserve(pairs + kPad);
    fresh_.reserve(pairs + kPad);
    byKey_.reserve(2 * proxies);
}

void ContactHistory::Clear() {
    lastKeys_.clear();
    lastStart_.clear();
    lastPartners_.clear();
    lastPairs_ = 0;
}

void ContactHistory::OrderByKey(const ContactGrid& grid) {
    const auto n = static_cast<std::uint32_t>(grid.Count());
    order_.resize(n);
    rank_.resize(n);
    sortedKeys_.resize(n);
    inOrder_ = true;
    for (std::uint32_t i = 1; i < n && inOrder_; ++i) inOrder_ = grid.Key(i - 1) < grid.Key(i);
    if (inOrder_) {
        for (std::uint32_t i = 0; i < n; ++i) order_[i] = rank_[i] = i, sortedKeys_[i] = grid.Key(i);
        return;
    }
    // (index << 32 | key) sorted on the key's bits: keys are unique within a step, so the index above
    // them only rides along. A few hundred sort faster by comparison than through the radix
    // passes' counters, whose clearing and summing alone would cost more than the proxies.
    if (n <= kSmallSort) {
        byKey_.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) byKey_[i] = std::uint64_t{i} << 32 | grid.Key(i);
        std::sort(byKey_.begin(), byKey_.end(), [](std::uint64_t a, std::uint64_t b) {
            return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
        });
        for (std::uint32_t r = 0; r < n; ++r) {
            const auto index = static_cast<std::uint32_t>(byKey_[r] >> 32);
            order_[r] = index;
            rank_[index] = r;
            sortedKeys_[r] = static_cast<std::uint32_t>(byKey_[r]);
        }
        return;
    }
    // Bits that every key shares need no pass.
    std::uint32_t all = ~0u, any = 0;
    for (std::uint32_t i = 0; i < n; ++i) all &= grid.Key(i), any |= grid.Key(i);
    const int keyBits = std::bit_width(all ^ any);
    const std::uint32_t varying = keyBits == 32 ? ~0u : (1u << keyBits) - 1;
    const int passes = (keyBits + kDigitBits - 1) / kDigitBits;
    std::uint32_t count[kMaxPasses][kDigits];
    std::memset(count, 0, sizeof(count[0]) * static_cast<std::size_t>(passes));
    byKey_.resize(2 * std::size_t{n});
    std::uint64_t* byKey = byKey_.data();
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

void ContactHistory::ListPartners(const std::vector<Overlap>& overlaps) {
    const std::size_t n = order_.size(), m = overlaps.size();
    pairs_ = 0;
    if (n == 0) return;  // nothing to list (and an empty world allocates nothing)
    // Counting sort by the smaller rank: counts become list ends, then each list fills backwards so
    // that start_ ends up holding the list starts.
    start_.assign(n + 1, 0);
    // Two readable ranks past the last list: FindBegins reads a list's first two without asking
    // whether they are there.
    partners_.resize(m + kPad);
    std::fill(partners_.end() - kPad, partners_.end(), 0u);
    pairs_ = m;
    std::uint32_t* start = start_.data();
    const std::uint32_t* rank = rank_.data();
    const Overlap* pairs = overlaps.data();
    const bool inOrder = inOrder_;
    auto ranks = [&](std::size_t k, std::uint32_t& low, std::uint32_t& high) {
        std::uint32_t ra = pairs[k].a, rb = pairs[k].b;
        if (!inOrder) ra = rank[ra], rb = rank[rb];
        low = std::min(ra, rb), high = std::max(ra, rb);
    };
    for (std::size_t k = 0; k < m; ++k) {
        std::uint32_t low, high;
        ranks(k, low, high);
        ++start[low];
    }
    std::uint32_t sum = 0;
    for (std::size_t r = 0; r < n; ++r) start[r] = sum += start[r];
    start[n] = sum;
    std::uint32_t* partners = partners_.data();
    for (std::size_t k = m; k-- > 0;) {
        std::uint32_t low, high;
        ranks(k, low, high);
        partners[--start[low]] = high;
    }
}

void ContactHistory::MatchLastStep() {
    const std::size_t n = sortedKeys_.size(), last = lastKeys_.size();
    lastRank_.resize(n);
    // A proxy gone since the last step is marked on the spare slot past this step's.
    rankNow_.assign(last, static_cast<std::uint32_t>(n));
    const std::uint32_t* keys = sortedKeys_.data();
    const std::uint32_t* lastKeys = lastKeys_.data();
    std::size_t q = 0;
    for (std::size_t r = 0; r < n; ++r) {
        while (q < last && lastKeys[q] < keys[r]) ++q;
        const bool same = q < last && lastKeys[q] == keys[r];
        lastRank_[r] = same ? static_cast<std::uint32_t>(q) : kNone;
        if (same) rankNow_[q] = static_cast<std::uint32_t>(r);
    }
}

void ContactHistory::FindBegins(std::vector<Overlap>& begins) {
    const std::size_t n = sortedKeys_.size();
    if (n == 0) {  // nothing can begin (and an empty world allocates nothing)
        begins.clear();
        return;
    }
    // mark[h] == r + 1: proxy h (a rank now) was a partner of proxy r in the last step; mark[n] is
    // where the partners gone since are marked.
    mark_.assign(n + 1, 0);
    // Every pair may begin: room for all of them, written without asking, kept only if new.
    fresh_.resize(pairs_ + kPad);
    std::uint32_t* mark = mark_.data();
    const std::uint32_t* keys = sortedKeys_.data();
    const std::uint32_t* order = order_.data();
    const std::uint32_t* start = start_.data();
    const std::uint32_t* partners = partners_.data();
    const std::uint32_t* lastStart = lastStart_.data();
    const std::uint32_t* lastPartners = lastPartners_.data();
    const std::uint32_t* rankNow = rankNow_.data();
    const std::uint32_t* lastRank = lastRank_.data();
    Overlap* fresh = fresh_.data();
    const auto spare = static_cast<std::uint32_t>(n);
    std::size_t found = 0;
    // Most proxies touch one or two others: the first two partners of each list, of the last step
    // and of this one, are handled without a branch (an unpredictable one per list otherwise), the
    // rest in a loop. The lists' padding makes reading past a short one safe.
    for (std::size_t r = 0; r < n; ++r) {
        const std::uint32_t from = start[r], to = start[r + 1];
        if (from == to) continue;
        const auto stamp = static_cast<std::uint32_t>(r + 1);
        if (const std::uint32_t lastR = lastRank[r]; lastR != kNone) {
            const std::uint32_t k = lastStart[lastR], end = lastStart[lastR + 1];
            const std::uint32_t first = rankNow[lastPartners[k]], second = rankNow[lastPartners[k + 1]];
            mark[k < end ? first : spare] = stamp;
            mark[k + 1 < end ? second : spare] = stamp;
            for (std::uint32_t j = k + 2; j < end; ++j) mark[rankNow[lastPartners[j]]] = stamp;
        }
        const std::size_t begun = found;
        const std::uint64_t high = std::uint64_t{keys[r]} << 32;
        const std::uint32_t self = order[r];
        const auto emit = [&](std::uint32_t other, bool keep) {
            const std::uint32_t index = order[other];
            fresh[found] = {high | keys[other], std::min(self, index), std::max(self, index)};
            found += keep;
        };
        const std::uint32_t first = partners[from], second = partners[from + 1];
        emit(first, mark[first] != stamp);
        emit(second, from + 1 < to && mark[second] != stamp);
        for (std::uint32_t k = from + 2; k < to; ++k) {
            const std::uint32_t other = partners[k];
            emit(other, mark[other] != stamp);
        }
        // This proxy's new contacts in partner-key order: usually only a few.
        Overlap* const newFrom = fresh + begun;
        Overlap* const newTo = fresh + found;
        if (newTo - newFrom > 16) {
            std::sort(newFrom, newTo, [](const Overlap& a, const Overlap& b) { return a.key < b.key; });
            continue;
        }
        for (Overlap* p = newFrom + 1; p < newTo; ++p) {
            const Overlap v = *p;
            Overlap* q = p;
            for (; q > newFrom && q[-1].key > v.key; --q) *q = q[-1];
            *q = v;
        }
    }
    begins.assign(fresh_.begin(), fresh_.begin() + static_cast<std::ptrdiff_t>(found));
}

std::size_t ContactHistory::ReservedBytes() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(order_) + bytes(rank_) + bytes(sortedKeys_) + bytes(byKey_) + bytes(start_) +
           bytes(partners_) + bytes(lastRank_) + bytes(rankNow_) + bytes(mark_) + bytes(fresh_) +
           bytes(lastKeys_) + bytes(lastStart_) + bytes(lastPartners_);
}

}  // namespace engine
