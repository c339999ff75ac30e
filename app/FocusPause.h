#pragma once
// A battle that loses the window's focus pauses, and only the player resumes it. The battle's
// pause button is the sign of a battle under way (it is shown only then); the pause controls hang
// their pause on it, so clicking it pauses exactly as the player would. A scene whose pause button
// has no handler yet is frozen by setting the time scale to 0; a battle that has ended is left be.
// Kept apart from the window: a recording replayed headless pauses where the window did.

namespace engine {
class World;
}

/// Name of the battle's pause button.
inline constexpr const char* kPauseButtonName = "PauseBtn";

/// What PauseForFocusLoss did.
enum class FocusPause { NotInBattle, AlreadyPaused, PauseButton, TimeScale };

/// Pauses the battle of `world` after the window lost its focus.
FocusPause PauseForFocusLoss(engine::World& world);
