#include "engine/time/RoutineScheduler.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// The sequence that actually waits: the innermost child of the chain.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineHandle RoutineScheduler::Start(GameObject& owner, Routine routine, const Clock& clock) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.ActiveInHierarchy()) {  // an inactive object runs no sequences
        h.destroy();
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(entries_.size());
        entries_.emplace_back();
        free_.reserve(entries_.capacity());  // every entry can come free at once: Release never allocates
    }
    const std::uint64_t serial = ++serial_;
    entries_[index] = Entry{h, serial, &owner, WaitKind::None, 0, clock.FrameCount(), false, false, pass_};
    ++owner.routineCount_;
    ++live_;
    Resume(index, clock);
    return RoutineHandle(this, index, serial);
}

void RoutineScheduler::Resume(std::uint32_t index, const Clock& clock) {
    Routine::Handle root = entries_[index].handle;
    Routine::Handle leaf = Leaf(root);
    leaf.promise().wait = WaitKind::None;
    entries_[index].running = true;
    leaf.resume();
    Entry& e = entries_[index];  // the vector may have grown during the resume
    e.running = false;
    if (e.cancelled || root.done()) {
        Release(index);
        return;
    }
    File(index, clock);
}

void RoutineScheduler::File(std::uint32_t index, const Clock& clock) {
    Entry& e = entries_[index];
    const auto& p = Leaf(e.handle).promise();
    e.kind = p.wait;
    e.suspendedFrame = clock.FrameCount();
    e.filedPass = pass_;
    const WaitKind timer = p.wait == WaitKind::Until ? p.limit : p.wait;
    if (timer == WaitKind::ScaledSeconds) e.wakeAt = clock.GameTime() + double(p.seconds);
    if (timer == WaitKind::RealSeconds) e.wakeAt = clock.RealTime() + double(p.seconds);
}

void RoutineScheduler::Release(std::uint32_t index) {
    Entry& e = entries_[index];
    e.handle.destroy();  // the outermost frame owns its children's
    if (e.owner) --e.owner->routineCount_;
    e = Entry{};
    free_.push_back(index);
    --live_;
}

bool RoutineScheduler::Live(std::uint32_t index, std::uint64_t serial) const {
    if (index >= entries_.size()) return false;
    const Entry& e = entries_[index];
    return e.handle && e.serial == serial && !e.cancelled;
}

void RoutineScheduler::Stop(std::uint32_t index, std::uint64_t serial) {
    if (!Live(index, serial)) return;
    Entry& e = entries_[index];
    if (e.running)
        e.cancelled = true;  // executing: freed when it suspends
    else
        Release(index);
}

bool RoutineHandle::Running() const {
    return scheduler_ && scheduler_->Live(index_, serial_);
}
void RoutineHandle::Stop() {
    if (scheduler_) scheduler_->Stop(index_, serial_);
}

void RoutineScheduler::CancelOwnedBy(GameObject& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.owner != &owner || !e.handle || e.cancelled) continue;
        if (e.running) {
            // Its frame is executing, here or further up the stack (a sequence that started the one
            // now running): free it when it suspends.
            e.cancelled = true;
        } else {
            Release(i);
        }
    }
}

bool RoutineScheduler::UntilDue(std::uint32_t index, const Clock& clock) {
    auto& p = Leaf(entries_[index].handle).promise();
    // Counted as executing while its predicate runs, so nothing can free the frame under it.
    entries_[index].running = true;
    const bool held = p.check && p.check(p.predicate);
    Entry& e = entries_[index];
    e.running = false;
    if (e.cancelled) {
        Release(index);
        return false;
    }
    if (held) return true;
    switch (p.limit) {
        case WaitKind::None:
            return false;
        case WaitKind::ScaledSeconds:
            p.timedOut = e.wakeAt <= clock.GameTime() + 1e-9;
            break;
        case WaitKind::RealSeconds:
            p.timedOut = e.wakeAt <= clock.RealTime() + 1e-9;
            break;
        default:
            p.timedOut = true;
    }
    return p.timedOut;
}

template <class Due>
void RoutineScheduler::RunWhere(const Clock& clock, Due due) {
    // Sequences started or re-filed during this pass are left for a later one.
    const std::uint64_t pass = ++pass_;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.handle || e.cancelled || e.filedPass == pass || !due(i)) continue;
        Resume(i, clock);
    }
}

void RoutineScheduler::RunDue(const Clock& clock) {
    const std::int64_t frame = clock.FrameCount();
    // A wait never ends in the frame it began; times get a hair of slack against rounding.
    RunWhere(clock, [&](std::uint32_t i) {
        const Entry& e = entries_[i];
        if (e.suspendedFrame >= frame) return false;
        switch (e.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::ScaledSeconds:
                return e.wakeAt <= clock.GameTime() + 1e-9;
            case WaitKind::RealSeconds:
                return e.wakeAt <= clock.RealTime() + 1e-9;
            case WaitKind::Until:
                return UntilDue(i, clock);
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame(const Clock& clock) {
    RunWhere(clock, [&](std::uint32_t i) { return entries_[i].kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::RunPhysicsStep(const Clock& clock) {
    RunWhere(clock, [&](std::uint32_t i) { return entries_[i].kind == WaitKind::PhysicsStep; });
}

void RoutineScheduler::Reserve(std::size_t sequences, std::size_t frameBytes) {
    entries_.reserve(entries_.size() - free_.size() + sequences);
    free_.reserve(entries_.capacity());
    RoutineFrames::Reserve(frameBytes);
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].handle) Release(i);
    entries_.clear();
    free_.clear();
}

}  // namespace engine
