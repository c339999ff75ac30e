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
        fx.ButtonClick = bank.ButtonClick;
        fx.BonusTime = bank.BonusTime;
        fx.PlayerWin = bank.PlayerWin;
        fx.FinishCountCoins = bank.FinishCountCoins;
        fx.PlayerGetItem = bank.PlayerGetItem;
        fx.PlayerGun1 = bank.PlayerGun1;
        fx.PlayerGun2 = bank.PlayerGun2;
        fx.PlayerGun3 = bank.PlayerGun3;
        fx.StoneDestruction = bank.StoneDestruction;
        fx.ChickenFly = bank.ChickenFly;
        fx.SpinningSound = bank.SpinningSound;
        fx.SpinningLose = bank.SpinningLose;
        fx.DisActiveBtn = bank.DisActiveBtn;
        fx.Camera = bank.Camera;
        fx.ChickenDie = bank.ChickenDie;
        fx.PlayerDie = bank.PlayerDie;
        fx.coinPickup = bank.coinPickup;
        fx.BossDie = bank.BossDie;
        fx.RandomCoins = bank.RandomCoins;
    }
    if (!Music::THIS.Get()) {
        engine::GameObject& o = world.CreateObject("Music");
        auto& source = o.AddComponent<engine::AudioSource>();
        source.SetVolume(0.7f);
        o.AddComponent<Music>().music = bank.music;
    }
}
