#pragma once
// Timed sequences: C++20 coroutines owned by a scene object.
//
//     Routine GameManagerBehavior::WaitVictory() {
//         co_await Seconds(1.0f);          // scaled seconds
//         panel_Victory->SetActive(true);
//     }
//
// A sequence is started with Component::StartRoutine, runs at once up to its first wait, and is
// destroyed (its frame freed) when its object is deactivated or destroyed. Write sequences as
// member functions that take their arguments by value; never as capturing lambdas, whose captures
// die before the sequence does. Frames come from a recycling allocator, so steady-state play does
// not touch the heap.

#include <coroutine>
#include <cstddef>
#include <exception>

namespace engine {

/// What a suspended sequence waits for.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep };

/// Frame storage for sequences: freed frames are kept by size and handed out again.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

/// A timed sequence. Move-only; whoever holds it owns the coroutine frame.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFrames::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

private:
    Handle handle_;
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
}  // namespace detail

/// Waits `s` seconds of scaled game time: longer in slow motion, forever while paused.
inline detail::WaitFor Seconds(float s) { return {WaitKind::ScaledSeconds, s}; }
/// Waits `s` seconds of real time, whatever the time scale.
inline detail::WaitFor RealSeconds(float s) { return {WaitKind::RealSeconds, s}; }
/// Resumes in the next frame's sequence phase.
inline detail::WaitFor NextFrame() { return {WaitKind::NextFrame, 0}; }
/// Resumes at the end of this frame, after drawing.
inline detail::WaitFor EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
/// Resumes after the next physics step (with its contacts).
inline detail::WaitFor NextPhysicsStep() { return {WaitKind::PhysicsStep, 0}; }

}  // namespace engine
