/*
 * Turns the events queued between frames into one frame's picture of the input. The Push functions
 * only append to pending_. BeginFrame clears the one-frame flags, replays the queue in order onto
 * the held state, and ends with FoldPad, which derives navigation, actions and steering from the
 * result. SettleSteering then compares the steering now visible with what was last shown, so it
 * has to run after BeginFrame and after the frame's HideSteering or Withhold calls.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Entries stand in the order of Key's enumerators: KeyName indexes by the value and FromName casts
// the index back. A key added to only one of the two shifts or empties names without a compile
// error.
constexpr std::array<std::string_view, std::size_t(Key::Count)> kKeyNames = {
    "left", "right", "up", "down", "w", "a", "s", "d", "p", "space", "tab", "enter", "shift"};
constexpr std::array<std::string_view, std::size_t(PadButton::Count)> kPadNames = {
    "a", "b", "x", "y", "start", "back", "dpad-up", "dpad-down", "dpad-left", "dpad-right", "lb", "rb"};

// Only `a` is lowered, and only for ASCII letters, so `b` must already be lower case, as the table
// entries are: "TAB" matches "tab".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (SameName(name, names[i])) return E(i);
    return std::nullopt;
}
}  // namespace

std::string_view KeyName(Key key) {
    return key < Key::Count ? kKeyNames[std::size_t(key)] : std::string_view("?");
}
std::optional<Key> KeyFromName(std::string_view name) {
    return FromName<Key>(kKeyNames, name);
}
std::string_view PadButtonName(PadButton button) {
    return button < PadButton::Count ? kPadNames[std::size_t(button)] : std::string_view("?");
}
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return FromName<PadButton>(kPadNames, name);
}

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

// The notches travel in the position's y. BeginFrame adds them up, so 1 and -0.5 in one frame read
// as 0.5.
void InputState::PushWheel(float notches) {
    pending_.push_back({Event::Wheel, 0, TouchPhase::Began, {0, notches}});
}

// The key's index travels in `finger` and its state in position.x. This range check is what lets
// BeginFrame index keys_ without one.
void InputState::PushKey(Key key, bool down) {
    if (key < Key::Count)
        pending_.push_back({Event::KeyEvent, int(key), TouchPhase::Began, {down ? 1.0f : 0.0f, 0}});
}
void InputState::PushPadButton(PadButton button, bool down) {
    if (button < PadButton::Count)
        pending_.push_back({Event::PadEvent, int(button), TouchPhase::Began, {down ? 1.0f : 0.0f, 0}});
}
void InputState::PushPadAxis(PadAxis axis, float value) {
    if (axis >= PadAxis::Count) return;
    // A NaN from a broken driver would steer the ship off to nowhere.
    if (!std::isfinite(value)) value = 0;
    // The finite check has to come first, as std::clamp passes a NaN through. An infinity also
    // becomes 0, not 1 or -1.
    pending_.push_back({Event::AxisEvent, int(axis), TouchPhase::Began, {std::clamp(value, -1.0f, 1.0f), 0}});
}
void InputState::PushPadReset() {
    pending_.push_back({Event::PadReset, 0, TouchPhase::Began, {}});
}

// Edges come only from a change of state: a second down while held, or an up without a hold, does
// nothing. A tap within one frame ends with held false and both down and up true.
void InputState::Press(Held& h, bool down) {
    if (down && !h.held) h.held = h.down = true;
    if (!down && h.held) {
        h.held = false;
        h.up = true;
    }
}

// Actions of the keys and buttons that went down, the stick's push of the focus, and the steering.
void InputState::FoldPad() {
    auto held = [&](Key k) { return keys_[Index(k)].held; };
    auto down = [&](Key k) { return keys_[Index(k)].down; };
    auto padHeld = [&](PadButton b) { return pad_[Index(b)].held; };
    auto padDown = [&](PadButton b) { return pad_[Index(b)].down; };
    // One bit per direction, so several can be asked for in one frame: Left and Up give 1 | 4 = 5.
    auto nav = [&](Direction d) { navigate_ |= 1u << unsigned(d); };
    if (down(Key::Left) || padDown(PadButton::DpadLeft)) nav(Direction::Left);
    if (down(Key::Right) || padDown(PadButton::DpadRight)) nav(Direction::Right);
    if (down(Key::Up) || padDown(PadButton::DpadUp)) nav(Direction::Up);
    if (down(Key::Down) || padDown(PadButton::DpadDown)) nav(Direction::Down);
    // Shift counts as it stands after all of the frame's events, not at the moment Tab went down.
    if (down(Key::Tab)) tab_ = held(Key::Shift) ? -1 : 1;
    submit_ = down(Key::Enter) || padDown(PadButton::A);
    pause_ = down(Key::P) || down(Key::Space) || padDown(PadButton::Start);
    // Only ever sets the flag, since a back key event may already have raised it in this frame.
    if (padDown(PadButton::B)) backThisFrame_ = true;

    const float ax = axes_[Index(PadAxis::LeftX)], ay = -axes_[Index(PadAxis::LeftY)];
    const float reach = std::sqrt(ax * ax + ay * ay);
    if (reach < kStickDeadZone) {
        stickNavigated_ = false;
    } else if (!stickNavigated_ && std::max(std::fabs(ax), std::fabs(ay)) >= kStickNavigate) {
        // One push moves the focus once: going 0.6, 0.4, 0.6 navigates a single time, because 0.4
        // is still outside the dead zone. The larger axis is tested, not the reach, so a diagonal
        // of 0.4 and 0.4 (reach about 0.57) does not navigate.
        stickNavigated_ = true;
        if (std::fabs(ax) >= std::fabs(ay))
            nav(ax < 0 ? Direction::Left : Direction::Right);
        else
            nav(ay < 0 ? Direction::Down : Direction::Up);
    }

    const bool left = held(Key::Left) || held(Key::A) || padHeld(PadButton::DpadLeft);
    const bool right = held(Key::Right) || held(Key::D) || padHeld(PadButton::DpadRight);
    const bool up = held(Key::Up) || held(Key::W) || padHeld(PadButton::DpadUp);
    const bool downward = held(Key::Down) || held(Key::S) || padHeld(PadButton::DpadDown);
    steer_ = {};
    steerRaw_ = left || right || up || downward;
    // Held keys or d-pad buttons take precedence; the stick steers only when none is held.
    if (steerRaw_) {
        // Opposite keys cancel out but still count as held (a finger that stays on the screen).
        const Vector2 v{float(right) - float(left), float(up) - float(downward)};
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // A diagonal (1, 1) becomes about (0.71, 0.71), no faster than a straight direction.
        // Opposite keys give length 0, which must not be divided by, and steer_ stays zero.
        if (length > 0) steer_ = {v.x / length, v.y / length};
    } else if (reach >= kStickDeadZone) {
        // Rescaled past the dead zone, so the ship starts from a crawl rather than a jump.
        const float k = std::min(1.0f, (reach - kStickDeadZone) / (1.0f - kStickDeadZone)) / reach;
        // With ax = 0.5 and ay = 0, k is (0.25 / 0.75) / 0.5, about 0.67, so the ship steers at
        // about 0.33. A corner reach beyond 1 is capped to length 1.
        steer_ = {ax * k, ay * k};
        steerRaw_ = true;
    }
}

void InputState::SettleSteering() {
    if (withheld_) {
        // Nothing of the frame was seen: the steering is where the game last saw it.
        steerBegan_ = steerEnded_ = false;
        // steerShown_ is kept, so keys let go during a withheld frame still give an "ended" at the
        // next frame that is not withheld.
        return;
    }
    const bool visible = SteeringVisible();
    steerBegan_ = visible && !steerShown_;
    steerEnded_ = !visible && steerShown_;
    steerShown_ = visible;
}

void InputState::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = withheld_ = false;
    wheel_ = 0;
    // `held` survives the frame change; only the edges are cleared.
    for (Held& h : keys_) h.down = h.up = false;
    for (Held& h : pad_) h.down = h.up = false;
    navigate_ = 0;
    tab_ = 0;
    submit_ = pause_ = keysUsed_ = steerHidden_ = steerBegan_ = steerEnded_ = false;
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
            // An untracked finger enters only with Began, so the moves and lift of one turned away
            // at the limit are dropped too.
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
                // A pointer moving without being held makes no touch.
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
            case Event::KeyEvent:
                keysUsed_ = true;
                Press(keys_[std::size_t(e.finger)], e.position.x > 0);
                break;
            case Event::PadEvent:
                keysUsed_ = true;
                Press(pad_[std::size_t(e.finger)], e.position.x > 0);
                break;
            case Event::AxisEvent:
                keysUsed_ = true;
                axes_[std::size_t(e.finger)] = e.position.x;
                break;
            case Event::PadReset:
                // Going through Press makes buttons that were held report "up" this frame, and
                // leaves the others alone.
                for (Held& h : pad_) Press(h, false);
                axes_ = {};
                break;
        }
    }
    pending_.clear();
    // Runs after the whole replay, as it reads the final state: a key tapped within the frame
    // still navigates through its down edge, but does not steer, being no longer held.
    FoldPad();
}

}  // namespace engine
