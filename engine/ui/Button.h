#pragma once
// A tappable rectangle on the UI. A tap is a click on release: the pointer must go down and come
// up over the same interactable button. Where buttons overlap, the one on the canvas drawn highest
// takes the tap; on one canvas, the one shown last.
//
// Keys and a gamepad walk the buttons too (see InputState's navigation). The buttons they reach are
// those a tap at their centre would press: interactable, focusable, and not under another button (a
// popup's backdrop, a button over the whole screen that is no target itself, covers the screen
// behind it); under a modal canvas, only its own. The arrows (d-pad, stick) move the focus to the nearest such button that way, Tab and
// Shift+Tab through them in reading order (top to bottom, left to right), Enter (pad A) clicks the
// focused one. The first navigation shows the focus on the first button in reading order; a press
// of the pointer hides it until keys are used again. A focused button that can no longer be reached
// (a panel opened over it, its screen went) hands the focus to the first of the buttons left. A
// focused button inside a ScrollView is scrolled into the view. While there are buttons to walk the
// steering is hidden from the game, so the arrows do not move the ship under a panel.
//
// The focus is drawn as an item of its own: an Image "ui.focus" the button's size, over everything
// on the button's canvas, so it follows the layout.

#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"

namespace engine {

class Canvas;

/// A button with click handlers and an interactable flag.
class Button : public Behaviour<Button> {
public:
    /// Width and height in world units, centred on the object (scaled with it).
    Vector2 size{1.6f, 0.6f};
    /// A button that is not interactable ignores taps and draws its disabled look.
    bool interactable = true;
    /// False: the keys' focus passes it by (a popup's backdrop that only stops taps; a control the
    /// keys reach another way, such as the battle's pause button, which P pauses).
    bool focusable = true;
    /// Called in order on each click.
    std::vector<Handler> onClick;
    /// Called in order on a tap while the button is not interactable, so a locked control can say
    /// why it does not open. Only a button with such handlers takes that tap; others let it through.
    std::vector<Handler> onRefused;

    /// Binds `(target.*method)()` to clicks.
    template <class T>
    void AddListener(T& target, void (T::*method)()) {
        Bind(Handler::To(target, method));
    }
    /// Binds `(target.*method)(argument)` to clicks.
    template <class T>
    void AddListener(T& target, void (T::*method)(int), int argument) {
        Bind(Handler::To(target, method, argument));
    }
    /// Adds `handler` to the clicks. A call bound already is left out, so a click never runs it
    /// twice, and the world's log says so in a line holding kBoundTwice (tests fail on it).
    void Bind(Handler handler);
    static constexpr std::string_view kBoundTwice = "is bound twice";
    /// True while a press that began on this button is held.
    bool Pressed() const { return pressed_; }
    /// True while a press that began on this button while it could not be pressed is held.
    bool RefusedPressHeld() const { return refused_; }
    /// Forgets the held press, so its release clicks nothing (a drag that became a scroll).
    void CancelPress() { pressed_ = refused_ = false; }
    /// True when the world point lies on the button.
    bool Contains(Vector2 point) const;
    /// Runs the click handlers (as a tap would).
    void Click();
    /// True while the keys' focus is on this button and shown.
    bool Focused() const;
    /// The button that has the keys' focus while it is shown, or null.
    static Button* FocusedButton(World& world);
    /// Puts the focus on `button` and shows it (null: no button has it).
    static void Focus(World& world, Button* button);

    void OnEnable() override;
    void OnDisable() override;

    /// Presses and clicks from this frame's pointer (the world's input step calls it). True when a
    /// new press landed on a button: the UI took it, so nothing under the button is dragged.
    /// Under a modal canvas (Canvas::modal) only its buttons take presses, its back handlers get the
    /// back key, and the frame's input is withheld from everything after.
    static bool RoutePointer(World& world);

private:
    // Presses and clicks among the buttons drawn on `only` (null: on any canvas).
    static bool Route(World& world, const Canvas* only);
    // The focus moved or pressed by this frame's keys, among the buttons drawn on `only`.
    static void RouteKeys(World& world, const Canvas* only);

    bool pressed_ = false;
    bool refused_ = false;  // held, pressed while not interactable
};

}  // namespace engine
