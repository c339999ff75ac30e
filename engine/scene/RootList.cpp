#include "engine/scene/RootList.h"

#include <algorithm>

namespace engine {

void RootList::Add(GameObject& o) {
    if (o.*listed_) return;
    o.*listed_ = true;
    const std::int32_t slot = o.*slot_;
    if (slot >= 0 && static_cast<std::size_t>(slot) < list_.size() &&
        list_[static_cast<std::size_t>(slot)] == &o) {
        --holes_;  // the hole it left
        return;
    }
    if (slot <= PendingSlot(0)) {
        const auto index = static_cast<std::size_t>(PendingSlot(0) - slot);
        if (index < pending_.size() && pending_[index] == &o) return;  // still waiting aside
    }
    o.*slot_ = kNowhere;
    // Closing the holes rather than growing keeps to the room made for the members: once a crowd
    // has come and gone a few times, nothing here allocates.
    if (holes_ > 0 && list_.size() == list_.capacity()) Tidy();
    if (o.rootOrder_ <= lastOrder_ && pending_.size() == pending_.capacity()) Tidy();
    if (o.rootOrder_ > lastOrder_) {
        o.*slot_ = static_cast<std::int32_t>(list_.size());
        list_.push_back(&o);
        lastOrder_ = o.rootOrder_;
        return;
    }
    o.*slot_ = PendingSlot(pending_.size());
    pending_.push_back(&o);
}

void RootList::Remove(GameObject& o) {
    if (!(o.*listed_)) return;
    o.*listed_ = false;
    if (o.*slot_ >= 0) ++holes_;
}

void RootList::ShrinkToFit() {
    Tidy();
    list_.shrink_to_fit();
    merged_.clear();
    merged_.shrink_to_fit();
}

void RootList::Reserve(std::size_t more) {
    const std::size_t room = list_.capacity() + more;
    list_.reserve(room);
    merged_.reserve(room);
}

const std::vector<GameObject*>& RootList::Members() {
    if (!pending_.empty() || holes_ != 0) Tidy();
    return list_;
}

void RootList::Tidy() {
    // Those waiting aside, in root order (usually few), merged with the members in place.
    std::size_t waiting = 0;
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        GameObject* o = pending_[k];
        if (o->*listed_ && o->*slot_ == PendingSlot(k)) pending_[waiting++] = o;
    }
    pending_.resize(waiting);
    std::sort(pending_.begin(), pending_.end(),
              [](const GameObject* a, const GameObject* b) { return a->rootOrder_ < b->rootOrder_; });
    merged_.clear();  // grows to the most members there have been, as list_ does: they swap
    std::size_t next = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        GameObject* o = list_[i];
        if (!Member(o, i)) continue;
        while (next < pending_.size() && pending_[next]->rootOrder_ < o->rootOrder_)
            merged_.push_back(pending_[next++]);
        merged_.push_back(o);
    }
    while (next < pending_.size()) merged_.push_back(pending_[next++]);
    for (std::size_t i = 0; i < merged_.size(); ++i) merged_[i]->*slot_ = static_cast<std::int32_t>(i);
    std::swap(list_, merged_);
    pending_.clear();
    holes_ = 0;
    lastOrder_ = list_.empty() ? 0 : list_.back()->rootOrder_;
}

}  // namespace engine
