#pragma once
// Runs timed sequences: files each one under what it waits for and resumes it when that comes.

#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Clock;
class GameObject;

/// The world's timed sequences. Resumes happen in start order within each phase.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { Clear(); }

    /// Takes `routine` over for `owner` and runs it up to its first wait. The handle reads "not
    /// running" at once when the owner is inactive or the sequence ended before waiting.
    RoutineHandle Start(GameObject& owner, Routine routine, const Clock& clock);
    /// Destroys every sequence of `owner` (deactivation, destruction).
    void CancelOwnedBy(GameObject& owner);
    /// Resumes sequences whose next frame, scaled or real wait has come, or whose WaitUntil holds or
    /// timed out (the frame's sequence phase).
    void RunDue(const Clock& clock);
    /// Resumes sequences waiting for the end of the frame.
    void RunEndOfFrame(const Clock& clock);
    /// Resumes sequences waiting for the physics step that just ran.
    void RunPhysicsStep(const Clock& clock);
    /// Room for `sequences` more running at once, with frames of `frameBytes` in all, so that
    /// starting them allocates nothing (a scene's warm-up).
    void Reserve(std::size_t sequences, std::size_t frameBytes);
    /// Live sequences.
    std::size_t Count() const { return live_; }
    void Clear();

private:
    friend class RoutineHandle;
    struct Entry {
        Routine::Handle handle;  // the outermost sequence; children hang off its promise
        std::uint64_t serial = 0;
        GameObject* owner = nullptr;
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;
        std::int64_t suspendedFrame = 0;
        bool cancelled = false;
        bool running = false;  // resumed and not yet suspended again
        std::uint64_t filedPass = 0;
    };
    void Resume(std::uint32_t index, const Clock& clock);
    void File(std::uint32_t index, const Clock& clock);
    void Release(std::uint32_t index);
    bool Live(std::uint32_t index, std::uint64_t serial) const;
    void Stop(std::uint32_t index, std::uint64_t serial);
    bool UntilDue(std::uint32_t index, const Clock& clock);
    template <class Due>
    void RunWhere(const Clock& clock, Due due);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint64_t pass_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
