#include "game/scenes/UiBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace ui {

engine::GameObject& MakeCanvas(engine::World& world, std::string_view name) {
    engine::GameObject& canvas = world.CreateObject(name);
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

engine::Label& MakeLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, std::string_view text, float fontSize, engine::Color color,
                         engine::TextAlign align) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(position);
    auto& label = o.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

engine::Image& MakePanel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, engine::Vector2 size, engine::Color color) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(position);
    auto& image = o.AddComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = 0.18f;
    return image;
}

engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector3 position, engine::Vector2 size, std::string_view caption,
                           std::string_view sprite, engine::Color face) {
    engine::Image& image = MakePanel(world, parent, name, position, size, face);
    image.sprite = sprite;
    auto& button = image.Object().AddComponent<engine::Button>();
    button.size = size;
    if (!caption.empty()) {
        auto& label = MakeLabel(world, image.Object(), "Caption", {0, -size.y * 0.02f, 0}, caption,
                                std::min(0.32f, size.y * 0.45f));
        label.sortingOrder = image.sortingOrder + 1;
    }
    return button;
}

}  // namespace ui
