#pragma once
// Touches, the primary pointer and the back key, as seen by one frame.
//
// The platform pushes events between frames; the world folds them in at the start of each frame.
// A pointer that goes down and up between two frames is both "down" and "up" in that frame. The
// primary pointer is the mouse, which the first touch also drives; positions are screen pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// Input of the current frame.
class InputState {
public:
    static constexpr int kMaxTouches = 10;

    // Platform side: events between frames.
    /// The primary pointer (mouse button 0, or the first touch) goes down at a screen point.
    void PushPointerDown(Vector2 screen);
    /// The primary pointer moves (held or not).
    void PushPointerMove(Vector2 screen);
    /// The primary pointer goes up.
    void PushPointerUp(Vector2 screen);
    /// A finger goes down, moves or lifts (fingerId 0 is the first touch).
    void PushTouch(int fingerId, TouchPhase phase, Vector2 screen);
    /// The back key (Escape on desktop, the phone's back key).
    void PushBackKey();

    // Game side: this frame.
    /// The primary pointer went down this frame (button 0 only).
    bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_ && !withheld_; }
    /// The primary pointer went up this frame.
    bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_ && !withheld_; }
    /// The primary pointer is held.
    bool GetMouseButton(int button) const { return button == 0 && held_ && !withheld_; }
    /// Where the primary pointer is, in screen pixels.
    Vector2 MousePosition() const { return position_; }
    /// Where it went down this frame, and where it went up: a press and a move in one frame (a quick
    /// mouse, or a script's press before the autoplay moves on) still lands where it went down.
    /// Both are MousePosition() in a frame without that event.
    Vector2 PointerDownPosition() const { return downThisFrame_ ? downPosition_ : position_; }
    Vector2 PointerUpPosition() const { return upThisFrame_ ? upPosition_ : position_; }
    /// Fingers on the screen this frame (including those that lifted this frame).
    int TouchCount() const { return withheld_ ? 0 : int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[std::size_t(index)]; }
    /// Pushes mouse-wheel notches (positive: turned away from the user, to see what is higher up).
    void PushWheel(float notches);
    /// Wheel notches turned this frame.
    float WheelDelta() const { return withheld_ ? 0 : wheel_; }
    /// The back key was pressed this frame.
    bool BackKeyDown() const { return backThisFrame_ && !withheld_; }

    /// Folds the pushed events into this frame's state (the world calls it first in every frame).
    void BeginFrame();
    /// Hides this frame's pointer, touches, wheel and back key from everything that reads them after
    /// (a modal canvas took them); the next frame sees its own events again, and a pointer still held.
    void Withhold() { withheld_ = true; }

private:
    struct Event {
        enum Kind : std::uint8_t { Down, Move, Up, TouchEvent, Back, Wheel } kind;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };
    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    Vector2 position_;
    Vector2 downPosition_, upPosition_;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool backThisFrame_ = false;
    bool withheld_ = false;
    float wheel_ = 0;
    bool touchEventsSeen_ = false;  // real touches came in: don't mirror the pointer as touch 0
};

}  // namespace engine
