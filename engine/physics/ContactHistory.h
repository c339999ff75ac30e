#pragma once
// Which pairs of proxies overlapped in the last physics step, so that the contacts that begin in this
// one can be picked out, in pair-key order, at a cost that grows with the number of pairs.
//
// The proxies of a step are put in key order first (often they already are: colliders are handed over
// in activation order until removals start swapping them about). A pair is then written as the ranks
// of its two proxies in that order, which take only as many bits as the proxy count needs: a radix
// sort of those small numbers takes two or three passes where sorting the 64-bit pair keys, or whole
// pairs, took four or more. Sorted ranks are sorted keys, so one walk beside the last step's sorted
// keys finds the pairs that are new, already in the order they are dispatched in. Proxies are matched
// between steps by key, never by index, so the order in which colliders are handed over may change
// freely. After the first few steps every buffer is big enough, and a step allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactGrid.h"

namespace engine {

/// The last step's pairs, and the contacts that begin in this one.
class ContactHistory {
public:
    /// `overlaps` are this step's overlapping pairs of the grid's proxies, in any order, each once.
    /// Replaces `begins` with those that did not overlap in the previous call, sorted by pair key,
    /// and remembers this step's pairs for the next call.
    void Step(const ContactGrid& grid, const std::vector<Overlap>& overlaps, std::vector<Overlap>& begins);
    /// Forgets every pair: the next step's overlaps all begin.
    void Clear();
    /// Makes room for steps of up to `proxies` proxies and `pairs` overlapping pairs (and begins in
    /// `begins` up to that many): such a step allocates nothing.
    void Reserve(std::size_t proxies, std::size_t pairs);
    /// Pairs remembered from the last step.
    std::size_t PairCount() const { return previous_.size(); }
    /// Bytes reserved across the buffers (steady once warm: a step allocates nothing).
    std::size_t ReservedBytes() const;

private:
    void OrderByKey(const ContactGrid& grid);
    /// Writes each overlap as (smaller rank << rankBits_) | larger rank, sorted, into values.
    template <class Value>
    void SortRanks(const std::vector<Overlap>& overlaps, Value* values, Value* scratch) const;
    /// Walks the sorted ranks beside the last step's keys; keeps this step's keys for the next.
    template <class Value>
    void FindBegins(const Value* ranks, std::size_t count, std::vector<Overlap>& begins);

    std::vector<std::uint64_t> previous_, current_;  // pair keys of a step, ascending
    std::vector<std::uint32_t> order_;               // proxy indices in ascending key order
    std::vector<std::uint32_t> rank_;                // a proxy's place in that order
    std::vector<std::uint32_t> sortedKeys_;          // the keys in that order
    bool inOrder_ = true;                            // the proxies came in key order: rank = index
    int rankBits_ = 0;                               // bits of a rank
    // Sorting room: pairs as ranks, then as much again to sort through; 32 bits wide when two ranks
    // fit. The wide one also orders proxies by key.
    std::vector<std::uint32_t> narrow_;
    std::vector<std::uint64_t> wide_;
};

}  // namespace engine
