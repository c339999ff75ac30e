// Where the outcome screens' buttons lead, by game mode.

#include "tests/game/screens/ScreenRig.h"

namespace {

// Ends a battle won or lost in each mode, presses one button of the outcome panel and checks the
// mode and scene that follow. Level1 leads back to the map and Endless to the home screen, except
// for replay: Endless loads itself again, while Level1 stays loaded and opens its shop.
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
        w.Build(c.scene);
        w.End(c.won, 2000, 20, panel);
        w.Frames(1);  // the buttons are bound when the panel's scene start runs
        w.Press(c.button);
        EXPECT_EQ(w.Mode(), c.after);
        // Checked before another frame runs, while a requested load is still waiting. An empty
        // name starts with the terminating zero, so the comparison then expects no load.
        EXPECT_EQ(w.world.Scenes().LoadPending(), *c.loads != 0);
        if (*c.loads == 0) {
            EXPECT_FALSE(w.Shown(panel));
            EXPECT_TRUE(w.Shown("panel_BeforePlay")) << "replay goes through this scene's shop";
            EXPECT_EQ(w.Text("text_Level"), "LEVEL 1");
            continue;
        }
        // The waiting load is carried out in this frame, so only now can the active scene be
        // compared.
        w.Frames(1);
        EXPECT_EQ(w.world.Scenes().ActiveSceneName(), c.loads);
    }
}

}  // namespace
