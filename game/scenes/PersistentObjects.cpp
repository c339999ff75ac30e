#include "game/scenes/PersistentObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/battle/TrackingSceneController.h"
#include "game/screens/FXSound.h"
#include "game/screens/Music.h"
#include "game/screens/SoundBank.h"
#include "game/services/ServiceObjects.h"

const SoundBank& GameSounds() {
    static const SoundBank bank = BuildSoundBank();
    return bank;
}

void AddPersistentObjects(engine::World& world) {
    world.CreateObject("TrackingSceneController").AddComponent<TrackingSceneController>();
    AddServiceObjects(world);

    const SoundBank& bank = GameSounds();
    if (!FXSound::THIS.Get()) {
        engine::GameObject& o = world.CreateObject("FXSound");
        auto& source = o.AddComponent<engine::AudioSource>();
        auto& fx = o.AddComponent<FXSound>();
        // One source carries the effects and the gun loop, so stopping it silences both.
        fx.SoundGun = engine::Ref<engine::AudioSource>(&source);
        static_cast<SoundEffects&>(fx) = bank;
    }
    if (!Music::THIS.Get()) {
        engine::GameObject& o = world.CreateObject("Music");
        auto& source = o.AddComponent<engine::AudioSource>();
        source.SetVolume(0.7f);
        o.AddComponent<Music>().music = bank.music;
    }
}
