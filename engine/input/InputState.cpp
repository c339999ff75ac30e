#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::PushPointerDown(Vector2 s) {
    pending_.push_back({Event::Down, 0, TouchPhase::Began, s});
}
void InputState::PushPointerMove(Vector2 s) {
    pending_.push_back({Event::Move, 0, TouchPhase::Moved, s});
}
void InputState::PushPointerUp(Vector2 s) {
    pending_.push_back({Event::Up, 0, TouchPhase::Ended, s});
}
void InputState::PushTouch(int finger, TouchPhase phase, Vector2 s) {
    pending_.push_back({Event::TouchEvent, finger, phase, s});
}
void InputState::PushBackKey() {
    pending_.push_back({Event::Back, 0, TouchPhase::Began, {}});
}

void InputState::PushWheel(float notches) {
    pending_.push_back({Event::Wheel, 0, TouchPhase::Began, {0, notches}});
}

void InputState::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = withheld_ = false;
    wheel_ = 0;
    // Touches that ended last frame are gone; the others stand still until an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;

    auto touch = [&](int finger, TouchPhase phase, Vector2 p) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == finger; });
        if (it == touches_.end()) {
            if (phase != TouchPhase::Began || int(touches_.size()) >= kMaxTouches) return;
            touches_.push_back({finger, p, phase});
            return;
        }
        it->position = p;
        // A touch that began this frame keeps "began" even if it also moved.
        if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            it->phase = phase;
    };

    for (const Event& e : pending_) {
        switch (e.kind) {
            case Event::Down:
                downThisFrame_ = held_ = true;
                position_ = downPosition_ = e.position;
                if (!touchEventsSeen_) touch(0, TouchPhase::Began, e.position);
                break;
            case Event::Move:
                position_ = e.position;
                if (!touchEventsSeen_ && held_) touch(0, TouchPhase::Moved, e.position);
                break;
            case Event::Up:
                upThisFrame_ = true;
                held_ = false;
                position_ = upPosition_ = e.position;
                if (!touchEventsSeen_) touch(0, TouchPhase::Ended, e.position);
                break;
            case Event::TouchEvent:
                touchEventsSeen_ = true;
                touch(e.finger, e.phase, e.position);
                break;
            case Event::Back:
                backThisFrame_ = true;
                break;
            case Event::Wheel:
                wheel_ += e.position.y;
                break;
        }
    }
    pending_.clear();
}

}  // namespace engine
