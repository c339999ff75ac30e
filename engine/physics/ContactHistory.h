#pragma once
// Which pairs of proxies overlapped in the last physics step, so that the contacts that begin in this
// one can be picked out, in pair-key order, at a cost that grows with the number of pairs.
//
// The proxies of a step are put in key order first (often they already are: colliders are handed over
// in activation order until removals start swapping them about). Each proxy then gets the list of its
// partners with larger keys: one counting pass over the pairs and one placing pass. Walking the
// proxies in key order, each one marks its partners of the last step and reports the ones of this step
// left unmarked, sorted among themselves: the begins come out in the order they are dispatched in,
// without ever sorting all of the step's pairs together. Proxies are matched between steps by key,
// never by index, so the order in which colliders are handed over may change freely. After the first
// few steps (or a Reserve) every buffer is big enough, and a step allocates nothing.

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
    std::size_t PairCount() const { return lastPairs_; }
    /// Bytes reserved across the buffers (steady once warm: a step allocates nothing).
    std::size_t ReservedBytes() const;

private:
    void OrderByKey(const ContactGrid& grid);
    /// Puts each pair into the partner list of its smaller-key proxy (as the other's rank).
    void ListPartners(const std::vector<Overlap>& overlaps);
    /// Where each proxy of this step was in the last one's key order and the other way round (kNone:
    /// not there).
    void MatchLastStep();
    /// For each proxy in key order: marks its partners of the last step, and reports the ones of this
    /// step that are not marked.
    void FindBegins(std::vector<Overlap>& begins);

    static constexpr std::uint32_t kNone = ~0u;
    /// Readable entries past the last partner list (see FindBegins).
    static constexpr std::size_t kPad = 2;

    std::vector<std::uint32_t> order_;       // proxy indices in ascending key order
    std::vector<std::uint32_t> rank_;        // a proxy's place in that order
    std::vector<std::uint32_t> sortedKeys_;  // the keys in that order
    bool inOrder_ = true;                    // the proxies came in key order: rank = index
    std::vector<std::uint64_t> byKey_;       // room to sort (index, key) by key, twice the proxies
    // Partner lists by rank, unsorted: list r is partners_[start_[r], start_[r + 1]), the ranks of the
    // partners with larger keys.
    std::vector<std::uint32_t> start_, partners_;
    std::vector<std::uint32_t> lastRank_;    // per rank now: the same key's rank in the last step, or kNone
    std::vector<std::uint32_t> rankNow_;     // per rank in the last step: the rank now, or kNone
    std::vector<std::uint32_t> mark_;        // see FindBegins
    std::vector<Overlap> fresh_;             // this step's begins as FindBegins finds them
    std::size_t pairs_ = 0, lastPairs_ = 0;  // pairs in partners_ and lastPartners_ (past them: padding)
    // The last step: its keys in order, and its partner lists (ranks of then).
    std::vector<std::uint32_t> lastKeys_, lastStart_, lastPartners_;
};

}  // namespace engine
