#pragma once
// A tappable rectangle on the UI. A tap is a click on release: the pointer must go down and come
// up over the same interactable button. Where buttons overlap, the one on the canvas drawn highest
// takes the tap; on one canvas, the one shown last.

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
    /// Called in order on each click.
    std::vector<Handler> onClick;

    /// Binds `(target.*method)()` to clicks.
    template <class T>
    void AddListener(T& target, void (T::*method)()) {
        onClick.push_back(Handler::To(target, method));
    }
    /// True while a press that began on this button is held.
    bool Pressed() const { return pressed_; }
    /// Forgets the held press, so its release clicks nothing (a drag that became a scroll).
    void CancelPress() { pressed_ = false; }
    /// True when the world point lies on the button.
    bool Contains(Vector2 point) const;
    /// Runs the click handlers (as a tap would).
    void Click();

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

    bool pressed_ = false;
};

}  // namespace engine
