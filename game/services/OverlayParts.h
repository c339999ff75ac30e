#pragma once
// Pieces of the stand-in services' screens (advertisements, leaderboards, share notice): they draw
// above every screen of the game and survive scene loads.

#include <string_view>

#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/Palette.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace overlay {

/// Far above every screen of the game.
inline constexpr int kOrder = 1000;
inline constexpr engine::Color kShade{0.02f, 0.02f, 0.06f, 0.96f};
inline constexpr engine::Color kCard{0.16f, 0.11f, 0.32f, 1};
inline constexpr engine::Color kStrip{0.1f, 0.1f, 0.12f, 0.95f};

/// A root canvas drawn above the game that survives scene loads; a modal one has the input to itself
/// while it is shown (engine::Canvas::modal): its back handlers are the caller's to add.
engine::GameObject& Canvas(engine::World& world, std::string_view name, bool modal = false);
/// A panel on the overlay.
engine::Image& Panel(engine::World& world, engine::GameObject& parent, std::string_view name,
                     engine::Vector3 at, engine::Vector2 size, engine::Color color, float corner);
/// A bold label on the overlay.
engine::Label& Text(engine::World& world, engine::GameObject& parent, std::string_view name,
                    engine::Vector3 at, std::string_view text, float size, engine::Color color);
/// A full-view shade that takes every press, so nothing below the overlay gets one.
void Shade(engine::World& world, engine::GameObject& parent);
/// A button with a caption; returns its caption label's object through `caption` when asked.
engine::Button& Button(engine::World& world, engine::GameObject& parent, std::string_view name,
                       engine::Vector3 at, engine::Vector2 size, std::string_view text,
                       engine::Label** caption = nullptr);

}  // namespace overlay
