#pragma once
// The screen tests' rig: a world on a recording device with the game's scenes, started by name as
// a run starts them (the loading scene, the menus, a level or the endless mode), and what the tests
// do and read on it. A press is a real tap: down and up on the button's centre, through the same
// hit test as a finger, so a press on a button that is hidden, covered, locked or off the screen
// fails the test. One world exists at a time: a table of cases makes one ScreenWorld per case, in
// the loop's scope.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/RecordingPlatform.h"
#include "support/Tap.h"

struct ScreenWorld {
    static constexpr double kFrame = 1.0 / 60.0;
    headless::RecordingPlatform device;
    engine::World world;
    /// The battle state of a battle scene (null on the menus).
    GameManagerBehavior* gm = nullptr;

    /// `totalLevelDone` (>= 0) is stored as the levels won before the first scene starts.
    explicit ScreenWorld(int totalLevelDone = -1, engine::WorldConfig config = {}) : world(config) {
        world.Platform().Use(device);
        RegisterScenes(world.Scenes());
        if (totalLevelDone >= 0) world.Prefs().SetInt(Keys::TotalLevelDone, totalLevelDone);
    }
    // A button bound twice to one call is a wiring fault whichever test meets it.
    ~ScreenWorld() {
        EXPECT_FALSE(world.Log().Contains(engine::Button::kBoundTwice)) << "a button's call was bound twice";
    }

    /// Starts `scene` ("Main", "Map_Level", "Level1", "Endless", ...) and runs its first frame.
    void Start(std::string_view scene = "Level1") {
        StartScene(world, scene);
        gm = world.FindComponent<GameManagerBehavior>(Objects::GameManager);
        Frames(1);
    }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    /// Frames until the pending (asynchronous) scene load is done.
    void Settle() { Frames(8); }
    std::string Scene() { return world.Scenes().ActiveSceneName(); }

    engine::GameObject* Find(std::string_view name) { return world.Find(name); }
    bool Shown(std::string_view name) { return Find(name) != nullptr; }
    /// The named active object (a test failure when there is none).
    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Button& Button(std::string_view name) { return *Object(name).GetComponent<engine::Button>(); }
    /// Taps the named button and runs the frame that sees the tap.
    void Press(std::string_view name) {
        TapAndCheck(world, name, [&] { Frames(1); });
    }
    /// Presses the back key and runs the frame that sees it.
    void Back() {
        world.Input().PushBackKey();
        Frames(1);
    }
    /// The text of the named active label.
    std::string Text(std::string_view name) { return Object(name).GetComponent<engine::Label>()->Text(); }
    int Figure(std::string_view name) { return std::stoi(Text(name)); }
    int Pref(std::string_view key, int missing = 0) { return world.Prefs().GetInt(key, missing); }
    void SetPref(std::string_view key, int value) { world.Prefs().SetInt(key, value); }
    GameState Mode() { return TrackingSceneController::Instance()->gameState; }

    /// Ends the battle with `score` after `seconds`, and runs until the panel `panel` is up.
    void End(bool won, int score, int seconds, std::string_view panel) {
        ASSERT_NE(gm, nullptr) << "no battle to end";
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
