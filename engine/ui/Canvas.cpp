#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"

// The draw list reads the rest of the canvas while walking the hierarchy.

namespace engine {

Rect Canvas::FullRect(const Camera& camera) const {
    return area == CanvasArea::FullScreen ? camera.ScreenRect() : Camera::PlayRect();
}

Rect Canvas::SafeRect(const Camera& camera) const {
    // The same for both: a notch that reaches into the play area pushes the HUD down too.
    return camera.SafeRect();
}

}  // namespace engine
