// Which clips the sound players get: none made for a run nobody hears (a heard run: in
// GameSounds_threaded_test.cpp); the loading scene waits for what is being built.
#include "game/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/Loading.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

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
