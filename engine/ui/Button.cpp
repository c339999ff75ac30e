#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool Button::Contains(Vector2 p) const {
    Vector3 local = Object().InverseTransformPoint(Vector3(p.x, p.y, 0));
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

void Button::Bind(Handler handler) {
    for (const Handler& h : onClick)
        if (h.SameCall(handler)) {
            GetWorld().Log().Debug("button ", Object().Name(), ": a click handler ", kBoundTwice,
                                   "; the second is left out");
            return;
        }
    onClick.push_back(std::move(handler));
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
    pressed_ = refused_ = false;
    std::erase(GetWorld().ActiveButtons(), this);
    if (GetWorld().FocusButton() == this) GetWorld().FocusButton() = nullptr;
}

bool Button::Focused() const {
    World& world = const_cast<Button*>(this)->GetWorld();
    return world.FocusShown() && world.FocusButton() == this;
}

Button* Button::FocusedButton(World& world) {
    return world.FocusShown() ? world.FocusButton() : nullptr;
}

void Button::Focus(World& world, Button* button) {
    world.FocusButton() = button;
    world.FocusShown() = button != nullptr;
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

namespace {
// The buttons the keys can reach: those a tap at their centre would press (see the header).
void Reachable(World& world, const Canvas* only, std::vector<Button*>& out) {
    out.clear();
    const auto& buttons = world.ActiveButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i];
        if (!b->interactable || !b->focusable) continue;
        if (only && CanvasOf(*b) != only) continue;
        const Vector3 c = b->Object().Position();
        const int order = CanvasOrder(*b);
        bool covered = false;
        for (std::size_t j = 0; j < buttons.size() && !covered; ++j) {
            if (j == i || !buttons[j]->interactable) continue;
            const int other = CanvasOrder(*buttons[j]);
            // Above it: on a canvas drawn higher, or shown later on the same one.
            if (other < order || (other == order && j < i)) continue;
            covered = buttons[j]->Contains({c.x, c.y});
        }
        if (!covered) out.push_back(b);
    }
    // Reading order: rows from the top (within a tenth of a unit is one row), then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
        const Vector3 p = a->Object().Position(), q = b->Object().Position();
        if (std::fabs(p.y - q.y) > 0.1f) return p.y > q.y;
        return p.x < q.x;
    });
}

// The nearest of `candidates` from `from` in direction `d`, or null: distance along the way, with
// the distance across it counted double, so the button straight ahead beats one off to the side.
Button* Nearest(const std::vector<Button*>& candidates, const Button* from, Direction d) {
    const Vector3 p = from->Object().Position();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : candidates) {
        if (b == from) continue;
        const Vector3 q = b->Object().Position();
        const float dx = q.x - p.x, dy = q.y - p.y;
        float along = 0, across = 0;
        switch (d) {
            case Direction::Left:
                along = -dx, across = dy;
                break;
            case Direction::Right:
                along = dx, across = dy;
                break;
            case Direction::Up:
                along = dy, across = dx;
                break;
            case Direction::Down:
                along = -dy, across = dx;
                break;
        }
        if (along <= 0.05f) continue;
        const float score = along + 2 * std::fabs(across);
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

// A focused button inside a scroll view is scrolled into it.
void Reveal(Button& button) {
    for (GameObject* o = button.Object().Parent(); o; o = o->Parent()) {
        if (auto* view = o->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) {
            const Vector3 c = button.Object().Position();
            const float half = std::fabs(button.size.y * button.Object().LossyScale().y) / 2 + 0.1f;
            view->Reveal({c.x, c.y + half}, {c.x, c.y - half});
            return;
        }
    }
}
}  // namespace

void Button::RouteKeys(World& world, const Canvas* only) {
    InputState& input = world.Input();
    bool& shown = world.FocusShown();
    Button*& focus = world.FocusButton();
    // The focus is shown while the keys are what the player last used.
    if (input.GetMouseButtonDown(0)) shown = false;
    const bool wasShown = shown;
    if (input.KeysUsed()) shown = true;
    if (!shown && !input.Steering()) return;
    thread_local std::vector<Button*> reachable;
    Reachable(world, only, reachable);
    if (reachable.empty()) return;
    // Buttons to walk: the arrows are the focus's, not the ship's.
    input.HideSteering();
    if (!shown) return;
    if (!focus || std::find(reachable.begin(), reachable.end(), focus) == reachable.end()) {
        // The first focus, or the old one's panel went: shown on the first button, not yet moved.
        focus = reachable.front();
        Reveal(*focus);
        return;
    }
    if (!wasShown) return;  // a key on a hidden focus shows where it is
    Button* next = nullptr;
    if (input.FocusNextDown() || input.FocusPreviousDown()) {
        const auto at = std::find(reachable.begin(), reachable.end(), focus) - reachable.begin();
        const auto n = std::ptrdiff_t(reachable.size());
        next = reachable[std::size_t((at + (input.FocusNextDown() ? 1 : n - 1)) % n)];
    }
    for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down})
        if (!next && input.NavigateDown(d)) next = Nearest(reachable, focus, d);
    if (next) {
        focus = next;
        Reveal(*next);
    } else if (input.SubmitDown()) {
        focus->Click();
    }
}

bool Button::RoutePointer(World& world) {
    InputState& input = world.Input();
    if (const Canvas* modal = Canvas::TopModal(world)) {
        RouteKeys(world, modal);
        const bool taken = Route(world, modal);
        if (input.BackKeyDown()) {
            auto handlers = modal->onBack;  // a handler may close the canvas
            for (const Handler& h : handlers) h();
        }
        input.Withhold();
        return taken;
    }
    RouteKeys(world, nullptr);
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
            const bool takes = buttons[i]->interactable || !buttons[i]->onRefused.empty();
            if (!takes || !buttons[i]->Contains(p)) continue;
            if (only && CanvasOf(*buttons[i]) != only) continue;
            const int order = CanvasOrder(*buttons[i]);
            if (!top || order > topOrder) {
                top = buttons[i];
                topOrder = order;
            }
        }
        if (top) (top->interactable ? top->pressed_ : top->refused_) = true;
        taken = top != nullptr;
    }
    if (input.GetMouseButtonUp(0)) {
        const Vector2 p = at(input.PointerUpPosition());
        Button* clicked = nullptr;
        Button* refused = nullptr;
        for (Button* b : buttons) {
            const bool here = b->Contains(p) && (!only || CanvasOf(*b) == only);
            if (b->pressed_ && b->interactable && here) clicked = b;
            if (b->refused_ && !b->interactable && here) refused = b;
            b->pressed_ = b->refused_ = false;
        }
        if (clicked) {
            world.NoteClick(clicked->Object());
            clicked->Click();
        } else if (refused) {
            auto handlers = refused->onRefused;  // a handler may change the button
            for (const Handler& h : handlers) h();
        }
    }
    return taken;
}

}  // namespace engine
