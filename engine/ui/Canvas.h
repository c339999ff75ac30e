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

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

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

    /// The whole area of the canvas in world units.
    Rect FullRect(const Camera& camera) const;
    /// The part of it where content may go.
    Rect SafeRect(const Camera& camera) const;
};

}  // namespace engine
