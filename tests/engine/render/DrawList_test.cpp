/*
 * Builds small worlds of looks, images, labels, buttons and scroll views, flattens them with
 * BuildDrawList, and checks the order and fields of the items that come out. The fixture supplies
 * one world and one list, plus helpers that create objects and read the list back. Drawn rebuilds
 * the list before returning names, while Only searches whatever the last build left, so a test
 * must call BuildDrawList before Only. Items refer back to the world's components and text, so a
 * change to the world shows up reliably only after another build.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::ButtonState;
using engine::DrawItem;
using engine::DrawKind;
using engine::Look;
using engine::Vector3;

class Draw : public ::testing::Test {
protected:
    engine::GameObject& Make(std::string_view name, engine::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    // Hands the component back by reference, so a test can go on to set visible, size, phase or
    // colour on it before the list is built.
    Look& AddLook(engine::GameObject& o, std::string_view look, int order = 0) {
        auto& l = o.AddComponent<Look>(look);
        l.sortingOrder = order;
        return l;
    }
    engine::GameObject& Canvas(std::string_view name, int order = 0) {
        auto& o = Make(name);
        o.AddComponent<engine::Canvas>().sortingOrder = order;
        return o;
    }
    // The names of the items, in draw order.
    std::vector<std::string> Drawn() {
        engine::BuildDrawList(world, list);
        std::vector<std::string> names;
        // The names are copied into strings, so the result stays valid after the list is rebuilt
        // or the world changes.
        for (const DrawItem& item : list.Items()) names.emplace_back(item.name);
        return names;
    }
    // Returns the first item with this name, so tests that use it give their visuals distinct
    // names. A missing name records a failure but does not stop the test; the static empty item
    // gives the returned reference something to point at. A found reference points into the list
    // and should not be kept across another build.
    const DrawItem& Only(std::string_view name) {
        static const DrawItem none{};
        for (const DrawItem& item : list.Items())
            if (item.name == name) return item;
        ADD_FAILURE() << "no item " << name;
        return none;
    }

    // GoogleTest constructs a new fixture for each test, so both start empty. The list is declared
    // after the world and is therefore destroyed first, while the components its items point to
    // still exist.
    engine::World world;
    engine::DrawList list;
};

using Names = std::vector<std::string>;

// Ties keep hierarchy order, and two looks on one object keep the order they were added. Here d
// (-1) comes first and a (1) last, although A was made first; the four at order 0 follow the walk:
// b1, b2, then B's child c, then e.
TEST_F(Draw, WorldItemsGoBySortingOrderThenHierarchyOrder) {
    AddLook(Make("A"), "a", 1);
    auto& b = Make("B");
    AddLook(b, "b1");
    AddLook(b, "b2");
    AddLook(Make("C", &b), "c");
    AddLook(Make("D"), "d", -1);
    AddLook(Make("E"), "e");
    EXPECT_EQ(Drawn(), (Names{"d", "b1", "b2", "c", "e", "a"}));
}

// One look for each reason to be left out: not visible, component disabled, object inactive,
// parent inactive, on a template, and on a spawned copy that has been recycled. The under-inactive
// look is itself active and enabled, so only its parent keeps it out.
TEST_F(Draw, OnlyActiveEnabledVisibleVisualsAreListed) {
    AddLook(Make("Shown"), "shown");
    AddLook(Make("Hidden"), "hidden").visible = false;
    AddLook(Make("Disabled"), "disabled").SetEnabled(false);
    auto& inactive = Make("Inactive");
    AddLook(inactive, "inactive");
    inactive.SetActive(false);
    auto& parent = Make("Parent");
    AddLook(Make("Child", &parent), "under-inactive");
    parent.SetActive(false);
    auto& original = world.CreateTemplate("Template");
    AddLook(original, "template");
    auto& recycled = world.Spawn(original, {});
    world.Recycle(recycled);
    EXPECT_EQ(Drawn(), (Names{"shown"}));
}

// Canvas order is compared before item order, which counts only within one canvas. So hud2 at -4
// still draws after hud-front at 2, and top1 comes last because its canvas has order 5, although
// that canvas was made first. A disabled canvas drops what lies under it.
TEST_F(Draw, UiDrawsAfterTheWorldCanvasByCanvas) {
    auto& top = Canvas("Top", 5);
    auto& hud = Canvas("Hud", 0);
    auto& hidden = Canvas("Hidden", 9);
    hidden.GetComponent<engine::Canvas>()->SetEnabled(false);
    AddLook(Make("Hidden1", &hidden), "hidden-ui");
    AddLook(Make("Top1", &top), "top1");
    AddLook(Make("Hud1", &hud), "hud-front", 2);
    AddLook(Make("Hud2", &hud), "hud-back");
    auto& hud2 = Canvas("Hud2", 0);  // same order as "Hud": later in the hierarchy, so drawn after it
    AddLook(Make("Hud2a", &hud2), "hud2", -4);
    AddLook(Make("Enemy"), "enemy", 100);  // any world order is still under the UI
    EXPECT_EQ(Drawn(), (Names{"enemy", "hud-back", "hud-front", "hud2", "top1"}));
    EXPECT_EQ(list.WorldCount(), 1u);
    EXPECT_FALSE(list.Items()[0].ui);
    EXPECT_TRUE(list.Items()[1].ui);
}

TEST_F(Draw, ItemsCarryTheirComponentsFields) {
    // The scale must be set before the frame runs, or game time and real time would both be 1 s
    // and the time checks below could not tell them apart.
    world.Time().SetTimeScale(0.5f);
    world.Frame(1.0);  // 0.5 s of game time, 1 s of real time
    world.Camera().shake = {0.1f, -0.2f, 0};

    auto& ship = Make("Ship");
    ship.SetLocalPosition({1, 2, 0});
    ship.SetLocalScale({2, 2, 1});
    ship.SetLocalRotation(30);
    auto& wing = Make("Wing", &ship);
    wing.SetLocalPosition({0.5f, 0, 0});
    auto& look = AddLook(wing, "chicken.red", 3);
    look.size = 0.8f;
    look.phase = 0.25f;
    look.flipX = true;
    look.color = {1, 0, 0, 0.5f};

    auto& hud = Canvas("Hud");
    auto& labelObject = Make("Score", &hud);
    labelObject.SetLocalPosition({0, 5, 0});
    auto& label = labelObject.AddComponent<engine::Label>("WAVE 3");
    label.fontSize = 0.5f;
    label.align = engine::TextAlign::Right;
    label.bold = true;
    label.outlineColor = {0, 0, 0, 1};
    auto& image = Make("Panel", &hud).AddComponent<engine::Image>("switch.on", engine::Vector2{2, 1});
    image.cornerRadius = 0.2f;

    engine::BuildDrawList(world, list);
    ASSERT_EQ(list.Items().size(), 3u);

    // World items come first, so the look is item 0; the label and the image follow in hierarchy
    // order, Score before Panel.
    const DrawItem& l = list.Items()[0];
    EXPECT_EQ(l.kind, DrawKind::Look);
    EXPECT_EQ(l.name, "chicken.red");
    // Camera shake is added to the world position. Wing sets no rotation or scale of its own, so
    // the 30 and the (2, 2, 1) expected below are inherited from Ship.
    Vector3 expected = wing.Position() + Vector3{0.1f, -0.2f, 0};
    EXPECT_FLOAT_EQ(l.position.x, expected.x);
    EXPECT_FLOAT_EQ(l.position.y, expected.y);
    EXPECT_FLOAT_EQ(l.rotation, 30);
    EXPECT_EQ(l.scale, (Vector3{2, 2, 1}));
    EXPECT_EQ(l.size, (engine::Vector2{0.8f, 0.8f}));
    EXPECT_TRUE(l.flipX);
    EXPECT_EQ(l.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(l.sortingOrder, 3);
    // 0.5 s of game time plus the phase of 0.25.
    EXPECT_DOUBLE_EQ(l.time, 0.75);  // game time plus phase
    EXPECT_EQ(l.source, &look);
    EXPECT_EQ(l.button, ButtonState::None);
    EXPECT_FALSE(l.clipped);

    const DrawItem& t = list.Items()[1];
    EXPECT_EQ(t.kind, DrawKind::Label);
    EXPECT_EQ(t.name, "WAVE 3");
    EXPECT_EQ(t.name.data(), label.Text().data());  // a view of the label's own text
    EXPECT_EQ(t.position, (Vector3{0, 5, 0}));      // no shake on the UI
    EXPECT_EQ(t.fontSize, 0.5f);
    EXPECT_EQ(t.align, engine::TextAlign::Right);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.outlineColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(t.time, 1.0);  // UI animates on real time

    const DrawItem& i = list.Items()[2];
    EXPECT_EQ(i.kind, DrawKind::Image);
    EXPECT_EQ(i.name, "switch.on");
    EXPECT_EQ(i.size, (engine::Vector2{2, 1}));
    EXPECT_EQ(i.cornerRadius, 0.2f);
}

TEST_F(Draw, ButtonImagesCarryTheButtonsState) {
    auto& hud = Canvas("Hud");
    auto make = [&](std::string_view name, float x) -> engine::Button& {
        auto& o = Make(name, &hud);
        o.SetLocalPosition({x, 0, 0});
        o.AddComponent<engine::Image>(std::string(name), engine::Vector2{1, 1});
        // The button is added after the image, so its state has to be looked up when the list is
        // built, not when the image is created.
        return o.AddComponent<engine::Button>();
    };
    make("normal", -2.5f);
    auto& pressed = make("pressed", -1);
    make("locked", 0.5f).interactable = false;
    make("off", 2).SetEnabled(false);
    Make("plain", &hud).AddComponent<engine::Image>("plain", engine::Vector2{1, 1});

    world.Frame(0.02);
    // The press is queued here and handled by the next Frame. The images are 1 wide and at least
    // 1.5 apart, so the point at the centre of "pressed" lies on no other button's image.
    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint(pressed.Object().Position()));
    world.Frame(0.02);
    ASSERT_TRUE(pressed.Pressed());
    engine::BuildDrawList(world, list);
    EXPECT_EQ(Only("normal").button, ButtonState::Normal);
    EXPECT_EQ(Only("pressed").button, ButtonState::Pressed);
    EXPECT_EQ(Only("locked").button, ButtonState::Disabled);
    // A switched-off Button component still counts as a disabled button; None is for an image with
    // no button at all.
    EXPECT_EQ(Only("off").button, ButtonState::Disabled);
    EXPECT_EQ(Only("plain").button, ButtonState::None);
}

TEST_F(Draw, WhatADisabledButtonCarriesDrawsDimmedAndAnInnerButtonDecidesForItself) {
    auto& hud = Canvas("Hud");
    const engine::Color gold{1.0f, 0.8f, 0.2f, 1};
    // A button with a caption on its own object and an icon and a note on children; the same again
    // interactable; and an interactable button inside the disabled one.
    auto make = [&](std::string_view name, bool interactable) -> engine::GameObject& {
        auto& o = Make(name, &hud);
        o.AddComponent<engine::Image>(std::string(name) + ".face", engine::Vector2{2, 1});
        o.AddComponent<engine::Label>(std::string(name) + ".caption").color = gold;
        o.AddComponent<engine::Button>().interactable = interactable;
        Make("Icon", &o)
            .AddComponent<engine::Image>(std::string(name) + ".icon", engine::Vector2{1, 1})
            .color = gold;
        // The note sits two levels below the button, with a plain Group between, so dimming has to
        // reach past direct children.
        Make("Note", &Make("Group", &o)).AddComponent<engine::Label>(std::string(name) + ".note").color =
            gold;
        return o;
    };
    auto& locked = make("locked", false);
    make("live", true);
    auto& inner = Make("Inner", &locked);
    inner.AddComponent<engine::Label>("inner.caption").color = gold;
    inner.AddComponent<engine::Button>();

    engine::BuildDrawList(world, list);
    const engine::Color dim = engine::DisabledTint(gold);
    // Gold's channels sum to 2.0, so the tint must sum to less than 1.4; its red-to-blue gap is
    // 0.8, so the tint's must be under 0.4.
    EXPECT_LT(dim.r + dim.g + dim.b, (gold.r + gold.g + gold.b) * 0.7f) << "darker";
    EXPECT_LT(dim.r - dim.b, (gold.r - gold.b) / 2) << "greyer";
    for (const char* name : {"locked.caption", "locked.icon", "locked.note"})
        EXPECT_EQ(Only(name).color, dim) << name;
    // The face keeps its colour: the platform greys it from its state.
    EXPECT_EQ(Only("locked.face").color, engine::Color::White());
    EXPECT_EQ(Only("locked.face").button, ButtonState::Disabled);
    // The inner caption lies under the locked button but has an interactable button on its own
    // object, and the nearest button wins.
    for (const char* name : {"live.caption", "live.icon", "live.note", "inner.caption"})
        EXPECT_EQ(Only(name).color, gold) << name;
}

TEST_F(Draw, ScrollViewsClipWhatLiesBelowThem) {
    auto& hud = Canvas("Hud");
    auto& mapObject = Make("Map", &hud);
    mapObject.SetLocalPosition({0, 1, 0});
    auto& map = mapObject.AddComponent<engine::ScrollView>();
    map.viewport = {6, 8};
    mapObject.AddComponent<engine::Image>("map.back", engine::Vector2{6, 8});
    auto& content = Make("Content", &mapObject);
    AddLook(Make("Level1", &content), "level1");
    // A smaller view inside, offset to the right: clipped to the overlap of both.
    auto& innerObject = Make("Inner", &content);
    innerObject.SetLocalPosition({2.5f, 0, 0});
    innerObject.AddComponent<engine::ScrollView>().viewport = {2, 2};
    AddLook(Make("Deep", &innerObject), "deep");
    AddLook(Make("Title", &hud), "title");

    engine::BuildDrawList(world, list);
    EXPECT_FALSE(Only("map.back").clipped);  // the view's own backdrop is not inside it
    EXPECT_FALSE(Only("title").clipped);
    ASSERT_TRUE(Only("level1").clipped);
    // The rectangle is left, bottom, right, top. A 6 by 8 viewport centred on (0, 1) spans x -3 to
    // 3 and y -3 to 5.
    EXPECT_EQ(Only("level1").clip, (engine::Rect{-3, -3, 3, 5}));
    ASSERT_TRUE(Only("deep").clipped);
    // The inner view is centred on (2.5, 1) in the world, so it spans x 1.5 to 3.5 and y 0 to 2;
    // the outer edge cuts the right side to 3.
    EXPECT_EQ(Only("deep").clip, (engine::Rect{1.5f, 0, 3, 2}));
}

TEST_F(Draw, TheListReusesItsStorageAndFollowsTheWorld) {
    auto& hud = Canvas("Hud");
    for (int i = 0; i < 50; ++i) AddLook(Make("Bullet"), "bullet.enemy.small", i % 3);
    auto& score = Make("Score", &hud).AddComponent<engine::Label>();
    score.SetText(120);
    engine::BuildDrawList(world, list);
    // The first build may allocate; the later ones hold the same 51 items and must refill this
    // same buffer, so neither its address nor its capacity may change.
    const DrawItem* storage = list.Items().data();
    std::size_t capacity = list.Items().capacity();
    for (int frame = 0; frame < 5; ++frame) {
        score.SetText(121 + frame);
        engine::BuildDrawList(world, list);
        ASSERT_EQ(list.Items().size(), 51u);
        EXPECT_EQ(list.Items().data(), storage);
        EXPECT_EQ(list.Items().capacity(), capacity);
        // UI follows the world items, so the label is last, and its name must show the text set
        // just before this build.
        EXPECT_EQ(list.Items().back().name, std::to_string(121 + frame));
    }
}

}  // namespace
