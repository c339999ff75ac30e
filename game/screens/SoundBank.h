#pragma once
// The game's clips are synthesised, not loaded: this builds all of them once, before the first sound plays.

#include <vector>

#include "engine/audio/AudioClip.h"

/// Every clip the game plays, made once at start-up.
struct SoundBank {
    engine::ClipRef ButtonClick, BonusTime, PlayerWin, FinishCountCoins, PlayerGetItem, PlayerGun1,
        PlayerGun2, PlayerGun3, StoneDestruction, ChickenFly, SpinningSound, SpinningLose, DisActiveBtn,
        Camera;
    std::vector<engine::ClipRef> ChickenDie;   ///< 3 comic squawks
    std::vector<engine::ClipRef> PlayerDie;    ///< 3 explosions
    std::vector<engine::ClipRef> coinPickup;   ///< 2 bright blips
    std::vector<engine::ClipRef> BossDie;      ///< 4 chains of explosions
    std::vector<engine::ClipRef> RandomCoins;  ///< 5 coin clinks
    std::vector<engine::ClipRef> music;        ///< 6 loops: 0 home, 1 level map, 2..4 battle, 5 boss
};

/// Synthesises every clip. Deterministic: the same sample rate gives the same samples.
SoundBank BuildSoundBank(int sampleRate = 22050);
