#include "game/scenes/OutcomePanels.h"

#include "engine/scene/World.h"
#include "game/scenes/BurstTemplate.h"
#include "game/scenes/PanelKit.h"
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
using engine::World;
using namespace panelkit;

namespace {
// The outcome panels draw over the HUD; the pre-level shop over them.
constexpr int kOrder = 20;
constexpr float kFirstRow = 2.7f;

Ref<Label> Figure(World& world, GameObject& screen, std::string_view name, float y, std::string_view caption,
                  engine::Color color, bool shown = false, float size = 0.4f) {
    return Ref<Label>(&MakeFigure(world, screen, name, y, caption, color, shown, kOrder, size));
}

Ref<Button> Action(World& world, GameObject& screen, std::string_view name, float x, float y,
                   engine::Vector2 size, std::string_view caption, std::string_view icon,
                   engine::Color face) {
    return Ref<Button>(&MakeAction(world, screen, name, {x, y, 0}, size, caption, icon, face, kOrder));
}

void AddEndlessCoins(World& world, GameObject& screen, float y) {
    Label& earned = MakeCoinFigure(world, screen, "CoinsEarnText", y, "COINS EARNED", true, kOrder);
    screen.AddComponent<EndlessCoinEarn>().CoinsEarnText = Ref<Label>(&earned);
}

// The result rows both outcome screens count up: score, time, bonus, total and the record.
struct ResultRows {
    Ref<Label> score, time, bonus, total, record;
    float next;  // where a row below them goes
};

ResultRows MakeResultRows(World& world, GameObject& panel, std::string_view bonusCaption) {
    ResultRows r;
    float y = kFirstRow;
    r.score = Figure(world, panel, "text_Score", y, "SCORE", ui::palette::Text);
    r.time = Figure(world, panel, "text_Time", y -= kRowGap, "TIME", ui::palette::Accent);
    r.bonus = Figure(world, panel, "text_Bonus", y -= kRowGap, bonusCaption, ui::palette::Accent);
    MakeRule(world, panel, y - kRowGap / 2, kOrder);
    r.total = Figure(world, panel, "text_Total", y -= kRowGap, "TOTAL", ui::palette::Gold, false, 0.5f);
    r.record = Figure(world, panel, "text_HighScore", y -= kRowGap, "BEST", ui::palette::Text, true);
    r.next = y - kRowGap;
    return r;
}

// Victory and defeat read the same five figures back from their labels.
template <class Screen>
void BindRows(Screen& screen, const ResultRows& rows) {
    screen.text_Score = rows.score;
    screen.text_Time = rows.time;
    screen.text_Bonus = rows.bonus;
    screen.text_Total = rows.total;
    screen.text_HighScore = rows.record;
}

GameObject& BuildVictory(World& world, const OutcomePanelSetup& setup) {
    GameObject& panel = MakeScreen(world, *setup.canvas, "panel_Victory", 8.2f, "VICTORY", ui::palette::Gold,
                                   "icon.star", kOrder);
    auto& v = panel.AddComponent<Victory>();
    const ResultRows rows = MakeResultRows(world, panel, "TIME BONUS");
    BindRows(v, rows);
    float y = rows.next;
    MakeRule(world, panel, y + kRowGap / 2, kOrder);
    v.text_GOLD = Ref<Label>(&MakeCoinFigure(world, panel, "text_GOLD", y, "COINS", false, kOrder));
    if (setup.endless) AddEndlessCoins(world, panel, y -= kRowGap);
    constexpr float row = -3.1f;
    constexpr engine::Vector2 size{2.25f, 0.9f};
    v.btn_Back = Action(world, panel, "btn_Back", -2.35f, row, {0.95f, 0.9f}, "", "icon.home", kSlate);
    v.btn_Replay = Action(world, panel, "btn_Replay", -0.55f, row, size, "REPLAY", "icon.play", kOrange);
    v.btn_Next = Action(world, panel, "btn_Next", 1.8f, row, size, "NEXT", "icon.star", kGreen);
    v.panel_Victory = &panel;
    v.panel_BeforePlay = setup.beforePlay;

    BurstSpec burst;
    burst.templateName = "VictoryBurst";
    burst.look = "fx.sparkle";
    burst.size = 4.5f;
    burst.seconds = 0.5f;
    burst.startScale = 0.4f;
    burst.peakScale = 1.0f;
    burst.endScale = 1.3f;
    burst.warmTint = {1.0f, 0.95f, 0.6f, 1};
    burst.endTint = {1.0f, 0.8f, 0.3f, 0};
    v.particle = MakeBurstTemplate(world, burst);
    if (auto* look = v.particle->GetComponent<engine::Visual>()) look->sortingOrder = kOrder + 5;
    return panel;
}

GameObject& BuildDefeat(World& world, const OutcomePanelSetup& setup) {
    GameObject& panel = MakeScreen(world, *setup.canvas, "panel_Defeat", 8.2f, "DEFEAT", ui::palette::Danger,
                                   "icon.close", kOrder);
    auto& d = panel.AddComponent<Defeat>();
    const ResultRows rows = MakeResultRows(world, panel, "BONUS");
    BindRows(d, rows);
    if (setup.endless) AddEndlessCoins(world, panel, rows.next);
    d.btn_TakeHeath =
        Action(world, panel, "btn_TakeHeath", 0, -2.15f, {4.6f, 0.95f}, "REVIVE", "icon.play", kGreen);
    d.TakeHeathBtn = d.btn_TakeHeath;
    constexpr float row = -3.2f;
    d.btn_Back = Action(world, panel, "btn_Back", -2.35f, row, {0.95f, 0.9f}, "", "icon.home", kSlate);
    d.btn_Replay =
        Action(world, panel, "btn_Replay", 0.6f, row, {3.5f, 0.9f}, "REPLAY", "icon.play", kOrange);
    d.panel_Defeat = &panel;
    d.panel_BeforePlay = setup.beforePlay;
    d.Player_Ingame = setup.ship;
    return panel;
}

GameObject& BuildPause(World& world, const OutcomePanelSetup& setup) {
    GameObject& panel = MakeScreen(world, *setup.canvas, "panel_Pause", 5.0f, "PAUSED", ui::palette::Accent,
                                   "icon.pause", kOrder);
    auto& p = panel.AddComponent<PauseInGame>();
    p.btn_Resume = Action(world, panel, "btn_Resume", 0, 0.85f, {4.4f, 1.0f}, "RESUME", "icon.play", kGreen);
    p.btn_Home = Action(world, panel, "btn_Home", 0, -0.3f, {4.4f, 0.9f}, "HOME", "icon.home", kSlate);
    p.btn_Quit = Action(world, panel, "btn_Quit", 0, -1.45f, {4.4f, 0.9f}, "LEADERBOARD", "icon.leaderboard",
                        ui::palette::ButtonFace);
    p.panel_Pause = &panel;
    // The back key resumes, as the resume button does.
    auto& back = panel.AddComponent<EscapeEventBack>();
    back.Panel = &panel;
    back.backButton = p.btn_Resume;
    if (setup.pauseButton) {
        auto& controls = setup.pauseButton->Object().AddComponent<PlayScenes>();
        controls.btn_Pause = Ref<Button>(setup.pauseButton);
        controls.panel_Pause = &panel;
        controls.Player_Ingame = setup.ship;
    }
    return panel;
}
}  // namespace

OutcomePanels BuildOutcomePanels(World& world, const OutcomePanelSetup& setup) {
    OutcomePanels panels;
    panels.victory = &BuildVictory(world, setup);
    panels.defeat = &BuildDefeat(world, setup);
    panels.pause = &BuildPause(world, setup);
    return panels;
}
