/*
 * Builds the start scene in layers: long-lived objects first, then the background, then a canvas
 * with the title, caption and progress bar. The bar is a dark rounded back, a pivot at its left
 * end and a gold fill under that pivot, so scaling the pivot in x changes the visible length. The
 * loading component comes last because it needs the finished pivot and the function that reports
 * sound progress.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/scene/World.h"
#include "game/scenes/Background.h"
#include "game/scenes/GameTitle.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/DonotDestroyOnLoad.h"
#include "game/screens/GameMaster.h"
#include "game/screens/Loading.h"
#include "game/sound/GameSounds.h"

void BuildLoadingScene(engine::World& world) {
    AddPersistentObjects(world, SoundsNeeded::Later);  // the scene stays until they are made
    world.CreateObject("GameMaster").AddComponent<GameMaster>();
    world.CreateObject("DonotDestroyOnLoad").AddComponent<DonotDestroyOnLoad>();
    AddBackground(world);
    engine::GameObject& canvas = ui::MakeFullScreenCanvas(world, "Canvas");
    engine::GameObject& screen = ui::AddBox(world, canvas, "LoadingView", {});
    ui::Layout(screen).Stretch();
    AddGameTitle(world, screen, 1.7f);

    engine::Label& caption = ui::AddLabel(world, screen, "Caption", "LOADING", 0.3f, ui::palette::Accent);
    caption.bold = true;
    ui::Layout(caption.Object()).SetSize({4, 0.5f}).SetOffset({0, -1.3f});
    constexpr float kWidth = 4.6f, kHeight = 0.36f, kRim = 0.12f;
    // The back is larger than the fill by the rim, 4.72 by 0.48 against 4.6 by 0.36, which leaves
    // a border of 0.06 on each side.
    engine::Image& back = ui::AddImage(world, screen, "ProgressBack", {kWidth + kRim, kHeight + kRim},
                                       {0.02f, 0.03f, 0.1f, 0.9f});
    back.cornerRadius = (kHeight + kRim) / 2;
    ui::Layout(back.Object()).SetOffset({0, -1.9f});
    // The fill grows from the bar's left end: its pivot is a placed object there, which the loading
    // scales (the layout would put a laid-out one back in the middle).
    engine::GameObject& pivot = world.CreateObject("ProgressBar", &back.Object());
    // The pivot sits at x = -2.3 and the fill's centre 2.3 to its right, so at x scale 0.5 the
    // fill runs from -2.3 to 0.
    pivot.SetLocalPosition({-kWidth / 2, 0, 0});
    pivot.SetLocalScale({0, 1, 1});
    engine::Image& fill =
        ui::MakePanel(world, pivot, "Fill", {kWidth / 2, 0, 0}, {kWidth, kHeight}, ui::palette::Gold);
    fill.cornerRadius = kHeight / 2;
    fill.sortingOrder = back.sortingOrder + 1;

    auto& loading = world.CreateObject("Loading").AddComponent<Loading>();
    loading.progressBar = &pivot;
    // Hands over the function itself, not its result, so progress can be read again while the
    // scene runs.
    loading.buildProgress = GameSoundsProgress;
}
