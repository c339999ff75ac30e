#include "game/scenes/BattleScene.h"

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/Background.h"
#include "game/scenes/BeforePlayPanel.h"
#include "game/scenes/OutcomePanels.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/scenes/TurnAssembly.h"
#include "game/scenes/UiBuilder.h"

using engine::Label;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {
// The top of the view is at y = 6.04; the HUD sits in the band just below it.
constexpr float kHudY = 5.62f;

// The ship's moving object, once BuildPlayer has made it.
engine::GameObject* ShipRoot(engine::World& world) {
    for (engine::GameObject* root : world.Roots())
        if (root->Name() == Objects::PlayerIngame) return root;
    return nullptr;
}
}  // namespace

BattleScene BuildBattleScene(engine::World& world, const BattleSetup& setup) {
    AddPersistentObjects(world);
    AddBackground(world);
    BattleScene scene;

    engine::GameObject& canvas = ui::MakeCanvas(world, Objects::CanvasInGame);
    scene.canvas = &canvas;
    // Children in a fixed order: the good-luck banner must be child 5.
    Label& score = ui::MakeLabel(world, canvas, "Score", {-3.15f, kHudY, 0}, "0", 0.36f, ui::palette::Text,
                                 engine::TextAlign::Left);
    engine::GameObject& coins = world.CreateObject("Coins", &canvas);
    coins.SetLocalPosition({2.35f, kHudY, 0});
    engine::Image& coinIcon = ui::MakePanel(world, coins, "CoinIcon", {0, 0, 0}, {0.42f, 0.42f});
    coinIcon.sprite = "icon.coin";
    coinIcon.color = engine::Color::White();
    coinIcon.Object().SetTag(Tags::Finish);
    Label& coinText = ui::MakeLabel(world, coins, "CoinText", {0.3f, 0, 0}, "0", 0.34f, ui::palette::Gold,
                                    engine::TextAlign::Left);
    Label& power = ui::MakeLabel(world, canvas, "Power", {-3.15f, kHudY - 0.5f, 0}, "POWER 1/12", 0.24f,
                                 ui::palette::Accent, engine::TextAlign::Left);
    Label& levelInfo = ui::MakeLabel(world, canvas, "LevelInfo", {0, kHudY, 0}, "", 0.3f);
    engine::GameObject& banners = world.CreateObject("WaveBanner", &canvas);
    banners.SetLocalPosition({0, 1.2f, 0});
    Label& waveLabel = ui::MakeLabel(world, banners, "WaveLabel", {-0.55f, 0, 0}, "WAVE 1", 0.62f,
                                     ui::palette::Text, engine::TextAlign::Center);
    waveLabel.bold = true;
    Label& waveMax = ui::MakeLabel(world, banners, "WaveMax", {1.75f, -0.05f, 0}, "/1", 0.42f, ui::palette::Accent,
                                   engine::TextAlign::Left);
    Label& finalWave = ui::MakeLabel(world, banners, "FinalWave", {0, 0, 0}, "FINAL WAVE", 0.7f,
                                     ui::palette::Danger);
    finalWave.bold = true;
    waveLabel.Object().SetActive(false);
    waveMax.Object().SetActive(false);
    finalWave.Object().SetActive(false);
    Label& goodLuck = ui::MakeLabel(world, canvas, "GoodLuck", {0, 2.6f, 0}, "LUCKY BONUS!", 0.6f,
                                    ui::palette::Gold);
    goodLuck.bold = true;
    goodLuck.Object().SetActive(false);
    engine::Button& pause = ui::MakeButton(world, canvas, "PauseBtn", {3.0f, kHudY - 0.55f, 0}, {0.62f, 0.62f},
                                           "", "icon.pause");

    engine::GameObject& gmObject = world.CreateObject(Objects::GameManager);
    auto& gm = gmObject.AddComponent<GameManagerBehavior>();
    gm.scenesValue = setup.scenesValue;
    gm.scoreIngame = Ref<Label>(&score);
    gm.CoinText = Ref<Label>(&coinText);
    gm.powerText = Ref<Label>(&power);
    gm.Level_Infor = Ref<Label>(&levelInfo);
    gm.waveLabel = Ref<Label>(&waveLabel);
    gm.waveMax = Ref<Label>(&waveMax);
    gm.finalwave = Ref<Label>(&finalWave);
    gm.PauseBtn = &pause.Object();
    scene.gameManagerObject = &gmObject;
    scene.gameManager = &gm;

    BuildPlayer(world, scene);
    // A replay goes through the shop of this scene; its back button leaves for the map.
    BeforePlayPanel shop = BuildBeforePlayPanel(world, canvas, BeforePlayBack::LeaveToMap);
    OutcomePanelSetup outcome;
    outcome.canvas = &canvas;
    outcome.beforePlay = shop.panel;
    outcome.ship = ShipRoot(world);
    outcome.pauseButton = &pause;
    outcome.endless = setup.scenesValue > Scenes::kLevelCount;
    OutcomePanels panels = BuildOutcomePanels(world, outcome);
    gm.panel_Victory = panels.victory;
    gm.panel_Defeat = panels.defeat;
    BuildTurns(world, scene, setup);
    return scene;
}
