#include "game/sound/Music.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundSwitches.h"

void Music::Awake() {
    THIS.TakeOver(*this, engine::Lifetime::Run);  // like FXSound, a second copy takes over
    musicAudioSource = engine::Ref<engine::AudioSource>(Object().GetComponent<engine::AudioSource>());
    // A player who switched the music off hears none at the next start either (FXSound, made
    // first, has written a new player's switches).
    if (auto* s = musicAudioSource.Get()) onVolume = s->Volume();
    ApplySwitch(Prefs().GetInt(SoundSwitches::Music));
}

void Music::ApplySwitch(int value) {
    // Switched back on, the music plays as loud as it started, not louder.
    if (auto* s = musicAudioSource.Get()) s->SetVolume(value == 1 ? onVolume : 0.0f);
}

void Music::PlayTrack(int index, bool stopFirst) {
    auto* s = musicAudioSource.Get();
    if (!s) return;
    if (stopFirst) s->Stop();
    s->SetLoop(true);
    s->clip = index >= 0 && index < int(music.size()) ? music[std::size_t(index)] : nullptr;
    s->Play();
}
