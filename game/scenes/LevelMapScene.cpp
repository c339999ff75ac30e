#include "game/scenes/LevelMapScene.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "game/battle/Names.h"
#include "game/scenes/Background.h"
#include "game/scenes/BeforePlayPanel.h"
#include "game/scenes/PanelKit.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/EscapeEvent.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/ScrollMain.h"
#include "game/screens/SelectLevel.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::World;
using namespace panelkit;

namespace {
constexpr int kOrder = 10;
constexpr float kViewTop = 4.7f;  // the scroll view's top edge, under the header
constexpr float kViewBottom = -6.04f;
constexpr float kMargin = 1.4f;  // room above the last and below the first button
constexpr float kNode = 0.98f;   // a level button's size
constexpr Color kOpen{0.2f, 0.62f, 0.98f, 1};
constexpr Color kPath{1.0f, 0.86f, 0.42f, 0.9f};

// The path winds left and right as it climbs.
float NodeX(int i) {
    return 1.75f * std::sin(float(i) * 0.85f);
}

void AddPathPiece(World& world, GameObject& content, SelectLevel& map, Vector3 from, Vector3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy) - kNode * 0.8f;
    GameObject& piece = world.CreateObject("ConnectLV" + std::to_string(map.ConnectLV.size()), &content);
    piece.SetLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
    piece.SetLocalRotation(std::atan2(dy, dx) * 57.29578f);
    // A dotted trail: three dots along the piece.
    for (int d = -1; d <= 1; ++d) {
        engine::Image& dot =
            ui::MakePanel(world, piece, "Dot", {float(d) * length / 3, 0, 0}, {0.2f, 0.2f}, kPath);
        dot.cornerRadius = 0.1f;
        dot.sortingOrder = kOrder + 1;
    }
    piece.SetActive(false);
    map.ConnectLV.emplace_back(&piece);
}

Button& AddLevelButton(World& world, GameObject& content, int number, Vector3 at) {
    Button& b = ui::MakeButton(world, content, LevelMapLayout::kButtonPrefix + std::to_string(number), at,
                               {kNode, kNode}, "", {}, kOpen);
    auto& face = *b.Object().GetComponent<engine::Image>();
    face.cornerRadius = kNode / 2;
    face.sortingOrder = kOrder + 2;
    b.interactable = false;  // the map only opens levels
    // First child: the star of a level won (shown by the map on open levels but the selected one).
    MakeIcon(world, b.Object(), "Done", {0.36f, 0.36f, 0}, 0.38f, "icon.star", kOrder + 5)
        .Object()
        .SetActive(false);
    engine::Label& n =
        ui::MakeLabel(world, b.Object(), "Number", {0, -0.02f, 0}, std::to_string(number), 0.36f);
    n.bold = true;
    n.outlineColor = {0, 0, 0, 0.6f};
    n.sortingOrder = kOrder + 4;
    MakeIcon(world, b.Object(), SelectLevel::kLockName, {0, -0.5f, 0}, 0.36f, "icon.lock", kOrder + 5);
    return b;
}
}  // namespace

void BuildLevelMapScene(World& world) {
    AddPersistentObjects(world);
    AddBackground(world);
    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    GameObject& view = world.CreateObject("MapView", &canvas);
    auto& map = view.AddComponent<SelectLevel>();

    // Header: back, title, the selected level.
    engine::Image& band = ui::MakePanel(world, view, "Header", {0, 5.4f, 0}, {6.8f, 1.3f});
    band.cornerRadius = 0;
    band.sortingOrder = kOrder + 6;
    Button& exit = MakeAction(world, view, "btn_Exit", {-2.85f, 5.4f, 0}, {0.85f, 0.85f}, "", "icon.back",
                              kSlate, kOrder + 6);
    map.btn_Exit = Ref<Button>(&exit);
    engine::Label& title =
        ui::MakeLabel(world, view, "Title", {0, 5.55f, 0}, "SELECT LEVEL", 0.42f, ui::palette::Gold);
    title.bold = true;
    title.outlineColor = {0, 0, 0, 0.7f};
    title.sortingOrder = kOrder + 8;
    GameObject& marker = world.CreateObject("ImageCheck", &view);
    marker.SetLocalPosition({0, 5.05f, 0});
    // The marker's first label is the number.
    engine::Label& selected = ui::MakeLabel(world, marker, "Selected", {-0.05f, 0, 0}, "1", 0.3f,
                                            ui::palette::Text, engine::TextAlign::Left);
    selected.bold = true;
    selected.sortingOrder = kOrder + 8;
    engine::Label& caption = ui::MakeLabel(world, marker, "Caption", {-0.2f, 0, 0}, "LEVEL", 0.24f,
                                           ui::palette::Accent, engine::TextAlign::Right);
    caption.sortingOrder = kOrder + 8;

    // The scroll view with the path; level 1 at the bottom.
    GameObject& scrollObject = world.CreateObject("ScrollView", &view);
    const float viewHeight = kViewTop - kViewBottom;
    scrollObject.SetLocalPosition({0, (kViewTop + kViewBottom) / 2, 0});
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    scroll.viewport = {6.8f, viewHeight};
    GameObject& content = world.CreateObject("Content", &scrollObject);
    const float height = LevelMapLayout::kStep * float(Scenes::kLevelCount - 1) + 2 * kMargin;
    scroll.contentHeight = height;
    scrollObject.AddComponent<ScrollMain>();

    // The ring round the selected level, under the buttons.
    engine::Image& ring = ui::MakePanel(world, content, "SaveZone", {0, 0, 0}, {kNode + 0.34f, kNode + 0.34f},
                                        {1.0f, 0.85f, 0.3f, 0.85f});
    ring.cornerRadius = (kNode + 0.34f) / 2;
    ring.sortingOrder = kOrder;
    auto& pulse = ring.Object().AddComponent<engine::Animator>();
    pulse.defaultState = pulse.AddState(
        "pulse", engine::clips::MakeClip("pulse", 1.0f, true, {engine::clips::Pulse({}, 1.0f, 1.0f, 1.15f)}));
    map.SaveZone = &ring.Object();

    Vector3 previous{};
    for (int i = 0; i < Scenes::kLevelCount; ++i) {
        const Vector3 at{NodeX(i), -height / 2 + kMargin + LevelMapLayout::kStep * float(i), 0};
        if (i > 0) AddPathPiece(world, content, map, previous, at);
        map.btn_Level.emplace_back(&AddLevelButton(world, content, i + 1, at));
        previous = at;
    }
    // Start at the bottom, where level 1 is.
    content.SetLocalPosition({0, (height - viewHeight) / 2, 0});
    map.ImageCheck = &marker;

    GameObject& escape = world.CreateObject("EscapeGO", &view);
    escape.AddComponent<EscapeEvent>().sceneName = std::string(Scenes::Main);
    map.EscapeGO = &escape;

    BeforePlayPanel shop = BuildBeforePlayPanel(world, canvas, BeforePlayBack::ClosePanel);
    map.panelStart = shop.panel;
    // Closing the shop, by its back button or the back key, shows the map again.
    auto& back = shop.panel->AddComponent<EscapeEventBack>();
    back.Map_GameObject = &view;
    back.Panel = shop.panel;
    back.leaveTheApplication = true;
}
