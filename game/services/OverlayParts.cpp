#include "game/services/OverlayParts.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace overlay {

engine::GameObject& Canvas(engine::World& world, std::string_view name, bool modal) {
    engine::GameObject& root = world.CreateObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kOrder;
    canvas.modal = modal;
    root.DontDestroyOnLoad();  // a service's screen outlasts the scene change it may precede
    return root;
}

engine::Image& Panel(engine::World& world, engine::GameObject& parent, std::string_view name,
                     engine::Vector3 at, engine::Vector2 size, engine::Color color, float corner) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& image = o.AddComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = corner;
    image.sortingOrder = kOrder;
    return image;
}

engine::Label& Text(engine::World& world, engine::GameObject& parent, std::string_view name,
                    engine::Vector3 at, std::string_view text, float size, engine::Color color) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& label = o.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.sortingOrder = kOrder + 1;
    return label;
}

void Shade(engine::World& world, engine::GameObject& parent) {
    // With the shade at its parent's origin, the extra 2 lets it reach one unit past half the
    // view's size on each side.
    const engine::Vector2 size{2 * engine::Camera::kHalfWidth + 2, 2 * engine::Camera::kHalfHeight + 2};
    // A button without handlers: the press lands on it and goes no further (and the keys pass it by).
    auto& shade =
        Panel(world, parent, "Shade", {0, 0, 0}, size, kShade, 0).Object().AddComponent<engine::Button>();
    shade.size = size;
    shade.focusable = false;
}

engine::Button& Button(engine::World& world, engine::GameObject& parent, std::string_view name,
                       engine::Vector3 at, engine::Vector2 size, std::string_view text,
                       engine::Label** caption) {
    engine::Image& face = Panel(world, parent, name, at, size, ui::palette::ButtonFace, 0.2f);
    // Panels sit at 1000 and plain labels at 1001, so the face at 1002 and its caption at 1003
    // (raised from the order Text gave it) stay above the card and text around them.
    face.sortingOrder = kOrder + 2;
    engine::Label& label = Text(world, face.Object(), "Caption", {0, 0, 0}, text, 0.28f, ui::palette::Text);
    label.sortingOrder = kOrder + 3;
    if (caption) *caption = &label;
    auto& button = face.Object().AddComponent<engine::Button>();
    // The press area is separate from the image's size; the two must match, or part of the visible
    // face would not respond.
    button.size = size;
    return button;
}

}  // namespace overlay
