#pragma once
// The world's roots (or its active roots) in root order, where a member comes and goes in constant
// time however many there are: thousands of bullets spawned and recycled every second must not move
// the rest of the list about.
//
// One that leaves leaves a hole where it stood; one that comes back to a hole it left (a recycled
// instance spawned again) fills it; a newcomer later than everyone goes on the end. Only one that
// must go between others after its hole was closed waits aside, to be merged in at the next read.
// Holes are closed when they outnumber the members, and whenever the list is read as a vector.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class RootList {
public:
    /// The members' place in this list and whether they are in it, kept in these fields of theirs.
    RootList(std::int32_t GameObject::*slot, bool GameObject::*listed) : slot_(slot), listed_(listed) {
        pending_.reserve(kPendingRoom);
    }

    /// Puts `o` in its place by rootOrder_ (no change if it is in already).
    void Add(GameObject& o);
    /// Takes `o` out (no change if it is not in).
    void Remove(GameObject& o);
    /// Makes room for `more` members beyond what there is room for now.
    void Reserve(std::size_t more);
    /// Gives back the room beyond what the members take.
    void ShrinkToFit();

    /// The members in root order, as a vector without holes.
    const std::vector<GameObject*>& Members();
    /// Calls `visit` for every member in root order (holes are skipped, not closed, unless many).
    template <class Visit>
    void ForEach(Visit visit) {
        if (!pending_.empty() || holes_ * 2 > list_.size()) Tidy();
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (Member(list_[i], i)) visit(*list_[i]);
    }

private:
    // Slots of members waiting aside: -2 - their index in pending_; -1: nowhere.
    static constexpr std::int32_t kNowhere = -1;
    // Room aside before a merge is due at the latest.
    static constexpr std::size_t kPendingRoom = 256;
    static std::int32_t PendingSlot(std::size_t index) { return -2 - static_cast<std::int32_t>(index); }
    // An entry is a member only while its object says so: a hole keeps the pointer of whoever left
    // (whose memory may since hold another object, listed elsewhere or not at all).
    bool Member(const GameObject* o, std::size_t i) const {
        return o->*listed_ && o->*slot_ == static_cast<std::int32_t>(i);
    }
    void Tidy();

    std::int32_t GameObject::*slot_;
    bool GameObject::*listed_;
    std::vector<GameObject*> list_;     // members by rootOrder_, with holes
    std::vector<GameObject*> pending_;  // come back after their hole was closed
    std::vector<GameObject*> merged_;   // room for Tidy
    std::size_t holes_ = 0;
    std::uint64_t lastOrder_ = 0;  // rootOrder_ of the last entry placed in list_
};

}  // namespace engine
