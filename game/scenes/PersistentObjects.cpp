#include "game/scenes/PersistentObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/battle/TrackingSceneController.h"
#include "game/scenes/ServiceObjects.h"
#include "game/sound/FXSound.h"
#include "game/sound/GameSounds.h"
#include "game/sound/Music.h"

namespace {

// Nobody hears a run without an audio backend: it plays the clips by name and makes none.
const SoundBank& BankFor(engine::World& world, SoundsNeeded sounds) {
    if (!world.GetAudioBackend()) return SilentSounds();
    if (sounds == SoundsNeeded::Later && !GameSoundsReady()) return SilentSounds();
    return GameSounds();
}

void GiveClips(FXSound& fx, Music& music, const SoundBank& bank) {
    static_cast<SoundEffects&>(fx) = bank;
    music.music = bank.music;
}

}  // namespace

void AddPersistentObjects(engine::World& world, SoundsNeeded sounds) {
    world.CreateObject("TrackingSceneController").AddComponent<TrackingSceneController>();
    AddServiceObjects(world);

    const SoundBank& bank = BankFor(world, sounds);
    FXSound* fx = FXSound::THIS.Get();
    Music* music = Music::THIS.Get();
    // Players made while the clips were still being made get them now.
    if (fx && music && &bank != &SilentSounds() && fx->ButtonClick == SilentSounds().ButtonClick)
        GiveClips(*fx, *music, bank);
    if (!fx) {
        engine::GameObject& o = world.CreateObject("FXSound");
        auto& source = o.AddComponent<engine::AudioSource>();
        auto& player = o.AddComponent<FXSound>();
        // One source carries the effects and the gun loop, so stopping it silences both.
        player.SoundGun = engine::Ref<engine::AudioSource>(&source);
        static_cast<SoundEffects&>(player) = bank;
    }
    if (!music) {
        engine::GameObject& o = world.CreateObject("Music");
        auto& source = o.AddComponent<engine::AudioSource>();
        source.SetVolume(0.7f);
        o.AddComponent<Music>().music = bank.music;
    }
}
