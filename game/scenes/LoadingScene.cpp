#include "game/scenes/LoadingScene.h"

#include "engine/scene/World.h"
#include "game/scenes/Background.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/DonotDestroyOnLoad.h"
#include "game/screens/GameMaster.h"
#include "game/screens/Loading.h"

void BuildLoadingScene(engine::World& world) {
    AddPersistentObjects(world);
    world.CreateObject("GameMaster").AddComponent<GameMaster>();
    world.CreateObject("DonotDestroyOnLoad").AddComponent<DonotDestroyOnLoad>();
    AddBackground(world);
    engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    engine::Label& title =
        ui::MakeLabel(world, canvas, "Title", {0, 1.6f, 0}, "VEXMOOR", 0.78f, ui::palette::Gold);
    title.bold = true;
    title.outlineColor = {0.35f, 0.08f, 0.0f, 0.95f};
    ui::MakeLabel(world, canvas, "Caption", {0, -0.3f, 0}, "LOADING", 0.3f, ui::palette::Accent).bold = true;

    constexpr float kWidth = 4.6f, kHeight = 0.36f;
    engine::Image& back = ui::MakePanel(world, canvas, "ProgressBack", {0, -1.0f, 0},
                                        {kWidth + 0.12f, kHeight + 0.12f}, {0.02f, 0.03f, 0.1f, 0.9f});
    back.cornerRadius = (kHeight + 0.12f) / 2;
    // The fill grows from the bar's left end: its pivot sits there.
    engine::GameObject& pivot = world.CreateObject("ProgressBar", &back.Object());
    pivot.SetLocalPosition({-kWidth / 2, 0, 0});
    pivot.SetLocalScale({0, 1, 1});
    engine::Image& fill =
        ui::MakePanel(world, pivot, "Fill", {kWidth / 2, 0, 0}, {kWidth, kHeight}, ui::palette::Gold);
    fill.cornerRadius = kHeight / 2;
    fill.sortingOrder = back.sortingOrder + 1;

    auto& loading = world.CreateObject("Loading").AddComponent<Loading>();
    loading.progressBar = &pivot;
}
