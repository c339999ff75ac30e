/*
 * Assembles the victory, defeat and pause popups of a battle and wires their buttons to the screen
 * component on each panel's root. Victory and defeat share one path: a popup, a column of result
 * rows bound to the component's fields, a spacer, then the action buttons. Pause has just a column
 * of buttons, and it also equips the battle's pause button with the component that opens it. The
 * setup's canvas must exist before the call, since each builder dereferences it.
 */
#include "game/scenes/OutcomePanels.h"

#include "engine/scene/World.h"
#include "game/scenes/BurstTemplate.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/Defeat.h"
#include "game/screens/EndlessCoinEarn.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/PauseInGame.h"
#include "game/screens/PlayScenes.h"
#include "game/screens/Victory.h"

using engine::Button;
using engine::GameObject;
using engine::Label;
using engine::Ref;
using engine::Vector2;
using engine::World;

namespace {
// The outcome panels draw over the HUD; the pre-level shop over them.
constexpr int kOrder = 20;
constexpr float kPanelWidth = 6.2f;
// A wide button over a row of a home button and a replay button.
constexpr Vector2 kWide{5.0f, 0.95f};
constexpr Vector2 kHome{0.95f, 0.9f};
// Home, the gap of 0.3 and replay add up to 0.95 + 0.3 + 3.75 = 5.0, the width of the wide button
// above them, so both edges line up. Change one width and the others must follow.
constexpr Vector2 kReplay{3.75f, 0.9f};
// Between a result's figures and its buttons.
constexpr float kBeforeVictoryButtons = 0.31f;
constexpr float kBeforeDefeatButtons = 0.57f;

// Returns a handle to the figure's label, not to the row, because the screen components write
// their numbers into that label. Rows start hidden unless `shown` is set.
Ref<Label> Row(World& world, GameObject& rows, std::string_view name, std::string_view caption,
               engine::Color color, bool shown = false, float size = 0.36f, std::string_view icon = {}) {
    return Ref<Label>(ui::AddCountedFigure(world, rows, name, caption, size, color, shown, icon).value);
}

Button& Action(World& world, GameObject& parent, std::string_view name, Vector2 size,
               std::string_view caption, std::string_view icon, engine::Color face) {
    return ui::AddActionButton(world, parent, name, size, caption, icon, face);
}

// The rows of a result, close together, under the title.
GameObject& Rows(World& world, const ui::Popup& popup) {
    return ui::AddColumn(world, *popup.body, "Rows", 0.14f).Object();
}

// The component goes on the panel's root beside the screen component, while its label sits among
// the rows. `paidShare` is a divisor: 1 pays the full amount, and 10 turns 50 earned coins into 5.
void AddEndlessCoins(World& world, GameObject& panel, GameObject& rows, int paidShare) {
    Label& earned =
        *Row(world, rows, "CoinsEarnText", "COINS EARNED", ui::palette::Gold, true, 0.36f, "icon.coin");
    auto& coins = panel.AddComponent<EndlessCoinEarn>();
    coins.CoinsEarnText = Ref<Label>(&earned);
    coins.paidShare = paidShare;
}

// The result rows both outcome screens count up: score, time, bonus, total and the record.
struct ResultRows {
    Ref<Label> score, time, bonus, total, record;
};

// The order of the calls is the order of the rows in the column, with the rule separating the
// parts from the total. The record is the one row shown from the start; the other four wait for
// the screen to reveal them.
ResultRows AddResultRows(World& world, GameObject& rows, std::string_view bonusCaption) {
    ResultRows r;
    r.score = Row(world, rows, "text_Score", "SCORE", ui::palette::Text);
    r.time = Row(world, rows, "text_Time", "TIME", ui::palette::Accent);
    r.bonus = Row(world, rows, "text_Bonus", bonusCaption, ui::palette::Accent);
    ui::AddRule(world, rows);
    r.total = Row(world, rows, "text_Total", "TOTAL", ui::palette::Gold, false, 0.46f);
    r.record = Row(world, rows, "text_HighScore", "BEST", ui::palette::Text, true);
    return r;
}

// Victory and defeat read the same five figures back from their labels.
template <class Screen>
void BindRows(Screen& screen, const ResultRows& rows) {
    // A template lets both screens be filled without a common base class; a screen type fits as
    // long as it has these five fields under the same names.
    screen.text_Score = rows.score;
    screen.text_Time = rows.time;
    screen.text_Bonus = rows.bonus;
    screen.text_Total = rows.total;
    screen.text_HighScore = rows.record;
}

// The back key on `panel` presses `button` (its way home), over what is drawn under the panel.
void PressOnBack(GameObject& panel, Button& button) {
    // The component sits on the panel itself, so it shares the panel's active state, and its order
    // matches the panel's drawing order.
    auto& back = panel.AddComponent<EscapeEventBack>();
    back.backButton = Ref<Button>(&button);
    back.order = kOrder;
}

// The buttons at the bottom, `room` under the figures: a wide one over a row of the home and replay
// buttons.
GameObject& Actions(World& world, const ui::Popup& popup, float room) {
    // An empty box of zero width takes up `room` in the body's column, so this call has to come
    // after the rows are added and before the buttons.
    ui::AddBox(world, *popup.body, "Space", {0, room});
    return ui::AddColumn(world, *popup.body, "Actions", 0.22f).Object();
}

// The same object names, such as btn_Back, btn_Replay and text_Score, appear in the defeat panel
// too, so a lookup by name has to start from one panel's root.
GameObject& BuildVictory(World& world, const OutcomePanelSetup& setup) {
    ui::Popup popup = ui::AddPopup(world, *setup.canvas, "panel_Victory", "VICTORY",
                                   {kPanelWidth, ui::kFitContent}, ui::palette::Gold, kOrder);
    ui::AddTitleIcons(world, popup, "icon.star");
    GameObject& panel = *popup.root;
    auto& v = panel.AddComponent<Victory>();
    GameObject& rows = Rows(world, popup);
    // The component has to exist before this, as the rows are bound straight into its fields.
    BindRows(v, AddResultRows(world, rows, "TIME BONUS"));
    ui::AddRule(world, rows);
    v.text_GOLD = Row(world, rows, "text_GOLD", "COINS", ui::palette::Gold, false, 0.36f, "icon.coin");
    if (setup.endless) AddEndlessCoins(world, panel, rows, 1);  // a win pays every coin picked up

    GameObject& actions = Actions(world, popup, kBeforeVictoryButtons);
    Action(world, actions, "btn_Next", kWide, "NEXT", "icon.star", ui::palette::Go)
        .AddListener(v, &Victory::OnClick_Next);
    GameObject& row = ui::AddButtonRow(world, actions, "Buttons", 0.3f, kReplay.y).Object();
    Button& home = Action(world, row, "btn_Back", kHome, {}, "icon.home", ui::palette::Quiet);
    home.AddListener(v, &Victory::OnClick_Back);
    Action(world, row, "btn_Replay", kReplay, "REPLAY", "icon.play", ui::palette::Reward)
        .AddListener(v, &Victory::OnClick_Replay);
    v.panel_Victory = &panel;
    v.panel_BeforePlay = setup.beforePlay;
    // The back key goes through the home button, so it runs the same handler as a press and can't
    // drift from it.
    PressOnBack(panel, home);

    BurstSpec burst;
    burst.templateName = "VictoryBurst";
    burst.look = "fx.sparkle";
    burst.size = 4.5f;
    burst.seconds = 0.5f;
    burst.startScale = 0.4f;
    burst.peakScale = 1.0f;
    burst.endScale = 1.3f;
    burst.warmTint = {1.0f, 0.95f, 0.6f, 1};
    // Alpha ends at 0, so the burst fades out while it is still growing.
    burst.endTint = {1.0f, 0.8f, 0.3f, 0};
    v.particle = MakeBurstTemplate(world, burst);
    // The burst gets order 25, above the panel's base order of 20, or it would be hidden behind
    // the panel it celebrates. A template without a visual is left as it is.
    if (auto* look = v.particle->GetComponent<engine::Visual>()) look->sortingOrder = kOrder + 5;
    return panel;
}

GameObject& BuildDefeat(World& world, const OutcomePanelSetup& setup) {
    ui::Popup popup = ui::AddPopup(world, *setup.canvas, "panel_Defeat", "DEFEAT",
                                   {kPanelWidth, ui::kFitContent}, ui::palette::Danger, kOrder);
    ui::AddTitleIcons(world, popup, "icon.close");
    GameObject& panel = *popup.root;
    auto& d = panel.AddComponent<Defeat>();
    GameObject& rows = Rows(world, popup);
    BindRows(d, AddResultRows(world, rows, "BONUS"));
    if (setup.endless) AddEndlessCoins(world, panel, rows, 10);  // a loss pays a tenth

    GameObject& actions = Actions(world, popup, kBeforeDefeatButtons);
    // In a slot that keeps its room once the one revive is used: the buttons under it stay put.
    GameObject& slot = ui::AddBox(world, actions, "TakeHeathSlot", {0, kWide.y});
    Button& revive = Action(world, slot, "btn_TakeHeath", kWide, "REVIVE", "icon.play", ui::palette::Go);
    ui::Layout(revive.Object()).Stretch();
    revive.AddListener(d, &Defeat::OnClick_TakeHeath);
    d.btn_TakeHeath = Ref<Button>(&revive);
    // Both fields refer to the same button; set them together if the button is ever replaced.
    d.TakeHeathBtn = d.btn_TakeHeath;
    GameObject& row = ui::AddButtonRow(world, actions, "Buttons", 0.3f, kReplay.y).Object();
    Button& home = Action(world, row, "btn_Back", kHome, {}, "icon.home", ui::palette::Quiet);
    home.AddListener(d, &Defeat::OnClick_Back);
    Action(world, row, "btn_Replay", kReplay, "REPLAY", "icon.play", ui::palette::Reward)
        .AddListener(d, &Defeat::OnClick_Replay);
    d.panel_Defeat = &panel;
    d.panel_BeforePlay = setup.beforePlay;
    // The revive needs the ship's moving object, which is why defeat takes it from the setup and
    // victory does not.
    d.Player_Ingame = setup.ship;
    PressOnBack(panel, home);
    return panel;
}

GameObject& BuildPause(World& world, const OutcomePanelSetup& setup) {
    ui::Popup popup = ui::AddPopup(world, *setup.canvas, "panel_Pause", "PAUSED",
                                   {kPanelWidth, ui::kFitContent}, ui::palette::Accent, kOrder);
    ui::AddTitleIcons(world, popup, "icon.pause");
    GameObject& panel = *popup.root;
    auto& p = panel.AddComponent<PauseInGame>();
    // A little more room under the buttons than the panel's edge gives.
    GameObject& column =
        ui::AddColumn(world, *popup.body, "Buttons", 0.22f).SetPadding({0, 0, 0, 0.19f}).Object();
    Button& resume =
        Action(world, column, "btn_Resume", {4.6f, 1.0f}, "RESUME", "icon.play", ui::palette::Go);
    resume.AddListener(p, &PauseInGame::OnClick_Resume);
    Action(world, column, "btn_Home", {4.6f, 0.9f}, "HOME", "icon.home", ui::palette::Quiet)
        .AddListener(p, &PauseInGame::OnClick_Home);
    // The object and its handler are called Quit although the caption reads LEADERBOARD; scripts
    // that find the button by name depend on btn_Quit.
    Action(world, column, "btn_Quit", {4.6f, 0.9f}, "LEADERBOARD", "icon.leaderboard",
           ui::palette::ButtonFace)
        .AddListener(p, &PauseInGame::OnClick_Quit);
    p.panel_Pause = &panel;
    // The back key resumes, as the resume button does.
    auto& back = panel.AddComponent<EscapeEventBack>();
    // Unlike the outcome panels, pause also gives the back key component its panel, along with the
    // button to press.
    back.Panel = &panel;
    back.backButton = Ref<Button>(&resume);
    back.order = kOrder;
    if (setup.pauseButton) {
        // These controls live on the pause button's object, not on the panel: the panel is
        // inactive until a pause opens it. Without a pause button the panel is still built and
        // returned, but nothing here opens it.
        auto& controls = setup.pauseButton->Object().AddComponent<PlayScenes>();
        controls.btn_Pause = Ref<Button>(setup.pauseButton);
        setup.pauseButton->AddListener(controls, &PlayScenes::PauseGame);
        controls.panel_Pause = &panel;
        controls.Player_Ingame = setup.ship;
    }
    return panel;
}
}  // namespace

// The world owns the built objects and the result merely points at them, so the pointers must not
// outlive the scene. The three builders do not depend on each other's order.
OutcomePanels BuildOutcomePanels(World& world, const OutcomePanelSetup& setup) {
    OutcomePanels panels;
    panels.victory = &BuildVictory(world, setup);
    panels.defeat = &BuildDefeat(world, setup);
    panels.pause = &BuildPause(world, setup);
    return panels;
}
