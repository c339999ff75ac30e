#include "game/scenes/LevelMapScene.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "game/battle/Names.h"
#include "game/scenes/Background.h"
#include "game/scenes/BeforePlayPanel.h"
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
using engine::Vector2;
using engine::World;

namespace {
constexpr float kHeader = 1.3f;  // the band at the top with the back button, the title and the marker
constexpr float kMargin = 1.4f;  // room above the last button
// Room below the first: its ring stays clear of the advertisement banner, which a battle left for
// the map can leave up along the bottom.
constexpr float kBottomMargin = 1.8f;
constexpr float kNode = 0.98f;  // a level button's size
constexpr float kRing = kNode + 0.34f;
constexpr Color kOpen{0.2f, 0.62f, 0.98f, 1};
constexpr Color kPath{1.0f, 0.86f, 0.42f, 0.9f};
constexpr Color kTrail{0.55f, 0.6f, 0.85f, 0.3f};  // the way ahead, before it opens

// Where level button i sits in the content: winding left and right as the path climbs from the
// bottom, x from the middle, y from the content's bottom edge.
Vector2 NodeAt(int i) {
    return {1.75f * engine::math::Sin(float(i) * 0.85f), kBottomMargin + LevelMapLayout::kStep * float(i)};
}

// A dotted piece of path from one node to the next: three dots along a rotated box.
GameObject& AddDots(World& world, GameObject& content, std::string_view name, Vector2 from, Vector2 to,
                    Color color) {
    constexpr float kDot = 0.2f;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy) - kNode * 0.8f;
    GameObject& piece = ui::AddBox(world, content, name, {length, kDot});
    ui::Layout(piece).SetAnchors({0.5f, 0}).SetOffset({(from.x + to.x) / 2, (from.y + to.y) / 2});
    piece.SetLocalRotation(engine::math::Atan2(dy, dx) * 57.29578f);
    piece.AddComponent<engine::HorizontalStack>(length / 3 - kDot).SetMainAlign(engine::Align::Center);
    for (int d = 0; d < 3; ++d)
        ui::AddImage(world, piece, "Dot", {kDot, kDot}, color).cornerRadius = kDot / 2;
    return piece;
}

Button& AddLevelButton(World& world, GameObject& content, int number) {
    Button& b = ui::AddButton(world, content, LevelMapLayout::kButtonPrefix + std::to_string(number),
                              {kNode, kNode}, {}, {}, kOpen);
    ui::Layout(b.Object()).SetAnchors({0.5f, 0}).SetOffset(NodeAt(number - 1));
    b.Object().GetComponent<engine::Image>()->cornerRadius = kNode / 2;
    b.interactable = false;  // the map only opens levels
    // First child: the star of a level won (shown by the map on open levels but the selected one).
    engine::Image& star = ui::AddImage(world, b.Object(), "Done", {0.38f, 0.38f}, {}, "icon.star");
    ui::Layout(star.Object()).Dock({1, 1}, {0.05f, 0.05f});
    star.Object().SetActive(false);
    engine::Label& n = ui::AddLabel(world, b.Object(), "Number", std::to_string(number), 0.36f);
    n.bold = true;
    n.outlineColor = {0, 0, 0, 0.6f};
    ui::Layout(n.Object()).Stretch().SetOffset({0, -0.02f});
    engine::Image& lock =
        ui::AddImage(world, b.Object(), SelectLevel::kLockName, {0.36f, 0.36f}, {}, "icon.lock");
    ui::Layout(lock.Object()).SetAnchors({0.5f, 0});  // on the bottom edge, under the number
    // Pressed while locked, the button shakes its head: a quick wobble that dies down.
    auto& anim = b.Object().AddComponent<engine::Animator>();
    const int still = anim.AddState("Still", nullptr);
    const auto turn = [](float time, float degrees) {
        return engine::AnimationKey{time, {degrees, 0, 0}, {}};
    };
    anim.AddState(
        std::string(SelectLevel::kRefusedState),
        engine::clips::MakeClip("refused", 0.36f, false,
                                {engine::clips::Track(engine::AnimTarget::Rotation,
                                                      {turn(0, 0), turn(0.06f, 14), turn(0.15f, -11),
                                                       turn(0.24f, 7), turn(0.31f, -3), turn(0.36f, 0)})}),
        still);
    anim.defaultState = still;
    return b;
}

// The band at the top: back, the title, and the marker with the selected level's number.
void AddHeader(World& world, GameObject& view, SelectLevel& map) {
    // The band reaches a little past the screen's top and sides: its light rim is the line under it
    // and would otherwise frame the screen's top corners.
    constexpr float bleed = 0.1f;
    // The band is a see-through panel; under it lies a backing of the night's own colour, so the
    // stars, the nebulae and the planet drifting by pass behind the header, not through it.
    engine::Image& backing =
        ui::AddImage(world, view, "HeaderBacking", {2 * bleed, kHeader + bleed}, {}, "panel.shade");
    backing.color = {8 / 255.0f, 8 / 255.0f, 30 / 255.0f, 1};
    backing.cornerRadius = 0;
    ui::Layout(backing.Object()).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetOffset({0, bleed});
    engine::Image& band = ui::AddImage(world, view, "Header", {2 * bleed, kHeader + bleed});
    band.cornerRadius = 0;
    ui::Layout(band.Object()).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetOffset({0, bleed});
    Button& exit = ui::AddActionButton(world, band.Object(), "btn_Exit", {0.85f, 0.85f}, {}, "icon.back",
                                       ui::palette::Quiet);
    ui::Layout(exit.Object()).Dock({0, 0.5f}, {0.15f + bleed, -bleed / 2});
    exit.AddListener(map, &SelectLevel::OnClickExit);
    engine::Label& title =
        ui::AddLabel(world, band.Object(), "Title", "SELECT LEVEL", 0.42f, ui::palette::Gold);
    title.bold = true;
    title.outlineColor = {0, 0, 0, 0.7f};
    ui::Layout(title.Object())
        .SetAnchors({0.5f, 1})
        .SetPivot({0.5f, 1})
        .SetSize({4.4f, 0.7f})
        .SetOffset({0, -0.12f - bleed});

    // The marker: "LEVEL" and the number side by side under the title. Its first label is the number.
    GameObject& marker = ui::AddBox(world, band.Object(), "ImageCheck", {0, 0.45f});
    ui::Layout(marker).SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetOffset({0, 0.1f});
    engine::Label& selected =
        ui::AddLabel(world, marker, "Selected", "1", 0.3f, ui::palette::Text, engine::TextAlign::Left);
    selected.bold = true;
    ui::Layout(selected.Object())
        .SetAnchors({0.5f, 0.5f})
        .SetPivot({0, 0.5f})
        .SetSize({0.8f, 0.45f})
        .SetOffset({-0.05f, 0});
    engine::Label& caption =
        ui::AddLabel(world, marker, "Caption", "LEVEL", 0.24f, ui::palette::Accent, engine::TextAlign::Right);
    ui::Layout(caption.Object())
        .SetAnchors({0.5f, 0.5f})
        .SetPivot({1, 0.5f})
        .SetSize({1.2f, 0.45f})
        .SetOffset({-0.2f, 0});
    map.ImageCheck = &marker;
}

// The scroll view under the header with the path of levels, level 1 at the bottom.
void AddPath(World& world, GameObject& view, SelectLevel& map) {
    GameObject& scrollObject = ui::AddBox(world, view, "ScrollView", {});
    ui::Layout(scrollObject).Stretch({0, kHeader, 0, 0});
    scrollObject.AddComponent<engine::ScrollView>();
    scrollObject.AddComponent<ScrollMain>();
    const float height = NodeAt(Scenes::kLevelCount - 1).y + kMargin;
    GameObject& content = ui::AddBox(world, scrollObject, "Content", {0, height});
    ui::Layout(content).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
    // Start at the bottom, where level 1 is: the first layout keeps the content within its range.
    content.SetLocalPosition({0, height, 0});

    // The ring round the selected level, under the buttons. Placed, not laid out: the map moves it.
    engine::Image& ring =
        ui::MakePanel(world, content, "SaveZone", {0, 0, 0}, {kRing, kRing}, {1.0f, 0.85f, 0.3f, 0.85f});
    ring.cornerRadius = kRing / 2;
    auto& pulse = ring.Object().AddComponent<engine::Animator>();
    pulse.defaultState = pulse.AddState(
        "pulse", engine::clips::MakeClip("pulse", 1.0f, true, {engine::clips::Pulse({}, 1.0f, 1.0f, 1.15f)}));
    map.SaveZone = &ring.Object();

    // The whole way in faint dots; each piece lights up as the level it leads to opens.
    for (int i = 1; i < Scenes::kLevelCount; ++i)
        AddDots(world, content, "Trail", NodeAt(i - 1), NodeAt(i), kTrail);
    for (int i = 1; i < Scenes::kLevelCount; ++i) {
        GameObject& piece =
            AddDots(world, content, "ConnectLV" + std::to_string(i - 1), NodeAt(i - 1), NodeAt(i), kPath);
        piece.SetActive(false);
        map.ConnectLV.emplace_back(&piece);
    }
    for (int i = 0; i < Scenes::kLevelCount; ++i) {
        Button& level = AddLevelButton(world, content, i + 1);
        level.AddListener(map, &SelectLevel::OnclickButtonLevel, i);
        level.onRefused.push_back(engine::Handler::To(map, &SelectLevel::OnLockedLevel, i));
        map.btn_Level.emplace_back(&level);
    }
}
}  // namespace

void BuildLevelMapScene(World& world) {
    AddPersistentObjects(world);
    AddBackground(world);
    GameObject& canvas = ui::MakeFullScreenCanvas(world, "Canvas");
    GameObject& view = ui::AddBox(world, canvas, "MapView", {});
    ui::Layout(view).Stretch();
    auto& map = view.AddComponent<SelectLevel>();
    AddPath(world, view, map);
    AddHeader(world, view, map);  // after the path: the header draws over the scrolled content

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
    back.order = shop.order;
}
