#include "game/sound/Music.h"

#include "engine/scene/GameObject.h"

void Music::Awake() {
    THIS.TakeOver(*this, engine::Lifetime::Run);  // like FXSound, a second copy takes over
    musicAudioSource = engine::Ref<engine::AudioSource>(Object().GetComponent<engine::AudioSource>());
}

void Music::PlayTrack(int index, bool stopFirst) {
    auto* s = musicAudioSource.Get();
    if (!s) return;
    if (stopFirst) s->Stop();
    s->SetLoop(true);
    s->clip = index >= 0 && index < int(music.size()) ? music[std::size_t(index)] : nullptr;
    s->Play();
}
