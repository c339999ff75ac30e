// Which clips the sound players get: none made for a run nobody hears, the real ones for a heard
// run, handed over after the loading scene, which waits for them.
#include "game/screens/GameSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/World.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/FXSound.h"
#include "game/screens/Loading.h"
#include "game/screens/Music.h"
#include "platform/headless/RecordingAudio.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool AllStandIns(const SoundEffects& bank) {
    for (const engine::ClipRef* c : bank.SoundEffects::AllClips())
        if (!*c || !(*c)->standIn || !(*c)->samples.empty()) return false;
    return true;
}

TEST(SilentSounds, NameEveryClipOfTheRealBankAndHoldNoSample) {
    const SoundBank& silent = SilentSounds();
    EXPECT_TRUE(AllStandIns(silent));
    for (const engine::ClipRef& track : silent.music) EXPECT_TRUE(track->standIn);
    const SoundBank& real = GameSounds();
    const auto a = silent.AllClips(), b = real.AllClips();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ((*a[i])->name, (*b[i])->name);
        EXPECT_FALSE((*b[i])->standIn);
        EXPECT_FALSE((*b[i])->samples.empty()) << (*b[i])->name;
    }
}

TEST(SoundPlayersClips, ARunNobodyHearsPlaysStandIns) {
    engine::World world;
    RegisterScenes(world.Scenes());
    StartScene(world, "Level1");
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
    EXPECT_TRUE(AllStandIns(*FXSound::THIS.Get()));
    for (const engine::ClipRef& track : Music::THIS.Get()->music) EXPECT_TRUE(track->standIn) << track->name;
    // A gun loop on a stand-in still plays until it is stopped, as a heard one would.
    engine::AudioSource& gun = *FXSound::THIS.Get()->SoundGun;
    EXPECT_TRUE(gun.IsPlaying());
    EXPECT_EQ(gun.clip->name, "PlayerGun1");
}

TEST(SoundPlayersClips, AHeardRunGetsTheRealClipsAfterTheLoadingScene) {
    StartGameSounds({});  // made in the background, as the window does
    engine::World world;
    headless::RecordingAudio audio(&world.Time());
    world.SetAudioBackend(&audio);
    RegisterScenes(world.Scenes());
    StartScene(world, "Loading");
    world.Frame(kFrame);
    // The scene stays for its second, then for as long as the clips take (real time, on other threads).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int frames = 1;
    while (world.Scenes().ActiveSceneName() == "Loading" && std::chrono::steady_clock::now() < giveUp) {
        world.Frame(kFrame);
        ++frames;
        if (frames > 60) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(frames, 60);
    EXPECT_TRUE(GameSoundsReady());
    ASSERT_EQ(world.Scenes().ActiveSceneName(), "Main");
    world.Frame(kFrame);
    const FXSound& fx = *FXSound::THIS.Get();
    EXPECT_EQ(fx.ButtonClick, GameSounds().ButtonClick);
    EXPECT_EQ(Music::THIS.Get()->music, GameSounds().music);
    EXPECT_FALSE(fx.ButtonClick->samples.empty());
    EXPECT_EQ(audio.Count(headless::AudioEvent::Kind::Play, "music0_home"), 1) << "the home track, heard";
}

TEST(Loading, StaysUntilWhatIsBuiltIsReadyAndItsBarFollowsIt) {
    engine::World world;
    RegisterScenes(world.Scenes());
    StartScene(world, "Loading");
    float built = 0.25f;
    world.Find("Loading")->GetComponent<Loading>()->buildProgress = [&built] { return built; };
    for (int i = 0; i < 90; ++i) world.Frame(kFrame);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Loading") << "a second and a half, still building";
    EXPECT_FLOAT_EQ(world.Find("ProgressBar")->LocalScale().x, 0.25f);
    built = 1.0f;
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Main");
}

}  // namespace
