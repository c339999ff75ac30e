// The autoplay through the menus, from a new player's empty save to the endless mode opening.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/HeadlessRun.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/battle/Names.h"
#include "game/scenes/SceneCatalog.h"

namespace {
TEST(MenuAutoplay, FromAnEmptySaveWinsTheFirstLevelsInOrderAndOpensTheEndlessMode) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("vexmoor-menu-autoplay-" + std::to_string(::getpid()) + ".prefs");
    std::filesystem::remove(prefs);
    RunOptions o;
    o.scene = "Main";
    o.autoplay = true;
    o.preferences = prefs.string();
    o.frames = 13500;
    std::string error;
    auto summary = RunHeadless(o, error);
    ASSERT_TRUE(summary) << error;
    EXPECT_GE(summary->levelsWon, 4);
    EXPECT_EQ(summary->scene, Scenes::Level(summary->levelsWon + 1))
        << "on to the next level through the map";

    engine::WorldConfig config;
    config.preferencesFile = prefs.string();
    {
        engine::World world(config);
        EXPECT_EQ(world.Prefs().GetInt(Keys::TotalLevelDone), summary->levelsWon);
        // Each level was won on its own turn: every record up to the last level won, none past it.
        for (int level = 1; level <= summary->levelsWon; ++level)
            EXPECT_GT(world.Prefs().GetInt(Keys::HighScore(level)), 0) << level;
        EXPECT_EQ(world.Prefs().GetInt(Keys::HighScore(summary->levelsWon + 1)), 0);
        RegisterScenes(world.Scenes());
        StartScene(world, "Main");
        world.Frame(1.0 / 60);
        EXPECT_TRUE(world.Find("EndlessBtn")->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(world.Find("UnlockGameObj"), nullptr);
    }
    std::filesystem::remove(prefs);
}
}  // namespace
