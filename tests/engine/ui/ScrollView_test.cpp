#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A view 6 wide and 4 tall at the origin over content 10 tall: offsets run from -3 (top) to +3
// (bottom). A button sits in the content at local (0, 0).
class Scroll : public ::testing::Test {
protected:
    Scroll() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& viewObject = world.CreateObject("View", &canvas);
        view = &viewObject.AddComponent<engine::ScrollView>();
        view->viewport = {6, 4};
        view->contentHeight = 10;
        content = &world.CreateObject("Content", &viewObject);
        auto& buttonObject = world.CreateObject("Level1", content);
        button = &buttonObject.AddComponent<engine::Button>();
        button->size = {2, 1};
        button->onClick.push_back(engine::Handler::Call([this] { ++clicks; }));
        world.Frame(kDt);  // starts
    }

    Vector2 Screen(Vector2 p) { return world.Camera().WorldToScreenPoint(p); }
    void Down(Vector2 p) {
        world.Input().PushPointerDown(Screen(p));
        world.Frame(kDt);
    }
    void Move(Vector2 p) {
        world.Input().PushPointerMove(Screen(p));
        world.Frame(kDt);
    }
    void Up(Vector2 p) {
        world.Input().PushPointerUp(Screen(p));
        world.Frame(kDt);
    }
    // Drags from `from` to `to` in `steps` frames, then lets go there.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Up(to);
    }
    float Offset() const { return content->LocalPosition().y; }

    static constexpr double kDt = 1.0 / 60;
    engine::World world;
    engine::ScrollView* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Scroll, NormalisedPositionsMapOntoTheContentRange) {
    struct Case {
        float to, offset, reads;
    } cases[] = {{1, -3, 1}, {0, 3, 0}, {0.5f, 0, 0.5f}, {0.25f, 1.5f, 0.25f}, {2, -3, 1}, {-1, 3, 0}};
    for (const Case& c : cases) {
        view->ScrollTo(c.to);
        EXPECT_FLOAT_EQ(Offset(), c.offset) << c.to;
        EXPECT_FLOAT_EQ(view->NormalizedPosition(), c.reads) << c.to;
    }
}

TEST_F(Scroll, ContentThatFitsStaysTopAligned) {
    view->contentHeight = 3;
    view->ScrollTo(0);
    EXPECT_FLOAT_EQ(Offset(), 0.5f);  // top of the content (1.5 above its centre) at the top of the view (2)
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1);
    Drag({0, 0}, {0, 1.5f}, 5);
    EXPECT_FLOAT_EQ(Offset(), 0.5f);
}

TEST_F(Scroll, ScrollingKeepsTheContentsX) {
    content->SetLocalPosition({0.7f, 0, 0});
    view->ScrollTo(1);
    EXPECT_EQ(content->LocalPosition().x, 0.7f);
}

TEST_F(Scroll, TheContentFollowsAVerticalDragAndIsClamped) {
    view->inertia = false;
    view->ScrollTo(1);
    Drag({0.5f, -1.5f}, {0.5f, 0}, 6);
    EXPECT_NEAR(Offset(), -1.5f, 1e-4f);
    EXPECT_NEAR(view->NormalizedPosition(), 0.75f, 1e-4f);
    EXPECT_FALSE(view->Dragging());

    Down({0, -1.9f});
    Move({0, 1.9f});
    Move({0, 1.9f});
    EXPECT_TRUE(view->Dragging());
    Up({0, 1.9f});
    Drag({0, -1.9f}, {0, 1.9f}, 4);  // further than the content goes
    EXPECT_FLOAT_EQ(Offset(), 3);
    Drag({0, 1.9f}, {0, -1.9f}, 4);
    Drag({0, 1.9f}, {0, -1.9f}, 4);
    EXPECT_FLOAT_EQ(Offset(), -3);
}

TEST_F(Scroll, AScaledViewScrollsInItsOwnUnits) {
    view->inertia = false;
    view->Object().SetLocalScale({0.5f, 0.5f, 1});  // on screen 3 x 2, content offsets halved
    view->ScrollTo(1);
    Drag({0, -0.5f}, {0, 0.5f}, 4);  // one world unit = two of the view's
    EXPECT_NEAR(Offset(), -1, 1e-4f);
}

TEST_F(Scroll, PressesOutsideTheViewDoNotScroll) {
    view->ScrollTo(1);
    Drag({0, 2.5f}, {0, 5}, 5);     // above the view
    Drag({3.5f, 0}, {3.5f, 2}, 5);  // beside it
    EXPECT_FLOAT_EQ(Offset(), -3);
}

TEST_F(Scroll, ATapOnAButtonInTheContentClicksIt) {
    view->ScrollTo(0.5f);
    Down({0.2f, 0});
    Move({0.25f, 0.05f});  // within the threshold
    Up({0.25f, 0.05f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(Scroll, ADragThatScrollsCancelsThePressOnTheButtonUnderIt) {
    view->inertia = false;
    view->ScrollTo(0.5f);
    Down({0, 0});
    EXPECT_TRUE(button->Pressed());
    Move({0, 0.3f});  // past the threshold: a scroll
    EXPECT_FALSE(button->Pressed());
    Move({0, 0.1f});
    Up({0, 0.1f});  // released over the same button, which moved with the content
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Offset(), 0.1f, 1e-4f);
    // The button still works afterwards.
    Down({0, 0.1f});
    Up({0, 0.1f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scroll, APressOnAButtonOverTheViewIsNotAScroll) {
    // A panel shown over the map: its button lies inside the view's rectangle but not in the view.
    auto& panel = world.CreateObject("Panel");
    auto& close = panel.AddComponent<engine::Button>();
    close.size = {6, 4};
    int closes = 0;
    close.onClick.push_back(engine::Handler::Call([&] { ++closes; }));
    world.Frame(kDt);
    view->ScrollTo(0.5f);
    Drag({0, -1}, {0, 1}, 5);
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(Scroll, AFlickGlidesOnSlowsDownAndStops) {
    view->ScrollTo(1);
    Drag({0, -1.5f}, {0, -0.5f}, 5);  // fast: 12 units per second at the end
    float released = Offset();
    EXPECT_GT(view->Velocity(), 1);
    for (int i = 0; i < 10; ++i) world.Frame(kDt);
    float later = Offset();
    EXPECT_GT(later, released);
    for (int i = 0; i < 600 && view->Velocity() != 0; ++i) world.Frame(kDt);
    EXPECT_EQ(view->Velocity(), 0);
    float stopped = Offset();
    EXPECT_LT(stopped, 3);  // it came to rest by slowing down, not at the end
    world.Frame(kDt);
    EXPECT_EQ(Offset(), stopped);
}

TEST_F(Scroll, AGlideStopsAtTheEndOfTheContent) {
    view->decelerationRate = 0.9f;  // barely slows down
    view->ScrollTo(0.2f);
    Drag({0, -1.5f}, {0, 0}, 3);
    for (int i = 0; i < 120; ++i) world.Frame(kDt);
    EXPECT_FLOAT_EQ(Offset(), 3);
    EXPECT_EQ(view->Velocity(), 0);
}

TEST_F(Scroll, WithoutInertiaTheContentStopsOnRelease) {
    view->inertia = false;
    view->ScrollTo(1);
    Drag({0, -1.5f}, {0, -0.5f}, 5);
    float released = Offset();
    for (int i = 0; i < 10; ++i) world.Frame(kDt);
    EXPECT_EQ(Offset(), released);
}

TEST_F(Scroll, APressCatchesAGlide) {
    view->ScrollTo(1);
    Drag({0, -1.5f}, {0, -0.5f}, 5);
    Down({0, 0});
    float caught = Offset();
    for (int i = 0; i < 10; ++i) world.Frame(kDt);
    EXPECT_EQ(Offset(), caught);
    Up({0, 0});
    EXPECT_EQ(view->Velocity(), 0);
}

TEST_F(Scroll, ScrollingWorksOnAPausedScreen) {
    view->inertia = false;
    world.Time().SetTimeScale(0);
    view->ScrollTo(1);
    Drag({0, -1.5f}, {0, 0}, 5);
    EXPECT_NEAR(Offset(), -1.5f, 1e-4f);
}

}  // namespace

// The mouse wheel over the view scrolls it a step a notch, within the content; away from it, nothing.
TEST_F(Scroll, TheWheelOverTheViewScrollsItByStepsWithinTheContent) {
    view->ScrollTo(0.5f);  // offset 0
    Move({0, 0});
    view->wheelStep = 1.0f;
    world.Input().PushWheel(1);  // away from the user: what is higher up comes into view
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(Offset(), -1.0f);
    world.Input().PushWheel(-10);
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(Offset(), 3.0f) << "clamped at the bottom";
    Move({0, 2.5f});  // above the view
    world.Input().PushWheel(1);
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(Offset(), 3.0f);
}
