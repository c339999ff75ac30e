#pragma once
// Small builders for the on-screen display, shared by every scene: labels, panels, buttons.
// Positions and sizes are world units (the view is 6.8 wide and about 12.1 tall, origin at the centre).

#include <string_view>

#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace ui {

/// Colours of the game's display.
namespace palette {
inline constexpr engine::Color Text{1.0f, 0.97f, 0.88f, 1};
inline constexpr engine::Color Gold{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color Accent{0.35f, 0.85f, 1.0f, 1};
inline constexpr engine::Color Danger{1.0f, 0.35f, 0.3f, 1};
inline constexpr engine::Color Panel{0.08f, 0.1f, 0.22f, 0.92f};
inline constexpr engine::Color ButtonFace{0.18f, 0.5f, 0.95f, 1};
}  // namespace palette

/// A root object carrying a Canvas: everything under it draws over the world.
engine::GameObject& MakeCanvas(engine::World& world, std::string_view name);

/// A text label.
engine::Label& MakeLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, std::string_view text, float fontSize,
                         engine::Color color = palette::Text,
                         engine::TextAlign align = engine::TextAlign::Center);

/// A rounded panel (an Image without a sprite).
engine::Image& MakePanel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, engine::Vector2 size, engine::Color color = palette::Panel);

/// A button with a face image and a caption (empty caption: none). The handlers are bound by the caller.
engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector3 position, engine::Vector2 size, std::string_view caption,
                           std::string_view sprite = {}, engine::Color face = palette::ButtonFace);

}  // namespace ui
