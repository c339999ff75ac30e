#pragma once
// Preference keys the platform's drawing reads each frame (set by the game's settings).

#include <string_view>

namespace engine::RenderPrefs {
/// 1: every enemy bullet is drawn with a bright outline.
inline constexpr std::string_view HighContrastBullets = "HighContrastBullets";
/// 1: the screen never shakes (the desktop's stand-in for vibration).
inline constexpr std::string_view ScreenShakeOff = "ScreenShakeOff";
}  // namespace engine::RenderPrefs
