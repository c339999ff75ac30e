#pragma once
// Runs jobs handed over by any thread on the main thread, in the dispatcher's frame step. The
// advertising network raises its events on a thread of its own; whatever touches scene objects,
// preferences or screens is queued here and runs in the next frame.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// The main-thread job queue: one per run, on an object that survives scene loads.
class MainThreadDispatcher : public engine::Behaviour<MainThreadDispatcher> {
public:
    /// A parameterless action with no result.
    using Job = std::function<void()>;

    /// The live dispatcher, or null before one has been created. Written only by the dispatcher.
    static MainThreadDispatcher* Instance() { return instance_.Get(); }

    MainThreadDispatcher() = default;
    // A copy starts with a queue of its own: jobs belong to the dispatcher they were given to.
    MainThreadDispatcher(const MainThreadDispatcher& o) : Behaviour(o) {}
    MainThreadDispatcher& operator=(const MainThreadDispatcher& o) {
        Behaviour::operator=(o);
        return *this;
    }

    /// Appends `newJob` at the tail of the queue. Any thread; returns at once.
    void AddJob(Job newJob);
    /// Jobs waiting (any thread; for tests and the runner).
    std::size_t Pending() const;

    void Awake() override;
    /// Runs the queued jobs one at a time, in order, until the queue is empty; a job added while
    /// draining (by another thread or by a job) runs in this same drain.
    void Update() override;

private:
    static inline engine::Singleton<MainThreadDispatcher> instance_{};

    // Shared so the lock and the queue stay put whatever happens to the component's storage.
    struct Queue {
        mutable std::mutex lock;
        std::deque<Job> jobs;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};
