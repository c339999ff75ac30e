#pragma once
// The pieces the battle's screens are made of, in the HUD's style: a titled panel over a dimmed
// battle, figure rows (a counted figure with its caption), rules, and buttons with an icon and a
// caption. Positions are world units relative to the panel's root (the view is 6.8 wide).

#include <string_view>

#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace panelkit {

/// Width of a screen panel.
inline constexpr float kPanelWidth = 6.0f;
/// Figures sit right-aligned at this x, their captions left-aligned at minus it.
inline constexpr float kFigureX = 2.45f;
/// Vertical distance between two figure rows.
inline constexpr float kRowGap = 0.8f;

inline constexpr engine::Color kGreen{0.2f, 0.72f, 0.35f, 1};
inline constexpr engine::Color kOrange{0.95f, 0.55f, 0.15f, 1};
inline constexpr engine::Color kSlate{0.32f, 0.38f, 0.55f, 1};

/// A screen: a root object `name` under `canvas` (inactive) holding a backdrop that dims what is
/// behind, a frame `height` tall and a title band with `title` between two `titleIcon`s. Its parts
/// draw from sorting order `order` up. Returns the root.
engine::GameObject& MakeScreen(engine::World& world, engine::GameObject& canvas, std::string_view name,
                               float height, std::string_view title, engine::Color titleColor,
                               std::string_view titleIcon, int order);

/// A figure row at height `y`: the figure label `name` (starting at "0", right-aligned) with its
/// caption as a child, so hiding the figure hides the row.
engine::Label& MakeFigure(engine::World& world, engine::GameObject& screen, std::string_view name, float y,
                          std::string_view caption, engine::Color color, bool startShown, int order,
                          float size = 0.4f);

/// A figure row for a coin amount, with a coin beside its caption.
engine::Label& MakeCoinFigure(engine::World& world, engine::GameObject& screen, std::string_view name,
                              float y, std::string_view caption, bool startShown, int order);

/// A thin rule across the rows.
void MakeRule(engine::World& world, engine::GameObject& screen, float y, int order);

/// A button `name` with `caption` and, when given, the sprite `icon` at its left.
engine::Button& MakeAction(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector3 position, engine::Vector2 size, std::string_view caption,
                           std::string_view icon, engine::Color face, int order);

/// A centred text label drawn at sorting order `order`.
engine::Label& Text(engine::World& world, engine::GameObject& parent, std::string_view name,
                    engine::Vector3 position, std::string_view text, float size, engine::Color color,
                    int order, bool bold = false);

/// A sprite image (an icon) of `size`.
engine::Image& MakeIcon(engine::World& world, engine::GameObject& parent, std::string_view name,
                        engine::Vector3 position, float size, std::string_view sprite, int order);

}  // namespace panelkit
