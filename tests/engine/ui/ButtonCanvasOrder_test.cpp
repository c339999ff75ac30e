// Overlapping buttons on different canvases: the canvas drawn above takes the tap, even when the
// canvas below shows a button later (a screen reacting under an advertisement's overlay).

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

struct Clicks : engine::Behaviour<Clicks> {
    int count = 0;
    void OnClick() { ++count; }
};

TEST(Button, TheHigherCanvasTakesTheTapWhateverWasShownLast) {
    engine::World world;
    // Neither button is given a position, so the two overlap and sortingOrder has to outweigh the
    // order of creation. The canvas takes the button's name plus "Canvas", which the later
    // Find("OverlayCanvas") depends on.
    auto button = [&](const char* name, int canvasOrder) -> Clicks& {
        engine::GameObject& canvas = world.CreateObject(std::string(name) + "Canvas");
        canvas.AddComponent<engine::Canvas>().sortingOrder = canvasOrder;
        engine::GameObject& o = world.CreateObject(name, &canvas);
        auto& clicks = o.AddComponent<Clicks>();
        o.AddComponent<engine::Button>().AddListener(clicks, &Clicks::OnClick);
        return clicks;
    };
    Clicks& overlay = button("Overlay", 1000);
    Clicks& screen = button("Screen", 0);  // shown after the overlay, drawn under it
    const auto p = world.Camera().WorldToScreenPoint({0, 0, 0});
    // Press and release are queued together, so a single frame handles the whole click and the
    // counts can be read right after it.
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(overlay.count, 1);
    EXPECT_EQ(screen.count, 0);

    // The same point is tapped again with the overlay's canvas off. The click now reaches the
    // lower button, which shows that it was covered before and not out of reach.
    world.Find("OverlayCanvas")->SetActive(false);
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(screen.count, 1);
}

// What the game under a modal canvas would see: every press, release and back key of the frame.
struct Watcher : engine::Behaviour<Watcher> {
    // Running totals that are not reset between taps: downs is 1 after three taps because the
    // first two were withheld.
    int downs = 0, ups = 0, backs = 0, touches = 0;
    void Update() override {
        downs += Input().GetMouseButtonDown(0);
        ups += Input().GetMouseButtonUp(0);
        backs += Input().BackKeyDown();
        touches += Input().TouchCount();
    }
};

TEST(Button, AModalCanvasHasThePressesAndTheBackKeyToItselfWhileItIsShown) {
    engine::World world;
    Watcher& game = world.CreateObject("Game").AddComponent<Watcher>();
    engine::GameObject& screenCanvas = world.CreateObject("ScreenCanvas");
    screenCanvas.AddComponent<engine::Canvas>();
    engine::GameObject& screenButton = world.CreateObject("Screen", &screenCanvas);
    screenButton.SetLocalPosition({2, 0, 0});  // beside the modal's button, not under it
    Clicks& screen = screenButton.AddComponent<Clicks>();
    screenButton.AddComponent<engine::Button>().AddListener(screen, &Clicks::OnClick);

    engine::GameObject& modalRoot = world.CreateObject("ModalCanvas");
    auto& modal = modalRoot.AddComponent<engine::Canvas>();
    modal.sortingOrder = 1000;
    modal.modal = true;
    Clicks& backs = modalRoot.AddComponent<Clicks>();
    modal.AddBackListener(backs, &Clicks::OnClick);
    engine::GameObject& close = world.CreateObject("Close", &modalRoot);
    Clicks& closes = close.AddComponent<Clicks>();
    close.AddComponent<engine::Button>().AddListener(closes, &Clicks::OnClick);

    // Each tap also sends a back key in the same frame, so backs.count follows the taps made while
    // the modal canvas is shown: two, and still two after the third.
    auto tap = [&](engine::Vector3 at) {
        const auto p = world.Camera().WorldToScreenPoint(at);
        world.Input().PushPointerDown(p);
        world.Input().PushPointerUp(p);
        world.Input().PushBackKey();
        world.Frame(0.02);
    };
    tap({0, 0, 0});
    tap({2, 0, 0});
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(backs.count, 2);
    EXPECT_EQ(screen.count, 0) << "a button beside the modal's takes nothing while it is shown";
    EXPECT_EQ(game.downs + game.ups + game.backs + game.touches, 0);

    modalRoot.SetActive(false);
    tap({2, 0, 0});
    EXPECT_EQ(screen.count, 1);
    EXPECT_EQ(backs.count, 2);
    // The third tap clicks the screen's button and is still seen here: a button on a canvas that
    // is not modal takes its click without hiding the press from Input().
    EXPECT_EQ(game.downs, 1);
    EXPECT_EQ(game.ups, 1);
    EXPECT_EQ(game.backs, 1);
}

}  // namespace
