#pragma once
// Class-wide flags that a screen sets and the battle's parts read. They are the screens' fields
// (`PlayScenes::CheckPaused`, `UnhideChickenMain::CheckVibrate` name these very fields); they are
// kept here so the ship and the enemies read them without including the screens.

#include "engine/core/ClassField.h"

namespace SharedFlags {
/// 1 while the pause panel is up.
inline engine::ClassField<int> CheckPaused{0};
/// 1 while the vibration switch is on: the device vibrates when the ship is destroyed.
inline engine::ClassField<int> CheckVibrate{0};
}  // namespace SharedFlags
