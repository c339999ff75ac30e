// The keys' focus over a screen's buttons: shown on the first button by the first key, walked with
// the arrows and Tab, pressed with Enter, kept to the buttons a tap could reach, drawn as its own
// item, and scrolled into view.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/InputState.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

using engine::Button;
using engine::GameObject;
using engine::Key;
using engine::Vector3;
using engine::World;

namespace {

struct Clicks : engine::Behaviour<Clicks> {
    int count = 0;
    void OnClick() { ++count; }
};

// A canvas with a grid of buttons:      TL (-1, 2)   TR (1, 2)
//                                       ML (-1, 0)   MR (1, 0.05)   (the same row, a little off)
//                                       Wide (0, -2)
struct Screen : ::testing::Test {
    World world;
    GameObject* canvas = nullptr;
    std::map<std::string, Button*> buttons;
    std::map<std::string, Clicks*> clicks;

    void SetUp() override {
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Add("TL", {-1, 2, 0});
        Add("TR", {1, 2, 0});
        Add("ML", {-1, 0, 0});
        Add("MR", {1, 0.05f, 0});
        Add("Wide", {0, -2, 0})->size = {3, 0.6f};
        world.Frame(0.02);
    }
    Button* Add(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : canvas);
        o.SetPosition(at);
        auto& c = o.AddComponent<Clicks>();
        auto& b = o.AddComponent<Button>();
        b.AddListener(c, &Clicks::OnClick);
        buttons[name] = &b;
        clicks[name] = &c;
        return &b;
    }
    void Tap(Key key) {
        world.Input().PushKey(key, true);
        world.Input().PushKey(key, false);
        world.Frame(0.02);
    }
    std::string Focused() {
        Button* b = Button::FocusedButton(world);
        return b ? b->Object().Name() : std::string("none");
    }
};

TEST_F(Screen, TheFirstKeyShowsTheFocusOnTheFirstButtonThenArrowsAndTabWalk) {
    EXPECT_EQ(Focused(), "none") << "no focus before any key";
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "TL") << "the first press only shows where the focus is";

    const struct {
        Key key;
        const char* to;
    } walk[] = {
        {Key::Right, "TR"}, {Key::Right, "TR"},  // nothing further right: it stays
        {Key::Down, "MR"},  {Key::Left, "ML"},  {Key::Down, "Wide"}, {Key::Up, "ML"},
        {Key::Up, "TL"},    {Key::Tab, "TR"},   {Key::Tab, "ML"},    {Key::Tab, "MR"},
        {Key::Tab, "Wide"}, {Key::Tab, "TL"},  // wraps round
    };
    for (const auto& step : walk) {
        Tap(step.key);
        EXPECT_EQ(Focused(), step.to) << "after " << engine::KeyName(step.key);
    }
    world.Input().PushKey(Key::Shift, true);
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "Wide") << "Shift+Tab goes back, round the start";
    world.Input().PushKey(Key::Shift, false);

    Tap(Key::Enter);
    EXPECT_EQ(clicks["Wide"]->count, 1);
    EXPECT_EQ(clicks["TL"]->count + clicks["TR"]->count + clicks["ML"]->count + clicks["MR"]->count, 0);
    Tap(Key::Space);
    EXPECT_EQ(clicks["Wide"]->count, 1) << "Space is the pause key, not a press";
}

// The buttons a tap could reach: a popup's backdrop (a button over the whole screen, no target
// itself) hides those behind it; buttons that are not interactable or not focusable are passed by;
// closing the popup hands the focus back to the screen's first button.
TEST_F(Screen, OnlyButtonsATapCouldReachTakeTheFocus) {
    buttons["TR"]->interactable = false;
    buttons["ML"]->focusable = false;
    Tap(Key::Tab);
    ASSERT_EQ(Focused(), "TL");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "MR");

    GameObject& popup = world.CreateObject("Popup", canvas);
    auto& backdrop = world.CreateObject("Backdrop", &popup).AddComponent<Button>();
    backdrop.size = {20, 20};
    backdrop.focusable = false;
    Add("Ok", {0, 0.5f, 0}, &popup);
    Add("Cancel", {0, -0.5f, 0}, &popup);
    world.Frame(0.02);
    EXPECT_EQ(Focused(), "Ok") << "the panel over the focus takes it";
    for (int i = 0; i < 3; ++i) {
        Tap(Key::Down);
        EXPECT_TRUE(Focused() == "Ok" || Focused() == "Cancel") << Focused() << " is behind the popup";
    }
    Tap(Key::Tab);
    Tap(Key::Tab);
    EXPECT_TRUE(Focused() == "Ok" || Focused() == "Cancel") << Focused();
    popup.SetActive(false);
    world.Frame(0.02);
    EXPECT_EQ(Focused(), "TL");
}

// A modal canvas keeps the keys to itself, as it does the pointer.
TEST_F(Screen, AModalCanvasHasTheKeysToItself) {
    GameObject& ad = world.CreateObject("Ad");
    auto& modal = ad.AddComponent<engine::Canvas>();
    modal.modal = true;
    modal.sortingOrder = 10;
    Add("AdClose", {2, 5, 0}, &ad);
    world.Frame(0.02);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "AdClose");
    Tap(Key::Down);
    Tap(Key::Enter);
    EXPECT_EQ(clicks["AdClose"]->count, 1);
    EXPECT_EQ(clicks["Wide"]->count + clicks["TL"]->count, 0);
}

// The pointer hides the focus; keys show it again where it was.
TEST_F(Screen, ThePointerHidesTheFocus) {
    Tap(Key::Tab);
    Tap(Key::Tab);
    ASSERT_EQ(Focused(), "TR");
    world.Input().PushPointerDown({1, 1});
    world.Input().PushPointerUp({1, 1});
    world.Frame(0.02);
    EXPECT_EQ(Focused(), "none");
    Tap(Key::Enter);
    EXPECT_EQ(clicks["TR"]->count, 0) << "Enter on a hidden focus shows it and presses nothing";
    EXPECT_EQ(Focused(), "TR");
}

// While there are buttons to walk, the arrows are not the ship's; with none, they steer.
TEST_F(Screen, ButtonsToWalkHideTheSteering) {
    world.Input().PushKey(Key::Left, true);
    world.Frame(0.02);
    EXPECT_FALSE(world.Input().Steering());
    canvas->SetActive(false);
    world.Frame(0.02);
    EXPECT_TRUE(world.Input().Steering());
    EXPECT_TRUE(world.Input().SteerBegan());
}

// The focus is drawn as an Image "ui.focus" of the button's size and a margin, on the button's
// canvas, after everything else on it, and only while it is shown.
TEST_F(Screen, TheFocusIsDrawnAroundTheButton) {
    auto& face = buttons["Wide"]->Object().AddComponent<engine::Image>(engine::Vector2{3, 0.6f});
    face.sortingOrder = 5;
    engine::DrawList list;
    auto focusItems = [&] {
        engine::BuildDrawList(world, list);
        int n = 0;
        for (const engine::DrawItem& item : list.Items())
            if (item.name == engine::kFocusSprite) {
                ++n;
                EXPECT_EQ(item.kind, engine::DrawKind::Image);
                EXPECT_TRUE(item.ui);
                EXPECT_EQ(item.position, buttons["Wide"]->Object().Position());
                EXPECT_FLOAT_EQ(item.size.x, 3 + 2 * engine::kFocusMargin);
                EXPECT_FLOAT_EQ(item.size.y, 0.6f + 2 * engine::kFocusMargin);
                EXPECT_EQ(&item, &list.Items().back()) << "over the rest of its canvas";
            }
        return n;
    };
    EXPECT_EQ(focusItems(), 0);
    Tap(Key::Tab);
    Button::Focus(world, buttons["Wide"]);
    EXPECT_EQ(focusItems(), 1);
    world.Input().PushPointerDown({0, 0});
    world.Frame(0.02);
    EXPECT_EQ(focusItems(), 0);
}

// A focused button below the bottom of a scroll view is scrolled up into it.
TEST(FocusScroll, TheFocusedButtonIsScrolledIntoView) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& view = world.CreateObject("View", &canvas);
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.viewport = {6, 4};
    GameObject& content = world.CreateObject("Content", &view);
    scroll.contentHeight = 20;
    scroll.ScrollTo(1);
    Clicks& clicks = canvas.AddComponent<Clicks>();
    for (int i = 0; i < 10; ++i) {
        GameObject& row = world.CreateObject("Row" + std::to_string(i), &content);
        row.SetLocalPosition({0, 9.0f - 2.0f * float(i), 0});
        row.AddComponent<Button>().AddListener(clicks, &Clicks::OnClick);
    }
    world.Frame(0.02);
    auto inView = [&](const char* name) {
        const float y = world.Find(name)->Position().y - view.Position().y;
        return std::fabs(y) + 0.3f <= 2.0f + 1e-4f;
    };
    world.Input().PushKey(Key::Down, true);
    world.Frame(0.02);
    EXPECT_EQ(Button::FocusedButton(world)->Object().Name(), "Row0");
    EXPECT_TRUE(inView("Row0"));
    for (int i = 1; i < 10; ++i) {
        world.Input().PushKey(Key::Down, false);
        world.Input().PushKey(Key::Down, true);
        world.Frame(0.02);
        const std::string name = "Row" + std::to_string(i);
        ASSERT_EQ(Button::FocusedButton(world)->Object().Name(), name);
        EXPECT_TRUE(inView(name.c_str())) << name << " at " << world.Find(name)->Position().y;
    }
    EXPECT_LT(scroll.NormalizedPosition(), 0.1f) << "the last row: near the bottom";
}

}  // namespace
