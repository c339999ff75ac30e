#include "game/sound/FXSound.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundSwitches.h"

void FXSound::Awake() {
    // No check for a second copy: it would take over and both would play on.
    THIS.TakeOver(*this, engine::Lifetime::Run);
    fxSound = engine::Ref<engine::AudioSource>(Object().GetComponent<engine::AudioSource>());
    // The player is made at start-up, before any battle state could write a new player's switches:
    // without them first, a fresh install would read "Sound" as 0 and play its first game silent.
    SoundSwitches::WriteFirstRunDefaults(Prefs());
    ApplySwitch(Prefs().GetInt(SoundSwitches::Sound));
}

void FXSound::ApplySwitch(int value) {
    if (auto* s = fxSound.Get()) s->SetVolume(value == 1 ? 1.0f : 0.0f);
}

void FXSound::GunLoop(const engine::ClipRef& clip) {
    if (auto* s = SoundGun.Get()) {
        s->clip = clip;
        s->Play();
        s->SetLoop(true);
    }
}

void FXSound::SoundGunStop() {
    if (auto* s = SoundGun.Get()) s->Stop();
}

void FXSound::Sound_Timecount() {
    if (auto* s = SoundGun.Get()) {
        s->clip = FinishCountCoins;
        s->Play();
    }
}

void FXSound::PlayerWinMethod() {
    if (auto* s = SoundGun.Get()) s->PlayOneShot(PlayerWin);
}

void FXSound::PlayOnce(const engine::ClipRef& clip) {
    if (auto* s = fxSound.Get()) s->PlayOneShot(clip);
}

void FXSound::PlayRandom(const std::vector<engine::ClipRef>& clips, int count) {
    int i = Random().Range(0, count);
    if (i >= 0 && i < int(clips.size())) PlayOnce(clips[std::size_t(i)]);
}
