#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/sound/SoundBank.h"

/// The sound-effect player: one per run, on an object that survives scene loads. Its first audio
/// source plays every one-shot effect; `SoundGun` (the same source in our scenes) plays the gun
/// loop, the count-up and the win sound. Its clips (SoundEffects) are the sound bank's.
class FXSound : public engine::Behaviour<FXSound>, public SoundEffects {
public:
    static inline engine::Singleton<FXSound> THIS{};

    /// The first audio source on this object, found on creation.
    engine::Ref<engine::AudioSource> fxSound;
    engine::Ref<engine::AudioSource> SoundGun;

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
    /// Applies a value of the sound switch ("Sound": 1 on, anything else off) to the effects source.
    void ApplySwitch(int value);

    void Awake() override;

private:
    void GunLoop(const engine::ClipRef& clip);
};
