#pragma once
// The in-level pause controls. For now only their flag, which the ship reads to keep the game
// stopped when the finger lifts while the pause panel is up.

#include "engine/core/ClassField.h"

/// The pause panel of a battle.
class PlayScenes {
public:
    /// 1 while the pause panel is up, 0 otherwise.
    static inline engine::ClassField<int> CheckPaused{0};
};
