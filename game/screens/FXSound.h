#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// The sound-effect player: one per run, on an object that survives scene loads. Its first audio
/// source plays every one-shot effect; `SoundGun` (the same source in our scenes) plays the gun
/// loop, the count-up and the win sound.
class FXSound : public engine::Behaviour<FXSound> {
public:
    static inline engine::Singleton<FXSound> THIS{};

    /// The first audio source on this object, found on creation.
    engine::Ref<engine::AudioSource> fxSound;
    engine::Ref<engine::AudioSource> SoundGun;

    engine::ClipRef ButtonClick, BonusTime, PlayerWin, FinishCountCoins, PlayerGetItem;
    engine::ClipRef PlayerGun1, PlayerGun2, PlayerGun3, StoneDestruction, ChickenFly;
    engine::ClipRef SpinningSound, SpinningLose, DisActiveBtn, Camera;
    std::vector<engine::ClipRef> ChickenDie;   // at least 3
    std::vector<engine::ClipRef> PlayerDie;    // at least 3
    std::vector<engine::ClipRef> coinPickup;   // at least 2
    std::vector<engine::ClipRef> BossDie;      // at least 4
    std::vector<engine::ClipRef> RandomCoins;  // at least 5

    void Sound_GunStype1() { GunLoop(PlayerGun1); }
    void Sound_GunStype2() { GunLoop(PlayerGun2); }
    void Sound_GunStype3() { GunLoop(PlayerGun3); }
    void SoundGunStop();
    /// The count-up sound; looping is left as it was, so after a gun loop it repeats.
    void Sound_Timecount();
    /// The win sound once, over whatever `SoundGun` plays.
    void PlayerWinMethod();

    /// Plays `clip` once on the effects source, over whatever it plays.
    void PlayOnce(const engine::ClipRef& clip);
    /// Plays one element of `clips`, drawn with the engine's integer range over [0, count).
    void PlayRandom(const std::vector<engine::ClipRef>& clips, int count);

    void Awake() override;

private:
    void GunLoop(const engine::ClipRef& clip);
};
