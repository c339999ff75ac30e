// Buttons click on release, only when pressed and released over the same interactable button.

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

using engine::Button;
using engine::GameObject;
using engine::Handler;
using engine::Vector3;
using engine::World;

namespace {

struct Clicks : engine::Behaviour<Clicks> {
    int count = 0;
    void OnClick() { ++count; }
};

struct ButtonCase {
    const char* name;
    Vector3 down, up;           // world points of the press and the release
    bool sameFrame;             // press and release between the same two frames
    bool disableBeforeRelease;  // interactable switched off while held
    int clicksA, clicksB;
    bool movedOnAfter = false;  // the pointer moves on to B in the frame of the release
};

class Taps : public ::testing::TestWithParam<ButtonCase> {};

// Button A at the origin, button B at (0, 2), both 1.6 x 0.6.
TEST_P(Taps, ClickOnReleaseOverTheSameButton) {
    const ButtonCase& c = GetParam();
    World world;
    world.Camera().SetScreenSize(720, 1600);  // letterboxed: taps go through the camera mapping
    auto make = [&](const char* name, Vector3 at) -> std::pair<Button*, Clicks*> {
        GameObject& o = world.CreateObject(name);
        o.SetPosition(at);
        auto& clicks = o.AddComponent<Clicks>();
        auto& b = o.AddComponent<Button>();
        b.AddListener(clicks, &Clicks::OnClick);
        return {&b, &clicks};
    };
    auto [a, clicksA] = make("A", {0, 0, 0});
    auto [b, clicksB] = make("B", {0, 2, 0});
    auto screen = [&](Vector3 w) { return world.Camera().WorldToScreenPoint(w); };

    world.Input().PushPointerDown(screen(c.down));
    if (!c.sameFrame) {
        world.Frame(0.02);
        EXPECT_EQ(clicksA->count + clicksB->count, 0) << "nothing on the press";
        if (c.disableBeforeRelease) a->interactable = false;
        world.Input().PushPointerMove(screen(c.up));
        world.Frame(0.02);
    }
    world.Input().PushPointerUp(screen(c.up));
    if (c.movedOnAfter) world.Input().PushPointerMove(screen({0, 2, 0}));
    world.Frame(0.02);
    EXPECT_EQ(clicksA->count, c.clicksA);
    EXPECT_EQ(clicksB->count, c.clicksB);
    EXPECT_FALSE(a->Pressed());
    EXPECT_FALSE(b->Pressed());
    (void)b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Taps,
    ::testing::Values(ButtonCase{"tap", {0.5f, 0.2f, 0}, {-0.5f, -0.2f, 0}, false, false, 1, 0},
                      ButtonCase{"tap_in_one_frame", {0, 0, 0}, {0, 0, 0}, true, false, 1, 0},
                      ButtonCase{"slide_off", {0, 0, 0}, {0, 1, 0}, false, false, 0, 0},
                      ButtonCase{"slide_onto_other", {0, 0, 0}, {0, 2, 0}, false, false, 0, 0},
                      ButtonCase{"slide_on_from_outside", {0, 1, 0}, {0, 0, 0}, false, false, 0, 0},
                      ButtonCase{"made_not_interactable", {0, 0, 0}, {0, 0, 0}, false, true, 0, 0},
                      ButtonCase{"just_outside_edge", {0.81f, 0, 0}, {0, 0, 0}, false, false, 0, 0},
                      // A script's tap with the autoplay moving on in the same frame, or a quick
                      // mouse: the tap lands where it went down and came up, not where it went next.
                      ButtonCase{"tap_then_moved_on", {0, 0, 0}, {0, 0, 0}, true, false, 1, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Button, NotInteractableOrInactiveIgnoresTaps) {
    World world;
    GameObject& o = world.CreateObject("Play");
    auto& clicks = o.AddComponent<Clicks>();
    auto& b = o.AddComponent<Button>();
    b.AddListener(clicks, &Clicks::OnClick);
    auto tap = [&] {
        auto p = world.Camera().WorldToScreenPoint({0, 0, 0});
        world.Input().PushPointerDown(p);
        world.Input().PushPointerUp(p);
        world.Frame(0.02);
    };
    b.interactable = false;
    tap();
    EXPECT_EQ(clicks.count, 0);
    b.interactable = true;
    o.SetActive(false);
    tap();
    EXPECT_EQ(clicks.count, 0);
    o.SetActive(true);
    tap();
    EXPECT_EQ(clicks.count, 1);
}

// A button that cannot be pressed but has refusal handlers takes the tap to say so (a locked level):
// its click handlers never run, and it stops the tap as an interactable one would. Without refusal
// handlers a locked button lets the tap through to the one under it. Pressed while open and
// released after it locked, it does neither.
TEST(Button, ALockedButtonWithRefusalHandlersTakesTheTapAndRefuses) {
    World world;
    GameObject& under = world.CreateObject("Under");
    auto& underClicks = under.AddComponent<Clicks>();
    under.AddComponent<Button>().AddListener(underClicks, &Clicks::OnClick);
    GameObject& locked = world.CreateObject("Locked");
    auto& clicks = locked.AddComponent<Clicks>();
    auto& b = locked.AddComponent<Button>();
    b.AddListener(clicks, &Clicks::OnClick);
    b.interactable = false;
    const auto p = world.Camera().WorldToScreenPoint({0, 0, 0});
    const auto aside = world.Camera().WorldToScreenPoint({2, 0, 0});
    auto tap = [&](engine::Vector2 down, engine::Vector2 up) {
        world.Input().PushPointerDown(down);
        world.Frame(0.02);
        world.Input().PushPointerUp(up);
        world.Frame(0.02);
    };
    tap(p, p);
    EXPECT_EQ(underClicks.count, 1) << "no refusal handlers: the tap goes through";

    int refusals = 0;
    b.onRefused.push_back(Handler::Call([&] { ++refusals; }));
    tap(p, p);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(underClicks.count, 1) << "the locked button took the tap";
    tap(p, aside);
    EXPECT_EQ(refusals, 1) << "released off the button: no refusal";

    b.interactable = true;
    world.Input().PushPointerDown(p);
    world.Frame(0.02);
    b.interactable = false;
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(clicks.count + refusals, 1) << "locked while held: neither click nor refusal";
}

// Overlapping buttons: the one shown last is on top and takes the tap alone. A handler that hides
// its own panel (and so the button) during the click is safe.
TEST(Button, TopmostTakesTheTapAndHandlersMayHideIt) {
    World world;
    GameObject& under = world.CreateObject("Under");
    auto& underClicks = under.AddComponent<Clicks>();
    under.AddComponent<Button>().AddListener(underClicks, &Clicks::OnClick);
    GameObject& panel = world.CreateObject("Panel");
    auto& overClicks = panel.AddComponent<Clicks>();
    auto& over = panel.AddComponent<Button>();
    over.AddListener(overClicks, &Clicks::OnClick);
    over.onClick.push_back(Handler::Call([&] { panel.SetActive(false); }));
    over.onClick.push_back(Handler::Call([&] { ++overClicks.count; }));
    auto p = world.Camera().WorldToScreenPoint({0, 0, 0});
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(underClicks.count, 0);
    EXPECT_EQ(overClicks.count, 2) << "every handler of the click runs";
    EXPECT_FALSE(panel.ActiveInHierarchy());
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(underClicks.count, 1) << "with the panel gone the tap reaches the button below";
}

// A press is the UI's or the world's: one that lands on a button does not also drag what lies under
// it (a ship under a panel), while one beside the button does.
TEST(Button, APressOnAButtonDragsNothingUnderIt) {
    struct Drags : engine::Behaviour<Drags> {
        int count = 0;
        void OnMouseDrag() override { ++count; }
    };
    World world;
    GameObject& ship = world.CreateObject("Ship");
    ship.AddComponent<engine::CircleCollider2D>().radius = 2;
    auto& drags = ship.AddComponent<Drags>();
    GameObject& over = world.CreateObject("Button");
    auto& clicks = over.AddComponent<Clicks>();
    over.AddComponent<Button>().AddListener(clicks, &Clicks::OnClick);  // 1.6 x 0.6 at the origin
    world.Frame(0.02);

    struct Case {
        const char* what;
        Vector3 at;
        int drags, clicks;
    };
    const Case cases[] = {
        {"on the button", {0, 0, 0}, 0, 1},
        {"on the ship beside the button", {0, 1.2f, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        drags.count = clicks.count = 0;
        const auto p = world.Camera().WorldToScreenPoint(c.at);
        world.Input().PushPointerDown(p);
        world.Frame(0.02);
        world.Frame(0.02);  // held
        world.Input().PushPointerUp(p);
        world.Frame(0.02);
        EXPECT_EQ(drags.count, c.drags) << c.what;
        EXPECT_EQ(clicks.count, c.clicks) << c.what;
    }
}

}  // namespace

namespace {
struct Counter : engine::Behaviour<Counter> {
    int clicks = 0, sum = 0;
    void OnClick() { ++clicks; }
    void Add(int n) { sum += n; }
};

// A call bound twice to one button would run twice a click: the second binding is left out and
// said in the log. Another method, another component or another argument is a call of its own.
TEST(Button, TheSameCallBoundTwiceRunsOnceAndIsReported) {
    World world;
    GameObject& o = world.CreateObject("btn_Twice");
    auto& a = o.AddComponent<Counter>();
    auto& b = o.AddComponent<Counter>();
    auto& button = o.AddComponent<Button>();
    button.AddListener(a, &Counter::OnClick);
    button.AddListener(b, &Counter::OnClick);
    button.AddListener(a, &Counter::Add, 1);
    button.AddListener(a, &Counter::Add, 10);
    EXPECT_FALSE(world.Log().Contains(Button::kBoundTwice));

    button.AddListener(a, &Counter::OnClick);
    button.AddListener(a, &Counter::Add, 10);
    button.Click();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(a.sum, 11);
    EXPECT_EQ(button.onClick.size(), 4u);
    EXPECT_TRUE(world.Log().Contains(std::string("button btn_Twice: a click handler ") +
                                     std::string(Button::kBoundTwice)));
}
}  // namespace
