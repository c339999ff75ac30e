// Scene loading: at the end of the frame, what survives, what is gone, asynchronous progress, and
// the three ways to name a scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::World;
using support::CallLog;
using support::Recorder;
using ::testing::ElementsAre;

namespace {

struct Speed : engine::Behaviour<Speed> {
    float speed = 0;
    float seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
};

// Two scenes: "Home" (alias "Menu") and "Battle", each making one object named after itself.
struct Scenes {
    World world;
    int homeBuilds = 0, battleBuilds = 0;
    Scenes() {
        world.Scenes().Register("Home", [this](World& w) {
            ++homeBuilds;
            w.CreateObject("HomeRoot");
        });
        world.Scenes().Register("Battle", [this](World& w) {
            ++battleBuilds;
            GameObject& root = w.CreateObject("BattleRoot");
            auto& s = root.AddComponent<Speed>();
            s.speed = 4;  // set after adding: the scene build holds Awake back until it is done
            w.CreateTemplate("Bullet");
        });
        world.Scenes().AddAlias("Menu", "Home");
    }
};

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrame) {
    Scenes s;
    World& world = s.world;
    CallLog log;
    GameObject& old = world.CreateObject("Old");
    auto& asker = old.AddComponent<Recorder>(&log);
    asker.quietSteps = true;
    GameObject& later = world.CreateObject("Later");  // updates after the load was asked for
    auto& watcher = later.AddComponent<Recorder>(&log);
    watcher.quietSteps = true;
    world.Frame(0.02);
    log.clear();
    asker.onUpdate = [&](Recorder& self) {
        self.Scenes().LoadScene("Battle");
        EXPECT_TRUE(self.Scenes().LoadPending());
        self.StartRoutine(self.WaitThenWrite(engine::EndOfFrame(), "end of frame"));
    };
    watcher.onUpdate = [&](Recorder& self) {
        self.Write(self.Find("Old") ? "sees Old" : "Old gone");
        self.Write(self.Find("BattleRoot") ? "sees Battle" : "no Battle yet");
    };
    world.Frame(0.02);
    EXPECT_THAT(log, ElementsAre("Later.sees Old", "Later.no Battle yet", "Old.end of frame",
                                 "Later.OnDisable", "Later.OnDestroy", "Old.OnDisable", "Old.OnDestroy"));
    EXPECT_EQ(world.Find("Old"), nullptr);
    GameObject* battle = world.Find("BattleRoot");
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetComponent<Speed>()->seenInAwake, 4.0f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Battle");
    EXPECT_EQ(world.Scenes().ActiveSceneBuildIndex(), 1);
    EXPECT_FALSE(world.Scenes().LoadPending());
}

// Objects marked to survive come through with their children; templates and pooled instances of
// the old scene are gone, as is a surviving instance's pool.
TEST(SceneLoad, WhatSurvivesAndWhatIsGone) {
    Scenes s;
    World& world = s.world;
    GameObject& keeper = world.CreateObject("Music");
    world.CreateObject("Track", &keeper);
    keeper.DontDestroyOnLoad();
    GameObject& templ = world.CreateTemplate("Coin");
    std::vector<GameObject*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(&world.Spawn(templ, {}));
    world.Recycle(*coins[0]);
    world.Recycle(*coins[1]);
    coins[2]->DontDestroyOnLoad();
    ObjectRef pooled(coins[0]), survivor(coins[2]), templRef(templ);
    (void)pooled;
    ASSERT_EQ(world.PooledCount(), 2u);

    world.Scenes().LoadScene("Home");
    world.Frame(0.02);
    EXPECT_EQ(world.Find("Music"), &keeper);
    EXPECT_NE(world.Find("Track"), nullptr);
    EXPECT_FALSE(templRef) << "templates belong to their scene";
    EXPECT_EQ(world.PooledCount(), 0u);
    EXPECT_NE(world.Find("HomeRoot"), nullptr);
    // Music, Track, HomeRoot and the coin that was told to survive.
    EXPECT_EQ(world.ObjectCount(), 4u);
    ASSERT_TRUE(survivor);
    world.Recycle(*survivor.Get());  // its template is gone: destroyed rather than pooled
    EXPECT_FALSE(survivor);
    EXPECT_EQ(world.PooledCount(), 0u);

    // A second load keeps the survivor again and rebuilds the scene afresh.
    world.Scenes().LoadScene("Home");
    world.Frame(0.02);
    EXPECT_EQ(world.Find("Music"), &keeper);
    EXPECT_EQ(world.ObjectCount(), 3u);
    EXPECT_EQ(s.homeBuilds, 2);
}

TEST(SceneLoad, ByNameAliasAndBuildIndex) {
    Scenes s;
    World& world = s.world;
    EXPECT_EQ(world.Scenes().BuildIndexOf("Home"), 0);
    EXPECT_EQ(world.Scenes().BuildIndexOf("Menu"), 0);
    EXPECT_EQ(world.Scenes().BuildIndexOf("Battle"), 1);
    EXPECT_EQ(world.Scenes().BuildIndexOf("Nowhere"), -1);

    world.Scenes().LoadScene(1);
    world.Frame(0.02);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Battle");
    world.Scenes().LoadScene("Menu");
    world.Frame(0.02);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Home");
    EXPECT_EQ(world.Scenes().ActiveSceneBuildIndex(), 0);
    world.Scenes().LoadScene("Battle");
    world.Frame(0.02);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Battle");
    EXPECT_EQ(s.battleBuilds, 2);
    EXPECT_EQ(s.homeBuilds, 1);

    // Unknown names and indexes are logged and change nothing.
    world.Scenes().LoadScene("Nowhere");
    world.Scenes().LoadScene(7);
    world.Scenes().LoadScene(-1);
    EXPECT_FALSE(world.Scenes().LoadPending());
    world.Frame(0.02);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Battle");
    EXPECT_NE(world.Find("BattleRoot"), nullptr);
    EXPECT_TRUE(world.Log().Contains("Nowhere"));
    EXPECT_TRUE(world.Log().Contains("7"));
}

// An asynchronous load reports rising progress over later frames, then completes by building the scene.
TEST(SceneLoad, AsyncReportsProgressAndCompletes) {
    Scenes s;
    World& world = s.world;
    world.CreateObject("Loading");
    const engine::AsyncLoad& load = world.Scenes().LoadSceneAsync("Battle");
    EXPECT_FALSE(load.isDone);
    EXPECT_EQ(load.progress, 0.0f);
    std::vector<float> progress;
    int frames = 0;
    while (!load.isDone && frames < 100) {
        world.Frame(0.02);
        ++frames;
        progress.push_back(load.progress);
        if (!load.isDone) {
            EXPECT_NE(world.Find("Loading"), nullptr) << "the old scene runs while loading";
            EXPECT_EQ(world.Find("BattleRoot"), nullptr);
        }
    }
    ASSERT_TRUE(load.isDone);
    EXPECT_GT(frames, 1) << "completes over later frames, not at once";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_NE(world.Find("BattleRoot"), nullptr);
    EXPECT_EQ(world.Find("Loading"), nullptr);
    EXPECT_EQ(s.battleBuilds, 1);
    support::RunFrames(world, 5);
    EXPECT_EQ(s.battleBuilds, 1) << "built once";
}

}  // namespace
