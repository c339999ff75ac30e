// Where the outcome screens' buttons lead, by game mode.

#include "tests/game/screens/ScreenRig.h"

namespace {

TEST(OutcomeButtons, LeadWhereTheModeSays) {
    struct Case {
        bool won;
        const char* scene;
        const char* button;
        const char* loads;  // empty: no scene load
        GameState after;
    };
    const Case cases[] = {
        {true, "Level1", "btn_Next", "Map_Level", GameState::BeforeStart},
        {true, "Level1", "btn_Back", "Map_Level", GameState::BeforeStart},
        {true, "Level1", "btn_Replay", "", GameState::AdventureScene},
        {true, "Endless", "btn_Next", "Main", GameState::HomeScene},
        {true, "Endless", "btn_Back", "Main", GameState::HomeScene},
        {true, "Endless", "btn_Replay", "Endless", GameState::EndlessScene},
        {false, "Level1", "btn_Replay", "", GameState::AdventureScene},
        {false, "Level1", "btn_Back", "Map_Level", GameState::BeforeStart},
        {false, "Endless", "btn_Replay", "Endless", GameState::EndlessScene},
        {false, "Endless", "btn_Back", "Main", GameState::HomeScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "victory " : "defeat ") + c.scene + " " + c.button);
        const char* panel = c.won ? "panel_Victory" : "panel_Defeat";
        ScreenWorld w;
        w.Start(c.scene);
        w.End(c.won, 2000, 20, panel);
        const std::string scene = w.Scene();
        w.Press(c.button);  // a load it asks for is done at the end of the frame
        EXPECT_EQ(w.Mode(), c.after);
        if (*c.loads == 0) {
            EXPECT_EQ(w.Scene(), scene);
            EXPECT_FALSE(w.Shown(panel));
            EXPECT_TRUE(w.Shown("panel_BeforePlay")) << "replay goes through this scene's shop";
            EXPECT_EQ(w.Text("text_Level"), "LEVEL 1");
            continue;
        }
        EXPECT_EQ(w.Scene(), c.loads);
    }
}

}  // namespace

namespace {
// One back key, one step back, in a battle scene: it pauses the battle and resumes it; on the
// outcome panels it goes home as their home button does; the shop that replay opens goes to the
// map, and its booster help goes back to its cards.
TEST(BattleBackKey, GoesOneStepBackFromEveryScreenOfTheBattle) {
    const auto back = [](ScreenWorld& w) {
        w.world.Input().PushBackKey();
        w.Frames(1);
    };
    {
        ScreenWorld w;
        w.Start("Level1");
        w.Frames(30);
        back(w);
        EXPECT_TRUE(w.Shown("panel_Pause"));
        EXPECT_EQ(w.world.Time().TimeScale(), 0.0f);
        back(w);
        EXPECT_FALSE(w.Shown("panel_Pause"));
        EXPECT_EQ(w.world.Time().TimeScale(), 1.0f);
        EXPECT_FALSE(w.world.Scenes().LoadPending());
    }
    struct Case {
        bool won;
        const char* scene;
        const char* loads;
        GameState after;
    };
    for (const Case& c : {Case{true, "Level1", "Map_Level", GameState::BeforeStart},
                          Case{false, "Level1", "Map_Level", GameState::BeforeStart},
                          Case{true, "Endless", "Main", GameState::HomeScene},
                          Case{false, "Endless", "Main", GameState::HomeScene}}) {
        SCOPED_TRACE(std::string(c.won ? "victory " : "defeat ") + c.scene);
        ScreenWorld w;
        w.Start(c.scene);
        w.End(c.won, 2000, 20, c.won ? "panel_Victory" : "panel_Defeat");
        w.Frames(1);
        back(w);
        EXPECT_FALSE(w.Shown("panel_Pause")) << "no pause over the outcome";
        EXPECT_EQ(w.Mode(), c.after);
        w.Frames(1);
        EXPECT_EQ(w.world.Scenes().ActiveSceneName(), c.loads);
    }
    {
        ScreenWorld w;
        w.Start("Level1");
        w.End(false, 2000, 20, "panel_Defeat");
        w.Frames(1);
        w.Press("btn_Replay");
        w.Frames(1);
        ASSERT_TRUE(w.Shown("panel_BeforePlay"));
        w.Press("btn_Info");
        w.Frames(1);
        back(w);
        EXPECT_TRUE(w.Shown("panel_BeforePlay")) << "the help goes back to the cards";
        EXPECT_TRUE(w.Shown("btn_Start"));
        EXPECT_FALSE(w.Shown("btn_InfoBack"));
        EXPECT_FALSE(w.world.Scenes().LoadPending());
        back(w);
        EXPECT_EQ(w.Mode(), GameState::AdventureScene);
        w.Frames(1);
        EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Map_Level");
    }
}
}  // namespace

namespace {
// The ship's "TOUCH TO FIGHT" hint is the battle's: an outcome panel, see-through, hides it.
TEST(OutcomePanels, HideTheTouchHint) {
    for (bool won : {true, false}) {
        ScreenWorld w;
        w.Start("Level1");
        w.world.Input().PushPointerDown({270, 800});
        w.Frames(2);
        w.world.Input().PushPointerUp({270, 800});
        w.Frames(2);
        ASSERT_TRUE(w.Shown("PauseObj")) << "the finger lifted: the hint shows";
        w.End(won, 2000, 20, won ? "panel_Victory" : "panel_Defeat");
        EXPECT_FALSE(w.Shown("PauseObj")) << won;
    }
}
}  // namespace
