// Overlapping buttons on different canvases: the canvas drawn above takes the tap, even when the
// canvas below shows a button later (a screen reacting under an advertisement's overlay).

#include <gtest/gtest.h>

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
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(overlay.count, 1);
    EXPECT_EQ(screen.count, 0);

    world.Find("OverlayCanvas")->SetActive(false);
    world.Input().PushPointerDown(p);
    world.Input().PushPointerUp(p);
    world.Frame(0.02);
    EXPECT_EQ(screen.count, 1);
}

}  // namespace
