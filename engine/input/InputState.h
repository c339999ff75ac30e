#pragma once
// Touches, the primary pointer, the back key, keys and a gamepad, as seen by one frame.
//
// The platform pushes events between frames; the world folds them in at the start of each frame.
// A pointer that goes down and up between two frames is both "down" and "up" in that frame. The
// primary pointer is the mouse, which the first touch also drives; positions are screen pixels.
//
// Keys and the gamepad come in as the engine's own names (Key, PadButton, PadAxis), whatever the
// platform calls them: a backend maps its key codes and its controller's buttons onto these and
// pushes them; nothing here knows SDL or a browser. The game reads them through a few actions:
//   - steering: the arrow keys, W A S D, the pad's d-pad and its left stick (outside a dead zone)
//     give Steer(), a direction of length at most 1 with y up; Steering() is true while any of them
//     is held, SteerBegan()/SteerEnded() in the frame that changes, as a finger's down and lift;
//   - navigation of a screen's buttons: NavigateDown() (arrows, d-pad, the stick pushed past half
//     way), FocusNextDown() (Tab; with Shift held, FocusPreviousDown()), SubmitDown() (Enter, pad A);
//   - PauseDown(): P, Space or the pad's Start;
//   - the back key: Escape (pushed by the backend as the back key) and the pad's B.
// While the UI uses the navigation (a screen with buttons to walk), it hides the steering for the
// frame (HideSteering), so the arrows move the focus and not the ship; the steering's began/ended
// follow what is visible, so a panel that opens under held keys is a lift.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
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

/// A key the game knows, by what it does rather than by a platform's code.
enum class Key : std::uint8_t { Left, Right, Up, Down, W, A, S, D, P, Space, Tab, Enter, Shift, Count };

/// A button of a gamepad (the standard layout: A at the bottom of the four, B on the right).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    Count
};

/// An axis of a gamepad's left stick, from -1 to 1; x grows to the right and y downwards (as both
/// SDL and the browser report it).
enum class PadAxis : std::uint8_t { LeftX, LeftY, Count };

/// The name of a key in scripts and recordings: "left", "right", "up", "down", "w", "a", "s", "d",
/// "p", "space", "tab", "enter", "shift".
std::string_view KeyName(Key key);
/// The key of a name (any case), if there is one.
std::optional<Key> KeyFromName(std::string_view name);
/// The name of a pad button: "a", "b", "x", "y", "start", "back", "dpad-up", "dpad-down",
/// "dpad-left", "dpad-right", "lb", "rb".
std::string_view PadButtonName(PadButton button);
/// The pad button of a name (any case), if there is one.
std::optional<PadButton> PadButtonFromName(std::string_view name);

/// A direction of the menu focus.
enum class Direction : std::uint8_t { Left, Right, Up, Down };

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
    /// A key goes down or up (a held key's repeats are not pushed).
    void PushKey(Key key, bool down);
    /// A gamepad button goes down or up.
    void PushPadButton(PadButton button, bool down);
    /// A gamepad axis moves to `value` (clamped to -1..1).
    void PushPadAxis(PadAxis axis, float value);
    /// Every gamepad went away: its buttons are up and its stick centred.
    void PushPadReset();

    /// A stick closer to its centre than this (of its full reach) steers nothing.
    static constexpr float kStickDeadZone = 0.25f;
    /// A stick pushed this far moves the focus once (it must come back inside the dead zone first).
    static constexpr float kStickNavigate = 0.5f;

    // Game side: this frame.
    /// The primary pointer went down this frame (button 0 only).
    bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_ && !withheld_; }
    /// The primary pointer went up this frame.
    bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_ && !withheld_; }
    /// The pointer went down (up) this frame, whether or not a modal canvas withholds it from the
    /// game: what the device did, for a run's event lines.
    bool PointerWentDown() const { return downThisFrame_; }
    bool PointerWentUp() const { return upThisFrame_; }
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

    /// The key is held.
    bool GetKey(Key key) const { return !withheld_ && keys_[Index(key)].held; }
    /// The key went down this frame.
    bool GetKeyDown(Key key) const { return !withheld_ && keys_[Index(key)].down; }
    /// The key went up this frame.
    bool GetKeyUp(Key key) const { return !withheld_ && keys_[Index(key)].up; }
    /// The gamepad button is held.
    bool GetPadButton(PadButton b) const { return !withheld_ && pad_[Index(b)].held; }
    /// The gamepad button went down this frame.
    bool GetPadButtonDown(PadButton b) const { return !withheld_ && pad_[Index(b)].down; }
    /// The gamepad button went up this frame.
    bool GetPadButtonUp(PadButton b) const { return !withheld_ && pad_[Index(b)].up; }
    /// The gamepad axis as it is now (no dead zone).
    float GetPadAxis(PadAxis axis) const { return withheld_ ? 0 : axes_[Index(axis)]; }

    /// Where the keys, the d-pad and the stick steer: x right, y up, length at most 1 (keys and the
    /// d-pad at full length; the stick in proportion past its dead zone). Zero while hidden.
    Vector2 Steer() const { return SteeringVisible() ? steer_ : Vector2{}; }
    /// A steering key, the d-pad or the stick is held (and the steering is not hidden).
    bool Steering() const { return SteeringVisible(); }
    /// The steering started this frame (as a finger going down).
    bool SteerBegan() const { return !withheld_ && steerBegan_; }
    /// The steering stopped this frame: every steering key let go, or the steering hidden (a lift).
    bool SteerEnded() const { return !withheld_ && steerEnded_; }
    /// The focus is asked to move this way this frame.
    bool NavigateDown(Direction d) const { return !withheld_ && (navigate_ & (1u << unsigned(d))) != 0; }
    /// Any navigation this frame (a direction, Tab or Shift+Tab).
    bool AnyNavigateDown() const { return !withheld_ && (navigate_ != 0 || tab_ != 0); }
    /// Tab went down without Shift.
    bool FocusNextDown() const { return !withheld_ && tab_ > 0; }
    /// Tab went down with Shift held.
    bool FocusPreviousDown() const { return !withheld_ && tab_ < 0; }
    /// Enter or the pad's A went down: press what has the focus.
    bool SubmitDown() const { return !withheld_ && submit_; }
    /// P, Space or the pad's Start went down.
    bool PauseDown() const { return !withheld_ && pause_; }
    /// True when this frame's keys or pad did anything (the pointer's moves do not count).
    bool KeysUsed() const { return keysUsed_; }

    /// The UI walks its buttons with the navigation this frame: the ship is not steered.
    void HideSteering() { steerHidden_ = true; }
    /// Settles this frame's steering began/ended after the UI had its say (the world calls it after
    /// routing the pointer and the keys).
    void SettleSteering();

    /// Folds the pushed events into this frame's state (the world calls it first in every frame).
    void BeginFrame();
    /// Hides this frame's pointer, touches, wheel, back key, keys and pad from everything that reads them after
    /// (a modal canvas took them); the next frame sees its own events again, and a pointer still held.
    void Withhold() { withheld_ = true; }

private:
    struct Event {
        enum Kind : std::uint8_t {
            Down,
            Move,
            Up,
            TouchEvent,
            Back,
            Wheel,
            KeyEvent,
            PadEvent,
            AxisEvent,
            PadReset
        } kind;
        int finger = 0;  // the key, button or axis of the last four
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;  // x: 1 down / 0 up, or the axis value
    };
    struct Held {
        bool held = false, down = false, up = false;
    };
    template <class E>
    static std::size_t Index(E e) {
        return std::size_t(e);
    }
    bool SteeringVisible() const { return !withheld_ && !steerHidden_ && steerRaw_; }
    void Press(Held& h, bool down);
    void FoldPad();
    std::array<Held, std::size_t(Key::Count)> keys_{};
    std::array<Held, std::size_t(PadButton::Count)> pad_{};
    std::array<float, std::size_t(PadAxis::Count)> axes_{};
    Vector2 steer_{};
    bool steerRaw_ = false;
    bool steerHidden_ = false;
    bool steerShown_ = false;  // what the game saw last frame
    bool steerBegan_ = false, steerEnded_ = false;
    bool stickNavigated_ = false;  // the stick moved the focus and has not come back yet
    unsigned navigate_ = 0;
    int tab_ = 0;
    bool submit_ = false, pause_ = false, keysUsed_ = false;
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
