#pragma once
// A battle scene loaded by name as a run loads it (level 1 or the endless mode), with its outcome
// panels, pause and shop, and the helpers the screen tests share. One world exists at a time: a
// table of cases makes one ScreenWorld per case, in the loop's scope.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/scenes/SceneCatalog.h"

struct ScreenWorld {
    static constexpr double kFrame = 1.0 / 60.0;
    engine::World world;
    GameManagerBehavior* gm = nullptr;

    /// Loads `scene` ("Level1", "Endless") in its game mode and runs its first frame.
    void Build(std::string_view scene = "Level1") {
        RegisterScenes(world.Scenes());
        StartScene(world, scene);
        gm = world.FindComponent<GameManagerBehavior>(Objects::GameManager);
        ASSERT_NE(gm, nullptr);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Shown(std::string_view name) { return world.Find(name) != nullptr; }
    engine::Button& Button(std::string_view name) { return *Object(name).GetComponent<engine::Button>(); }
    /// Clicks the named active button, as a tap on it would.
    void Press(std::string_view name) { Button(name).Click(); }
    /// The text of the named active label.
    std::string Text(std::string_view name) { return Object(name).GetComponent<engine::Label>()->Text(); }
    int Figure(std::string_view name) { return std::stoi(Text(name)); }
    int Pref(std::string_view key, int missing = 0) { return world.Prefs().GetInt(key, missing); }
    void SetPref(std::string_view key, int value) { world.Prefs().SetInt(key, value); }
    GameState Mode() { return TrackingSceneController::Instance()->gameState; }

    /// Ends the battle with `score` after `seconds`, and runs until the panel `panel` is up.
    void End(bool won, int score, int seconds, std::string_view panel) {
        gm->Score(score);
        gm->time = seconds;  // what the win is settled with; time stands still once it is over
        if (won)
            gm->Victory();
        else
            gm->Defeat();
        for (int i = 0; i < 600 && !Shown(panel); ++i) Frames(1);
        ASSERT_TRUE(Shown(panel));
    }
};

struct ScreenRig : ::testing::Test, ScreenWorld {};
