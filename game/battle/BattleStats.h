#pragma once
// What the battles of a world have seen, counted by the game where each thing happens (not guessed
// afterwards from what is on screen). Tuning runs and tests read them; every new world starts from 0.

#include "engine/core/ClassField.h"

/// Class-wide battle counters.
struct BattleStats {
    /// Enemies and bosses shot down (counted where a bullet takes the last of their health).
    static inline engine::ClassField<int> kills{0};
    /// Bullets the ship's guns fired, one for each bullet a volley puts in play.
    static inline engine::ClassField<int> shotsFired{0};
    /// Bullets the enemies and bosses fired.
    static inline engine::ClassField<int> enemyShots{0};
    /// Items (gun changes, level-ups, power) the ship picked up; coins are not items.
    static inline engine::ClassField<int> itemsTaken{0};
    /// Revives: the defeat screen's revive adds one where it puts the ship back.
    static inline engine::ClassField<int> revives{0};
};
