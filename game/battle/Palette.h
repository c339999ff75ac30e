#pragma once
// The colours of the game's display, one set for every screen: the scenes' panels and the stand-in
// services' overlays (advertisements, leaderboards) alike.

#include "engine/core/Vector.h"

namespace ui {

/// Colours of the game's display.
namespace palette {
inline constexpr engine::Color Text{1.0f, 0.97f, 0.88f, 1};
inline constexpr engine::Color Gold{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color Accent{0.35f, 0.85f, 1.0f, 1};
inline constexpr engine::Color Danger{1.0f, 0.35f, 0.3f, 1};
inline constexpr engine::Color Panel{0.08f, 0.1f, 0.22f, 0.92f};
/// What a popup lays over the screen behind it.
inline constexpr engine::Color Backdrop{0, 0, 0.04f, 0.6f};
inline constexpr engine::Color ButtonFace{0.18f, 0.5f, 0.95f, 1};
/// Captions beside figures and switches: the text colour, a little quieter.
inline constexpr engine::Color Caption{0.78f, 0.8f, 0.9f, 1};
/// Faces of action buttons: going on (play, start), rewards, and the quiet ones (settings, close).
inline constexpr engine::Color Go{0.2f, 0.72f, 0.35f, 1};
inline constexpr engine::Color Reward{0.95f, 0.55f, 0.15f, 1};
inline constexpr engine::Color Quiet{0.32f, 0.38f, 0.55f, 1};
}  // namespace palette

}  // namespace ui
