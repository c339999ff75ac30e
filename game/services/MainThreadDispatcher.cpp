#include "game/services/MainThreadDispatcher.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void MainThreadDispatcher::AddJob(Job newJob) {
    std::lock_guard hold(queue_->lock);
    queue_->jobs.push_back(std::move(newJob));
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard hold(queue_->lock);
    return queue_->jobs.size();
}

void MainThreadDispatcher::Awake() {
    instance_.KeepFirst(*this);
}

void MainThreadDispatcher::Update() {
    if (Instance() != this) return;  // a second copy waiting for its destruction runs nothing
    while (true) {
        Job job;
        {
            std::lock_guard hold(queue_->lock);
            if (queue_->jobs.empty()) return;
            job = std::move(queue_->jobs.front());
            queue_->jobs.pop_front();
        }
        // Run outside the lock, so a job may add jobs of its own.
        if (job) job();
    }
}
