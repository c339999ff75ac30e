/*
 * Registers the shared music player, keeps it across scene loads and loops the requested track on
 * it.
 */
#include "game/screens/Music.h"

#include "engine/scene/GameObject.h"

void Music::Awake() {
    THIS = engine::Ref<Music>(this);
    musicAudioSource = engine::Ref<engine::AudioSource>(Object().GetComponent<engine::AudioSource>());
    Object().DontDestroyOnLoad();
}

void Music::PlayTrack(int index, bool stopFirst) {
    auto* s = musicAudioSource.Get();
    if (!s) return;
    if (stopFirst) s->Stop();
    s->SetLoop(true);
    // An index outside the list, such as -1, clears the clip.
    s->clip = index >= 0 && index < int(music.size()) ? music[std::size_t(index)] : nullptr;
    s->Play();
}
