#include "engine/time/RoutineScheduler.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace engine {

void RoutineScheduler::Start(GameObject& owner, Routine routine, const Clock& clock) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner.ActiveInHierarchy()) {  // an inactive object runs no sequences
        h.destroy();
        return;
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(entries_.size());
        entries_.emplace_back();
    }
    entries_[index] = Entry{h, &owner, WaitKind::None, 0, clock.FrameCount(), false, false, pass_};
    ++owner.routineCount_;
    ++live_;
    Resume(index, clock);
}

void RoutineScheduler::Resume(std::uint32_t index, const Clock& clock) {
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = WaitKind::None;
    entries_[index].running = true;
    h.resume();
    Entry& e = entries_[index];  // the vector may have grown during the resume
    e.running = false;
    if (e.cancelled || h.done()) {
        Release(index);
        return;
    }
    File(index, clock);
}

void RoutineScheduler::File(std::uint32_t index, const Clock& clock) {
    Entry& e = entries_[index];
    const auto& p = e.handle.promise();
    e.kind = p.wait;
    e.suspendedFrame = clock.FrameCount();
    e.filedPass = pass_;
    if (p.wait == WaitKind::ScaledSeconds) e.wakeAt = clock.GameTime() + double(p.seconds);
    if (p.wait == WaitKind::RealSeconds) e.wakeAt = clock.RealTime() + double(p.seconds);
}

void RoutineScheduler::Release(std::uint32_t index) {
    Entry& e = entries_[index];
    e.handle.destroy();
    if (e.owner) --e.owner->routineCount_;
    e = Entry{};
    free_.push_back(index);
    --live_;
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

template <class Due>
void RoutineScheduler::RunWhere(const Clock& clock, Due due) {
    // Sequences started or re-filed during this pass are left for a later one.
    const std::uint64_t pass = ++pass_;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.cancelled || e.filedPass == pass || !due(e)) continue;
        Resume(i, clock);
    }
}

void RoutineScheduler::RunDue(const Clock& clock) {
    const std::int64_t frame = clock.FrameCount();
    // A wait never ends in the frame it began; times get a hair of slack against rounding.
    RunWhere(clock, [&](const Entry& e) {
        if (e.suspendedFrame >= frame) return false;
        switch (e.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledSeconds: return e.wakeAt <= clock.GameTime() + 1e-9;
            case WaitKind::RealSeconds: return e.wakeAt <= clock.RealTime() + 1e-9;
            default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame(const Clock& clock) {
    RunWhere(clock, [](const Entry& e) { return e.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::RunPhysicsStep(const Clock& clock) {
    RunWhere(clock, [](const Entry& e) { return e.kind == WaitKind::PhysicsStep; });
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].handle) Release(i);
    entries_.clear();
    free_.clear();
}

}  // namespace engine
