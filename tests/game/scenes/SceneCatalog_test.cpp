/*
 * Pins the order, names and build indexes of the game's scenes, then starts them in fresh worlds
 * to see what they hold. The expected order is written out here instead of being read from
 * SceneTable, so a scene moved or renamed by mistake fails. Battle scenes are reached by name and
 * by build index and compared with the content catalogue's level. Menu scenes must hand their
 * game-mode holder on to a battle, and the last test searches the object trees for button calls
 * bound twice.
 */
#include "game/scenes/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/content/ContentCatalog.h"

namespace {
// Gives 27 names: Main is 0 and Map_Level 1, so level n sits at n + 1 (Level1 at 2, Level23 at
// 24), with Endless at 25 and Loading at 26. The battle test below relies on the same n + 1.
std::vector<std::string> ExpectedOrder() {
    std::vector<std::string> order{"Main", "Map_Level"};
    for (int n = 1; n <= 23; ++n) order.push_back("Level" + std::to_string(n));
    order.insert(order.end(), {"Endless", "Loading"});
    return order;
}

TEST(SceneCatalog, TheBuildOrderStartsAtTheHomeScreenAndEndsWithTheLoadingScene) {
    std::vector<std::string> names;
    for (const SceneEntry& e : SceneTable()) names.push_back(e.name);
    EXPECT_EQ(names, ExpectedOrder());

    engine::World world;
    RegisterScenes(world.Scenes());
    // A fatal check, because the loop indexes the expected list by the registered count and would
    // run past its end if there were more scenes than names.
    ASSERT_EQ(world.Scenes().SceneCount(), int(ExpectedOrder().size()));
    for (int i = 0; i < world.Scenes().SceneCount(); ++i) {
        EXPECT_EQ(world.Scenes().SceneName(i), ExpectedOrder()[std::size_t(i)]);
        EXPECT_EQ(world.Scenes().BuildIndexOf(ExpectedOrder()[std::size_t(i)]), i);
    }
    // Both spellings of the map reach the same scene; no other name does.
    EXPECT_EQ(world.Scenes().BuildIndexOf("Map_level"), 1);
    // An unknown name gives -1. Level0 and Level24 lie just outside the range 1 to 23.
    EXPECT_EQ(world.Scenes().BuildIndexOf("map_level"), -1);
    EXPECT_EQ(world.Scenes().BuildIndexOf("Level0"), -1);
    EXPECT_EQ(world.Scenes().BuildIndexOf("Level24"), -1);
}

// The level a battle scene was built with: its number and how many turns its flow holds.
void ExpectBattleOf(engine::World& world, const std::string& scene, int scenesValue) {
    // A fatal assertion leaves this helper alone; the calling test carries on. The null checks
    // must be fatal, since the pointers are dereferenced right after them.
    ASSERT_EQ(world.Scenes().ActiveSceneName(), scene);
    const auto* gm = world.FindObjectOfType<GameManagerBehavior>();
    ASSERT_NE(gm, nullptr) << scene;
    EXPECT_EQ(gm->scenesValue, scenesValue) << scene;
    ContentErrors errors;
    const LevelData* level = ContentCatalog::Level(scene, errors);
    ASSERT_NE(level, nullptr) << scene;
    const auto* manager = world.FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr) << scene;
    EXPECT_EQ(manager->Level.size(), level->turns.size()) << scene;
}

// The counter runs one past the last level, and that extra step stands for Endless: with 23
// levels, n = 24 expects scenesValue 24 and build index 25. Each route gets its own World, so the
// second cannot pass on objects the first one loaded.
TEST(SceneCatalog, EveryBattleSceneLoadsItsLevelByNameAndByBuildIndex) {
    ContentCatalog::SetDirectory({});
    for (int n = 1; n <= Scenes::kLevelCount + 1; ++n) {
        const std::string scene = n <= Scenes::kLevelCount ? Scenes::Level(n) : std::string(Scenes::Endless);
        {
            engine::World world;
            RegisterScenes(world.Scenes());
            StartScene(world, scene);
            ExpectBattleOf(world, scene, n);
            EXPECT_EQ(TrackingSceneController::Instance()->gameState,
                      n <= Scenes::kLevelCount ? GameState::AdventureScene : GameState::EndlessScene);
        }
        {
            engine::World world;
            RegisterScenes(world.Scenes());
            world.Scenes().LoadScene(world.Scenes().BuildIndexOf(scene));
            world.Frame(0.0);
            ExpectBattleOf(world, scene, n);
            EXPECT_EQ(world.Scenes().ActiveSceneBuildIndex(), n + 1);
        }
    }
}

TEST(SceneCatalog, MenuScenesKeepTheLongLivedObjectsForTheBattlesReachedFromThem) {
    struct Case {
        const char* load;
        const char* active;
        const char* onlyHere;  // an object only this screen has
        GameState mode;
    };
    for (Case c : {Case{"Main", "Main", "EndlessBtn", GameState::HomeScene},
                   Case{"Map_level", "Map_Level", "btn_Level23", GameState::BeforeStart},
                   Case{"Loading", "Loading", "ProgressBar", GameState::HomeScene}}) {
        engine::World world;
        RegisterScenes(world.Scenes());
        StartScene(world, c.load);
        EXPECT_EQ(world.Scenes().ActiveSceneName(), c.active);
        EXPECT_NE(world.Find(c.onlyHere), nullptr) << c.load;
        ASSERT_NE(TrackingSceneController::Instance(), nullptr) << c.load;
        EXPECT_EQ(TrackingSceneController::Instance()->gameState, c.mode) << c.load;
        EXPECT_EQ(world.FindObjectOfType<GameManagerBehavior>(), nullptr) << c.load;
        // A battle reached from it keeps the same game-mode holder.
        TrackingSceneController* holder = TrackingSceneController::Instance();
        StartScene(world, "Level1");
        world.Frame(1.0 / 60);
        EXPECT_EQ(TrackingSceneController::Instance(), holder);
        EXPECT_NE(world.FindObjectOfType<GameManagerBehavior>(), nullptr);
    }
}

// Each button of every scene (hidden panels included) runs each of its calls once a click: the
// builder binds them, and a call bound again, there or by a screen when it starts, is reported.
void ExpectEachCallOnce(const engine::GameObject& o, const std::string& scene) {
    // Compares each pair of calls once, as j starts after i: three calls give 0-1, 0-2 and 1-2. A
    // button with fewer than two calls has no pair and passes.
    if (const auto* button = o.GetComponent<engine::Button>())
        for (std::size_t i = 0; i < button->onClick.size(); ++i)
            for (std::size_t j = i + 1; j < button->onClick.size(); ++j) {
                EXPECT_FALSE(button->onClick[i].SameCall(button->onClick[j])) << scene << ": " << o.Name();
            }
    for (const engine::GameObject* child : o.Children()) ExpectEachCallOnce(*child, scene);
}

TEST(SceneCatalog, NoSceneBindsAButtonsCallTwice) {
    for (const SceneEntry& entry : SceneTable()) {
        engine::World world;
        RegisterScenes(world.Scenes());
        StartScene(world, entry.name);
        // Screens may bind calls when they start, so a few frames run before the checks. The log
        // shows a repeat that was reported; the walk looks at the lists themselves and would also
        // find one that was not.
        for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
        EXPECT_FALSE(world.Log().Contains(engine::Button::kBoundTwice)) << entry.name;
        for (const engine::GameObject* root : world.Roots()) ExpectEachCallOnce(*root, entry.name);
    }
}
}  // namespace
