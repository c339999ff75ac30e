#include "game/screens/PauseInGame.h"

#include "engine/audio/AudioSource.h"
#include "game/player/Player.h"
#include "game/screens/PlayScenes.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"
#include "tests/game/screens/ScreenRig.h"

namespace {

struct PauseScreen : ::testing::Test, ScreenWorld {
    void Pause() { Press("PauseBtn"); }
    float TimeScale() { return world.Time().TimeScale(); }
    engine::Vector2 Screen(float x, float y) { return world.Camera().WorldToScreenPoint({x, y, 0}); }
};

TEST_F(PauseScreen, PauseStopsTheBattleUntilResumedWhateverTheFingerDoes) {
    Start();
    world.Input().PushPointerDown(Screen(0, -3));  // the finger on the ship
    Frames(30);
    Pause();
    const double before = world.Time().GameTime();
    EXPECT_EQ(PlayScenes::CheckPaused, 1);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("panel_Pause"));
    EXPECT_FALSE(Music::THIS->musicAudioSource->IsPlaying());

    world.Input().PushPointerUp(Screen(0, -3));  // the finger lifts while paused
    Frames(20);
    EXPECT_EQ(TimeScale(), 0.0f);
    world.Input().PushPointerDown(Screen(0, -3.5f));
    Frames(20);
    EXPECT_EQ(TimeScale(), 0.0f) << "touching does not restart the battle";
    EXPECT_EQ(world.Time().GameTime(), before);

    Press("btn_Quit");  // the leaderboard
    Frames(5);
    EXPECT_EQ(PlayScenes::CheckPaused, 1);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("panel_Pause"));

    Press("btn_Resume");
    EXPECT_EQ(PlayScenes::CheckPaused, 0);
    EXPECT_GT(TimeScale(), 0.0f) << "the battle goes on, slowed while no finger holds the ship";
    world.Input().PushPointerDown(Screen(0, -3));
    Frames(1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("panel_Pause"));
    EXPECT_TRUE(Music::THIS->musicAudioSource->IsPlaying());
    Frames(10);
    EXPECT_GT(world.Time().GameTime(), before);
}

TEST(PauseScreens, HomeLeavesByMode) {
    const struct {
        const char* scene;
        const char* loads;
        GameState after;
    } cases[] = {{"Level1", "Map_Level", GameState::BeforeStart}, {"Endless", "Main", GameState::HomeScene}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ScreenWorld w;
        w.Start(c.scene);
        w.Frames(1);
        w.Press("PauseBtn");
        w.Frames(1);
        w.Press("btn_Home");
        EXPECT_EQ(PlayScenes::CheckPaused, 0);
        EXPECT_EQ(w.Mode(), c.after);
        w.Frames(1);
        EXPECT_EQ(w.Scene(), c.loads);
        // The finger that tapped HOME lifted over the battle, which slows it; the menus run at full
        // speed whatever the battle left.
        EXPECT_EQ(w.world.Time().TimeScale(), 1.0f);
    }
}

TEST(PauseScreens, ChangeStypeCyclesTheGunFamilies) {
    ScreenWorld w;
    w.Start();
    auto* controls = w.Object("PauseBtn").GetComponent<PlayScenes>();
    ASSERT_NE(controls, nullptr);
    Player* player = Player::instance.Get();
    ASSERT_NE(player, nullptr);
    for (int expected : {1, 2, 0}) {
        controls->ChangeStype();
        EXPECT_EQ(player->numberStypeLast, expected);
    }
}

}  // namespace

namespace {
// P, Space and the pad's Start pause a running battle and resume it; while paused the arrows walk
// the pause panel's buttons (the focus starts on its first) and Enter presses; once the battle is
// over the pause key does nothing.
TEST_F(PauseScreen, ThePauseKeysPauseAndResumeAndTheArrowsWalkThePanel) {
    Start();
    Frames(1);
    auto tap = [&](engine::Key key) {
        world.Input().PushKey(key, true);
        world.Input().PushKey(key, false);
        Frames(1);
    };
    world.Input().PushKey(engine::Key::Up, true);  // steering the ship
    Frames(5);
    ASSERT_EQ(TimeScale(), 1.0f);
    tap(engine::Key::P);
    EXPECT_EQ(PlayScenes::CheckPaused, 1);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("panel_Pause"));
    Frames(1);
    const engine::Vector3 ship = Object("Player_ingame").Position();
    world.Input().PushKey(engine::Key::Up, false);
    Frames(2);
    EXPECT_EQ(TimeScale(), 0.0f) << "letting go of the keys keeps the pause";
    engine::Button* focus = engine::Button::FocusedButton(world);
    ASSERT_NE(focus, nullptr) << "a keyboard player sees the focus on the panel at once";
    const std::string first = focus->Object().Name();
    tap(engine::Key::Down);
    tap(engine::Key::Up);
    EXPECT_EQ(Object("Player_ingame").Position(), ship) << "the arrows walk the panel, not the ship";
    ASSERT_NE(engine::Button::FocusedButton(world), nullptr);
    EXPECT_EQ(engine::Button::FocusedButton(world)->Object().Name(), first);

    tap(engine::Key::Space);
    EXPECT_EQ(PlayScenes::CheckPaused, 0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("panel_Pause"));

    world.Input().PushPadButton(engine::PadButton::Start, true);
    Frames(1);
    EXPECT_EQ(PlayScenes::CheckPaused, 1) << "the pad's Start";
    world.Input().PushPadButton(engine::PadButton::Start, false);
    Frames(1);
    engine::Button::Focus(world, &Button("btn_Resume"));
    tap(engine::Key::Enter);
    EXPECT_EQ(PlayScenes::CheckPaused, 0) << "Enter pressed the focused resume";

    Object("PauseBtn").SetActive(false);  // as at the end of a battle
    tap(engine::Key::P);
    EXPECT_EQ(PlayScenes::CheckPaused, 0);
}
}  // namespace

namespace {
// The pause key and the back key in one frame are one step: into the pause from the battle, out of
// it from the panel; never a resume followed at once by a second pause (or the reverse).
TEST(PauseScreens, ThePauseKeyAndTheBackKeyTogetherTakeOneStep) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "from the pause panel" : "from the battle");
        ScreenWorld w;
        w.Start();
        w.Frames(1);
        if (paused) {
            w.Press("PauseBtn");
            w.Frames(2);
            ASSERT_EQ(PlayScenes::CheckPaused, 1);
        }
        w.world.Input().PushKey(engine::Key::P, true);
        w.world.Input().PushBackKey();
        w.Frames(1);
        w.world.Input().PushKey(engine::Key::P, false);
        w.Frames(2);
        EXPECT_EQ(PlayScenes::CheckPaused, paused ? 0 : 1);
        EXPECT_EQ(w.Shown("panel_Pause"), !paused);
        EXPECT_EQ(w.world.Time().TimeScale(), paused ? 1.0f : 0.0f);
        EXPECT_EQ(Music::THIS->musicAudioSource->IsPlaying(), paused);
    }
}

// A pause taken in the second between the outcome and its panel: resuming brings up the panel, and
// the battle's music, which ended with the battle, stays off over it (the gun loop too).
TEST(PauseScreens, ResumingAfterTheOutcomeLeavesTheBattleSilent) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        ScreenWorld w;
        w.Start();
        w.Frames(30);
        ASSERT_TRUE(Music::THIS->musicAudioSource->IsPlaying());
        if (won)
            w.gm->Victory();
        else
            w.gm->Defeat();
        w.Frames(10);
        w.Press("PauseBtn");
        w.Frames(2);
        w.Press("btn_Resume");
        EXPECT_FALSE(Music::THIS->musicAudioSource->IsPlaying());
        EXPECT_FALSE(FXSound::THIS->fxSound->IsPlaying());
        const char* panel = won ? "panel_Victory" : "panel_Defeat";
        for (int i = 0; i < 120 && !w.Shown(panel); ++i) w.Frames(1);
        ASSERT_TRUE(w.Shown(panel));
        EXPECT_FALSE(Music::THIS->musicAudioSource->IsPlaying()) << "no battle track over the panel";
    }
}
}  // namespace
