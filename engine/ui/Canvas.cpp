#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

// The draw list reads the rest of the canvas while walking the hierarchy.

namespace engine {

Rect Canvas::FullRect(const Camera& camera) const {
    return area == CanvasArea::FullScreen ? camera.ScreenRect() : Camera::PlayRect();
}

Rect Canvas::SafeRect(const Camera& camera) const {
    // The same for both: a notch that reaches into the play area pushes the HUD down too.
    return camera.SafeRect();
}

void Canvas::OnEnable() {
    GetWorld().ActiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(GetWorld().ActiveCanvases(), this);
}

const Canvas* Canvas::TopModal(World& world) {
    const Canvas* top = nullptr;
    for (const Canvas* c : world.ActiveCanvases())
        if (c->modal && c->IsActiveAndEnabled() && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
    return top;
}

}  // namespace engine
