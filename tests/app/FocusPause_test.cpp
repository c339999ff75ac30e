/*
 * Checks what a loss of focus does to a battle, which PauseForFocusLoss takes to be running only
 * while an object named kPauseButtonName is active. Each case builds a bare world, with or without
 * a listener on that button, then reads the returned FocusPause value, the time scale and how
 * often the listener ran.
 */
#include "app/FocusPause.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {

// The count belongs to the fixture and must be set before the button is pressed, because Pause
// writes through it.
struct Paused : engine::Behaviour<Paused> {
    int* count = nullptr;
    void Pause() {
        ++*count;
        GetWorld().Time().SetTimeScale(0);
    }
};

struct FocusLoss : ::testing::Test {
    engine::World world;
    int pauses = 0;
    engine::Button* button = nullptr;
    void Battle(bool withPauseControls) {
        engine::GameObject& o = world.CreateObject(kPauseButtonName);
        button = &o.AddComponent<engine::Button>();
        if (withPauseControls) {
            auto& p = o.AddComponent<Paused>();
            p.count = &pauses;
            button->AddListener(p, &Paused::Pause);
        }
        world.Frame(1.0 / 60.0);
    }
};

TEST_F(FocusLoss, OutsideABattleNothingHappens) {
    world.CreateObject("Menu");
    EXPECT_EQ(PauseForFocusLoss(world), FocusPause::NotInBattle);
    EXPECT_EQ(world.Time().TimeScale(), 1.0f);
    Battle(true);
    button->Object().SetActive(false);  // the battle is over: its pause button is hidden
    EXPECT_EQ(PauseForFocusLoss(world), FocusPause::NotInBattle);
    EXPECT_EQ(pauses, 0);
}

TEST_F(FocusLoss, TheBattlesOwnPauseRunsOnceAndNothingResumesIt) {
    Battle(true);
    EXPECT_EQ(PauseForFocusLoss(world), FocusPause::PauseButton);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(world.Time().TimeScale(), 0.0f);
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.Time().TimeScale(), 0.0f) << "focus coming back does not resume";
    // Time already stands still here, so the second loss reports AlreadyPaused and leaves the
    // button unpressed.
    EXPECT_EQ(PauseForFocusLoss(world), FocusPause::AlreadyPaused);
    EXPECT_EQ(pauses, 1);
}

TEST_F(FocusLoss, WithoutPauseControlsTimeStops) {
    Battle(false);
    EXPECT_EQ(PauseForFocusLoss(world), FocusPause::TimeScale);
    // Read after the pause, so ten frames without a change show that the time scale alone holds
    // the game clock.
    double before = world.Time().GameTime();
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.Time().GameTime(), before);
}

}  // namespace
