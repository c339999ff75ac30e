#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/Settings.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"
#include "platform/headless/RecordingAudio.h"

namespace {

engine::WorldConfig OnDisk() {
    engine::WorldConfig c;
    // One file per test process: tests run in parallel, and a store has one writer at a time.
    c.preferencesFile = std::filesystem::path(::testing::TempDir()) /
                        ("sound_players-" + std::to_string(::getpid()) + ".prefs");
    std::filesystem::remove(c.preferencesFile);
    return c;
}

struct SoundPlayers : ::testing::Test {
    engine::World world{OnDisk()};
    Settings* settings = nullptr;
    engine::Image* musicButton = nullptr;
    engine::Image* soundButton = nullptr;

    void Build() {
        world.BeginBuild();
        AddPersistentObjects(world);
        auto& panel = world.CreateObject("SettingsPanel");
        musicButton = &world.CreateObject("Music", &panel).AddComponent<engine::Image>();
        soundButton = &world.CreateObject("Sound", &panel).AddComponent<engine::Image>();
        settings = &panel.AddComponent<Settings>();
        settings->buttonClickSprite = {"switch.off", "switch.on"};
        settings->buttonMusicGame = engine::Ref<engine::Image>(musicButton);
        settings->buttonMusicBackground = engine::Ref<engine::Image>(soundButton);
        panel.SetActive(false);
        world.EndBuild();
    }
    engine::AudioSource& Fx() { return *FXSound::THIS.Get()->fxSound; }
    engine::AudioSource& Tune() { return *Music::THIS.Get()->musicAudioSource; }
    int Key(std::string_view k) { return world.Prefs().GetInt(k); }
};

// A fresh install gets its first-run values before the effects player reads "Sound"; a player who
// turned the sound off stays silent.
TEST_F(SoundPlayers, EffectsVolumeComesFromTheSoundKeyOnCreation) {
    struct Case {
        bool returning;  // "FirstOnApp" already written
        int sound;
        float volume;
    };
    for (Case c : {Case{false, 0, 1.0f}, Case{true, 1, 1.0f}, Case{true, 0, 0.0f}, Case{false, 7, 1.0f}}) {
        engine::World w;
        if (c.returning) w.Prefs().SetInt(Keys::FirstOnApp, 1);
        if (c.sound != 0) w.Prefs().SetInt(Keys::Sound, c.sound);
        w.BeginBuild();
        AddPersistentObjects(w);
        w.EndBuild();
        EXPECT_EQ(FXSound::THIS.Get()->fxSound->Volume(), c.volume);
        EXPECT_EQ(FXSound::THIS.Get()->SoundGun, FXSound::THIS.Get()->fxSound);
    }
}

// Switches left off stay off at the next start and at every opening of the panel, which shows them
// as stored and stores nothing; switched on again, the music plays as loud as it started.
TEST_F(SoundPlayers, TheSwitchesShowAndApplyWhatIsStored) {
    for (int music : {0, 1})
        for (int sound : {0, 1}) {
            engine::World w;
            w.Prefs().SetInt(Keys::FirstOnApp, 1);
            w.Prefs().SetInt(Keys::Music, music);
            w.Prefs().SetInt(Keys::Sound, sound);
            w.BeginBuild();
            AddPersistentObjects(w);
            w.EndBuild();
            EXPECT_EQ(Music::THIS.Get()->musicAudioSource->Volume(), music ? 0.7f : 0.0f) << music;
            EXPECT_EQ(FXSound::THIS.Get()->fxSound->Volume(), sound ? 1.0f : 0.0f) << sound;
        }

    world.Prefs().SetInt(Keys::FirstOnApp, 1);
    world.Prefs().SetInt(Keys::Music, 0);
    world.Prefs().SetInt(Keys::Sound, 1);
    Build();
    const float on = 0.7f;  // the music's level when the player was made
    Tune().SetVolume(on);   // out of step with the store: opening the panel puts it right
    settings->Object().SetActive(true);
    EXPECT_EQ(Key(Keys::Music), 0);
    EXPECT_EQ(Key(Keys::Sound), 1);
    EXPECT_EQ(musicButton->sprite, "switch.off");
    EXPECT_EQ(soundButton->sprite, "switch.on");
    EXPECT_EQ(Tune().Volume(), 0.0f);
    EXPECT_EQ(Fx().Volume(), 1.0f);
    settings->ButtonMusicClicked();
    EXPECT_EQ(Key(Keys::Music), 1);
    EXPECT_EQ(Tune().Volume(), on);
    EXPECT_EQ(musicButton->sprite, "switch.on");
    settings->ButtonBackgroundMusicClicked();
    EXPECT_EQ(Key(Keys::Sound), 0);
    EXPECT_EQ(Fx().Volume(), 0.0f);
    EXPECT_FALSE(world.Prefs().Dirty());  // each press saves
    settings->Object().SetActive(false);
    settings->Object().SetActive(true);
    EXPECT_EQ(musicButton->sprite, "switch.on");
    EXPECT_EQ(soundButton->sprite, "switch.off");
    EXPECT_EQ(Key(Keys::Sound), 0);
}

TEST_F(SoundPlayers, ASwitchTreatsAnyValueButOneAsOff) {
    Build();
    world.Prefs().SetInt(Keys::Sound, 7);
    settings->ButtonBackgroundMusicClicked();
    EXPECT_EQ(Key(Keys::Sound), 1);
    EXPECT_EQ(Fx().Volume(), 1.0f);
    EXPECT_EQ(soundButton->sprite, "switch.on");
    world.Prefs().SetInt(Keys::Music, 7);
    settings->Object().SetActive(true);
    EXPECT_EQ(musicButton->sprite, "switch.off");
    EXPECT_EQ(Tune().Volume(), 0.0f);
}

TEST_F(SoundPlayers, CloseClicksAndHides) {
    Build();
    settings->Object().SetActive(true);
    settings->Disable();
    EXPECT_FALSE(settings->Object().ActiveSelf());
    EXPECT_EQ(Fx().LastOneShot(), FXSound::THIS.Get()->ButtonClick);
}

TEST_F(SoundPlayers, GunLoopThenCountUpKeepsLooping) {
    Build();
    FXSound& fx = *FXSound::THIS.Get();
    fx.Sound_GunStype2();
    EXPECT_EQ(Fx().clip, fx.PlayerGun2);
    EXPECT_TRUE(Fx().loop);
    fx.Sound_Timecount();
    EXPECT_EQ(Fx().clip, fx.FinishCountCoins);
    EXPECT_TRUE(Fx().loop);
    EXPECT_TRUE(Fx().IsPlaying());
    fx.PlayerWinMethod();  // a one-shot over the count-up
    EXPECT_EQ(Fx().clip, fx.FinishCountCoins);
    EXPECT_EQ(Fx().LastOneShot(), fx.PlayerWin);
}

// A new player's first battle, from a fresh store on disk, through the recording audio output: the
// guns and the first kills are heard at full volume, and the first-run values are saved.
TEST(FirstGame, AFreshInstallHearsItsFirstBattle) {
    for (bool soundOff : {false, true}) {
        engine::WorldConfig config = OnDisk();
        if (soundOff) {
            // A returning player who had switched the effects off.
            engine::PreferenceStore before(config.preferencesFile);
            before.SetInt(Keys::FirstOnApp, 1);
            before.SetInt(Keys::Sound, 0);
            before.Save();
        }
        {  // the game quits before the store is read back: a store has one writer at a time
            engine::World world{config};
            headless::RecordingAudio audio(&world.Time());
            world.SetAudioBackend(&audio);
            RegisterScenes(world.Scenes());
            StartScene(world, "Level1");
            for (int i = 0; i < 60 * 12; ++i) world.Frame(1.0 / 60.0);
            const engine::AudioSourceId fx = FXSound::THIS.Get()->fxSound->Id();
            int effects = 0;
            for (const headless::AudioEvent& e : audio.Events()) {
                if (e.source != fx || (e.kind != headless::AudioEvent::Kind::Play &&
                                       e.kind != headless::AudioEvent::Kind::OneShot))
                    continue;
                ++effects;
                EXPECT_EQ(e.volume, soundOff ? 0.0f : 1.0f) << e.ClipName();
            }
            EXPECT_GT(audio.Count(headless::AudioEvent::Kind::Play, FXSound::THIS.Get()->PlayerGun1->name), 0)
                << "the gun loop";
            EXPECT_GT(effects, 2) << "the gun and some kills";
        }
        engine::PreferenceStore saved(config.preferencesFile);
        EXPECT_EQ(saved.GetInt(Keys::Sound), soundOff ? 0 : 1);
        EXPECT_EQ(saved.GetInt(Keys::FirstOnApp), 1);
    }
}

}  // namespace
