/*
 * Assembles a battle scene in one pass: the scenery, canvas and HUD, then the battle state wired
 * to the HUD's labels, then the ship, the shop, the outcome panels and the turns. Later steps use
 * pointers made by earlier ones, so the order matters: the outcome panels need the shop's panel,
 * the pause button and the ship's root.
 */
#include "game/scenes/BattleScene.h"

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/Background.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/BeforePlayPanel.h"
#include "game/scenes/OutcomePanels.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/scenes/PoolWarmUp.h"
#include "game/scenes/TurnAssembly.h"
#include "game/scenes/UiBuilder.h"

using engine::Label;
using engine::Ref;

namespace {
// The ship's moving object, once BuildPlayer has made it.
engine::GameObject* ShipRoot(engine::World& world) {
    for (engine::GameObject* root : world.Roots())
        if (root->Name() == Objects::PlayerIngame) return root;
    // Null when no root object carries the name; a ship placed under a parent would not be found
    // either.
    return nullptr;
}
}  // namespace

BattleScene BuildBattleScene(engine::World& world, const BattleSetup& setup) {
    AddPersistentObjects(world);
    AddBackground(world);
    BattleScene scene;

    engine::GameObject& canvas = ui::MakeCanvas(world, Objects::CanvasInGame);
    scene.canvas = &canvas;
    const BattleHud hud = BuildBattleHud(world, canvas);

    engine::GameObject& gmObject = world.CreateObject(Objects::GameManager);
    auto& gm = gmObject.AddComponent<GameManagerBehavior>();
    gm.scenesValue = setup.scenesValue;
    gm.scoreIngame = Ref<Label>(hud.score);
    gm.CoinText = Ref<Label>(hud.coinText);
    gm.powerText = Ref<Label>(hud.power);
    gm.Level_Infor = Ref<Label>(hud.levelInfo);
    gm.waveLabel = Ref<Label>(hud.waveLabel);
    gm.waveMax = Ref<Label>(hud.waveMax);
    gm.finalwave = Ref<Label>(hud.finalWave);
    gm.PauseBtn = &hud.pause->Object();
    // Filled in before BuildPlayer and BuildTurns, which both receive `scene`.
    scene.gameManagerObject = &gmObject;
    scene.gameManager = &gm;

    BuildPlayer(world, scene);
    // A replay goes through the shop of this scene; its back button leaves for the map.
    BeforePlayPanel shop = BuildBeforePlayPanel(world, canvas, BeforePlayBack::LeaveToMap);
    OutcomePanelSetup outcome;
    outcome.canvas = &canvas;
    outcome.beforePlay = shop.panel;
    outcome.ship = ShipRoot(world);
    outcome.pauseButton = hud.pause;
    // Only a number above the last adventure level marks the endless mode; kLevelCount itself
    // still counts as a level.
    outcome.endless = setup.scenesValue > Scenes::kLevelCount;
    OutcomePanels panels = BuildOutcomePanels(world, outcome);
    // The battle state is older than the panels, so it can be given them only now.
    gm.panel_Victory = panels.victory;
    gm.panel_Defeat = panels.defeat;
    BuildTurns(world, scene, setup);
    WarmBattlePools(world);
    return scene;
}
