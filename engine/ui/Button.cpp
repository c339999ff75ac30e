#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Button::Contains(Vector2 p) const {
    Vector3 local = Object().InverseTransformPoint(Vector3(p.x, p.y, 0));
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

void Button::Click() {
    // Copy first: a handler may disable this button or load a scene.
    auto handlers = onClick;
    for (const Handler& h : handlers) h();
}

void Button::OnEnable() {
    GetWorld().ActiveButtons().push_back(this);
}

void Button::OnDisable() {
    pressed_ = false;
    std::erase(GetWorld().ActiveButtons(), this);
}

namespace {
// The canvas a button is drawn on, or null.
const Canvas* CanvasOf(const Button& button) {
    for (const GameObject* o = &button.Object(); o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

// The sorting order of the canvas a button is drawn on (the lowest for one on none).
int CanvasOrder(const Button& button) {
    const Canvas* canvas = CanvasOf(button);
    return canvas ? canvas->sortingOrder : std::numeric_limits<int>::min();
}
}  // namespace

bool Button::RoutePointer(World& world) {
    InputState& input = world.Input();
    if (const Canvas* modal = Canvas::TopModal(world)) {
        const bool taken = Route(world, modal);
        if (input.BackKeyDown()) {
            auto handlers = modal->onBack;  // a handler may close the canvas
            for (const Handler& h : handlers) h();
        }
        input.Withhold();
        return taken;
    }
    return Route(world, nullptr);
}

bool Button::Route(World& world, const Canvas* only) {
    InputState& input = world.Input();
    if (!input.GetMouseButtonDown(0) && !input.GetMouseButtonUp(0)) return false;
    const auto at = [&](Vector2 screen) {
        const Vector3 w = world.Camera().ScreenToWorldPoint(screen);
        return Vector2(w.x, w.y);
    };
    auto& buttons = world.ActiveButtons();
    bool taken = false;
    if (input.GetMouseButtonDown(0)) {
        const Vector2 p = at(input.PointerDownPosition());
        // A canvas drawn above another takes the press first (an advertisement over the screen,
        // whatever the screen shows under it meanwhile); on one canvas the most recently shown
        // button is on top.
        Button* top = nullptr;
        int topOrder = 0;
        for (std::size_t i = buttons.size(); i-- > 0;) {
            if (!buttons[i]->interactable || !buttons[i]->Contains(p)) continue;
            if (only && CanvasOf(*buttons[i]) != only) continue;
            const int order = CanvasOrder(*buttons[i]);
            if (!top || order > topOrder) {
                top = buttons[i];
                topOrder = order;
            }
        }
        if (top) top->pressed_ = true;
        taken = top != nullptr;
    }
    if (input.GetMouseButtonUp(0)) {
        const Vector2 p = at(input.PointerUpPosition());
        Button* clicked = nullptr;
        for (Button* b : buttons) {
            if (b->pressed_ && b->interactable && b->Contains(p) && (!only || CanvasOf(*b) == only))
                clicked = b;
            b->pressed_ = false;
        }
        if (clicked) {
            world.NoteClick(clicked->Object());
            clicked->Click();
        }
    }
    return taken;
}

}  // namespace engine
