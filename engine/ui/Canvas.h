#pragma once
// The root of a UI tree. Everything below an object carrying an enabled Canvas is UI: it draws after
// (over) the world layer, without the camera shake, but in the same world units as everything else,
// so a coin can fly straight to a counter's position.
//
// A canvas is a root object at the origin. It gives the RectTransforms of its children a rectangle to
// lay out in (see RectTransform.h):
//   - a play-box canvas (the default) covers the letterboxed play area, x within ±3.4, y within ±6.04;
//     its safe area is all of it unless a notch reaches into it;
//   - a full-screen canvas covers the whole window or screen, the letterbox bars included, and its
//     safe area leaves out the bars and what the system covers (a notch: Camera::SetSafeInsets).
//     Its children lay out in the safe area unless they ask for the whole screen
//     (RectTransform::SetIgnoreSafeArea: a backdrop that dims everything, an advertisement).
// Drawing clips the play-box canvas to the play area and the full-screen canvas to the window.
//
// A modal canvas (an advertisement, a system screen over the game) has the input to itself while it
// is shown: a press reaches only its buttons, the back key only its onBack handlers, and nothing else
// sees either in that frame (the ship does not change speed under it, a screen's back key does not
// act). Of several modal canvases the one drawn highest has it (ties: the one shown last).

#include <cstdint>

#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"

namespace engine {

class Camera;

/// What a canvas covers.
enum class CanvasArea : std::uint8_t {
    PlayBox,     ///< the letterboxed play area
    FullScreen,  ///< the whole window, with a safe area inside it
};

/// Marks its object as the root of a UI layer.
class Canvas : public Behaviour<Canvas> {
public:
    /// Canvases draw in this order (higher on top); ties keep the hierarchy order.
    int sortingOrder = 0;
    /// The area the canvas covers; set it before the canvas's first frame.
    CanvasArea area = CanvasArea::PlayBox;
    /// Takes all input while shown (see above).
    bool modal = false;
    /// Called in order when the back key goes down while this modal canvas has the input; none: the
    /// back key does nothing.
    std::vector<Handler> onBack;

    /// Binds `(target.*method)()` to the back key.
    template <class T>
    void AddBackListener(T& target, void (T::*method)()) {
        onBack.push_back(Handler::To(target, method));
    }

    /// The whole area of the canvas in world units.
    Rect FullRect(const Camera& camera) const;
    /// The part of it where content may go.
    Rect SafeRect(const Camera& camera) const;

    void OnEnable() override;
    void OnDisable() override;

    /// The modal canvas that has the input this frame, or null.
    static const Canvas* TopModal(World& world);
};

}  // namespace engine
