#pragma once
// The game's clips are synthesised, not loaded: this names every clip and says how it is made.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBuild.h"

/// The rate every clip is made at.
inline constexpr int kSoundRate = 22050;

// The effect clips, named once: single clips, then lists of variants the effects player draws from.
// clang-format off
#define VEXMOOR_EFFECT_CLIPS(CLIP, CLIPS)                                                              \
    CLIP(ButtonClick) CLIP(BonusTime) CLIP(PlayerWin) CLIP(FinishCountCoins) CLIP(PlayerGetItem)       \
    CLIP(PlayerGun1) CLIP(PlayerGun2) CLIP(PlayerGun3) CLIP(StoneDestruction) CLIP(ChickenFly)         \
    CLIP(SpinningSound) CLIP(SpinningLose) CLIP(DisActiveBtn) CLIP(Camera) CLIP(WheelTick)            \
    CLIP(GiftShake) CLIP(GiftOpen) CLIP(RewardFanfare)                                                 \
    CLIPS(ChickenDie)  /* 3 comic squawks */                                                           \
    CLIPS(PlayerDie)   /* 3 explosions */                                                              \
    CLIPS(coinPickup)  /* 2 bright blips */                                                            \
    CLIPS(BossDie)     /* 4 chains of explosions */                                                    \
    CLIPS(RandomCoins) /* 5 coin clinks */
// clang-format on

/// The effect clips, as the effects player (FXSound) holds them.
struct SoundEffects {
#define VEXMOOR_CLIP_FIELD(name) engine::ClipRef name;
#define VEXMOOR_CLIPS_FIELD(name) std::vector<engine::ClipRef> name;
    VEXMOOR_EFFECT_CLIPS(VEXMOOR_CLIP_FIELD, VEXMOOR_CLIPS_FIELD)
#undef VEXMOOR_CLIP_FIELD
#undef VEXMOOR_CLIPS_FIELD

    /// Every effect clip, each variant of the lists included, in the order above.
    std::vector<const engine::ClipRef*> AllClips() const;
};

/// Every clip the game plays.
struct SoundBank : SoundEffects {
    std::vector<engine::ClipRef> music;  ///< 6 loops: 0 home, 1 level map, 2..4 battle, 5 boss

    /// Every clip: the effects, then the music.
    std::vector<const engine::ClipRef*> AllClips() const;
    /// The bank of `clips`, each put in its place by its name (as SoundRecipes names them).
    static SoundBank From(const std::vector<engine::ClipRef>& clips);
};

/// How every clip is made, one recipe per clip: the effects in the order above, then the music.
std::vector<engine::ClipRecipe> SoundRecipes();

/// Synthesises every clip here and now, over `threads` threads (0: as many as the machine has).
/// Deterministic: the same sample rate gives the same samples, whatever the threads.
SoundBank BuildSoundBank(int sampleRate = kSoundRate, int threads = 0);

/// Every clip by name, without samples: the bank of a run nobody hears, which then costs nothing.
SoundBank SilentSoundBank();
