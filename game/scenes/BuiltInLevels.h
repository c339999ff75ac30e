#pragma once
// The levels shipped inside the binary until they move to level files.

#include "game/scenes/LevelData.h"

/// The content of the battle scene with this `scenesValue` (1 to 23 the adventure levels, 24 the
/// endless mode). Scenes share a few distinct levels for now, from easy to hard.
const LevelData& BuiltInLevel(int scenesValue);
