#pragma once
// Timed sequences: C++20 coroutines owned by a scene object.
//
//     Routine GameManagerBehavior::WaitVictory() {
//         co_await Seconds(1.0f);          // scaled seconds
//         panel_Victory->SetActive(true);
//     }
//
// A sequence is started with Component::StartRoutine, runs at once up to its first wait, and is
// destroyed (its frame freed) when its object is deactivated or destroyed, or when the handle that
// StartRoutine returned is told to Stop. Write sequences as member functions that take their
// arguments by value; never as capturing lambdas, whose captures die before the sequence does.
// Frames come from a recycling allocator, so steady-state play does not touch the heap.
//
// Sequences compose:
//
//     Routine Boss::Attack() {
//         co_await FlyIn(entry);                       // a child: runs now, the parent goes on when it ends
//         bool hit = co_await WaitUntil([this] { return shots > 3; }, Seconds(2.0f));
//         co_await WaitUntil([this] { return !Busy(); });
//     }
//
// A child sequence (co_await of a Routine) starts at once, up to its first wait, and the parent
// resumes right after the child's last step, in the same phase. The child belongs to the parent:
// it ends whenever the parent ends (its object switched off, the parent stopped), whatever object
// the child's own component sits on.
//
// WaitUntil(predicate) checks the predicate once per frame, in the sequence phase, from the frame
// after the wait began (like every wait, it never ends in the frame it began). With a time limit
// (Seconds or RealSeconds) it ends at whichever comes first and reports which: true when the
// predicate held, false when the time ran out (when both happen at one check, the predicate wins).
// The predicate is a plain callable kept inside the waiting sequence's frame for the length of the
// wait; whatever it refers to must outlive the wait. `this` of the sequence's own component does
// (the sequence dies with its object); other objects are better reached through Ref / ObjectRef
// handles, which read null once their object is gone. A predicate must not destroy or deactivate
// objects; it is a question, not a step.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended sequence waits for.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until, Child };

/// Frame storage for sequences (per thread): frames are carved from large blocks, and freed ones are
/// kept by size and handed out again, so a sequence started in play touches the heap only when more
/// frames of its size are alive at once than ever before and the reserved room has run out. The
/// blocks live as long as their thread: a sequence is started, resumed and destroyed on the thread of
/// its world.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
    /// Makes sure frames of `bytes` in all can be carved without the heap, on top of the freed frames
    /// waiting for reuse (a scene's warm-up, for the sequences its play will run at once).
    static void Reserve(std::size_t bytes);
    /// Room reserved and not yet carved into frames.
    static std::size_t SpareBytes();
};

class RoutineScheduler;

/// A timed sequence. Move-only; whoever holds it owns the coroutine frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalStep {
        bool await_ready() const noexcept { return false; }
        // A finished child hands control straight back to its parent.
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            Handle parent = h.promise().parent;
            if (!parent) return std::noop_coroutine();
            parent.promise().child = {};
            return parent;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        // WaitUntil: the predicate (in the awaiter) and an optional time limit.
        bool (*check)(const void*) = nullptr;
        const void* predicate = nullptr;
        WaitKind limit = WaitKind::None;
        bool timedOut = false;
        Handle parent{};  // the sequence awaiting this one
        Handle child{};   // the sequence this one awaits

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalStep final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFrames::Free(frame, size); }
    };

    /// Awaits a child sequence; it keeps the child's frame, so the child dies with the parent.
    struct ChildWait {
        Handle child;
        explicit ChildWait(Handle h) noexcept : child(h) {}
        ChildWait(const ChildWait&) = delete;
        ChildWait& operator=(const ChildWait&) = delete;
        ~ChildWait() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
            parent.promise().wait = WaitKind::Child;
            return child;
        }
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    /// `co_await Child(...)` inside another sequence.
    ChildWait operator co_await() && noexcept { return ChildWait{Release()}; }

private:
    Handle handle_;
};

/// A started sequence, as StartRoutine returns it. Copyable; a default handle names nothing. Valid
/// while its world lives.
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// Started and not yet finished, stopped or ended with its object.
    bool Running() const;
    /// Ends the sequence (its children with it): at once when it is waiting; when it next waits if it
    /// is executing now (it stops itself, or a step of it led here). Nothing when it has ended.
    void Stop();

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, std::uint32_t index, std::uint64_t serial)
        : scheduler_(scheduler), index_(index), serial_(serial) {}
    RoutineScheduler* scheduler_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;
};

namespace detail {
struct WaitFor {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    WaitKind limit;
    float seconds;
    Routine::promise_type* promise = nullptr;

    static bool Check(const void* self) { return bool(static_cast<const WaitUntil*>(self)->predicate()); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        promise = &h.promise();
        promise->wait = WaitKind::Until;
        promise->check = &Check;
        promise->predicate = this;
        promise->limit = limit;
        promise->seconds = seconds;
        promise->timedOut = false;
    }
    /// True when the predicate held, false when the time limit ran out first.
    bool await_resume() const noexcept {
        promise->check = nullptr;
        promise->predicate = nullptr;
        return !promise->timedOut;
    }
};
}  // namespace detail

/// Waits `s` seconds of scaled game time: longer in slow motion, forever while paused.
inline detail::WaitFor Seconds(float s) {
    return {WaitKind::ScaledSeconds, s};
}
/// Waits `s` seconds of real time, whatever the time scale.
inline detail::WaitFor RealSeconds(float s) {
    return {WaitKind::RealSeconds, s};
}
/// Resumes in the next frame's sequence phase.
inline detail::WaitFor NextFrame() {
    return {WaitKind::NextFrame, 0};
}
/// Resumes at the end of this frame, after drawing.
inline detail::WaitFor EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}
/// Resumes after the next physics step (with its contacts).
inline detail::WaitFor NextPhysicsStep() {
    return {WaitKind::PhysicsStep, 0};
}

/// Waits until `predicate()` holds, checked once per frame in the sequence phase.
template <class Predicate>
detail::WaitUntil<Predicate> WaitUntil(Predicate predicate) {
    return {std::move(predicate), WaitKind::None, 0.0f};
}
/// Waits until `predicate()` holds or `limit` (Seconds or RealSeconds) has passed, whichever comes
/// first; `co_await` gives true when the predicate held. Another kind of limit ends the wait at its
/// first check.
template <class Predicate>
detail::WaitUntil<Predicate> WaitUntil(Predicate predicate, detail::WaitFor limit) {
    return {std::move(predicate), limit.kind, limit.seconds};
}

}  // namespace engine
