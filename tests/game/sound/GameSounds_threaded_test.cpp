// A heard run: the clips are made on threads of their own while the loading scene shows, and the
// sound players are handed them as the next scene is built.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/FXSound.h"
#include "game/sound/GameSounds.h"
#include "game/sound/Music.h"
#include "platform/headless/RecordingAudio.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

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

}  // namespace
