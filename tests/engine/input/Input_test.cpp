// Input as one frame sees it: the primary pointer, touches mirrored from it, the back key, and drags
// over colliders.

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::InputState;
using engine::TouchPhase;
using engine::Vector2;
using engine::World;

namespace {

TEST(Input, DownAndUpBetweenTwoFramesAreBothSeen) {
    InputState in;
    in.PushPointerDown({10, 20});
    in.PushPointerUp({12, 22});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonDown(1)) << "only the primary button";
    EXPECT_EQ(in.MousePosition(), Vector2(12, 22));
    ASSERT_EQ(in.TouchCount(), 1) << "a tap is a touch that began and ended in the frame";
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.TouchCount(), 0);
}

// The pointer drives touch 0 through its phases; hovering with nothing held is no touch.
TEST(Input, TouchesMirrorThePointer) {
    InputState in;
    in.PushPointerMove({1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.MousePosition(), Vector2(1, 1));

    in.PushPointerDown({5, 5});
    in.PushPointerMove({6, 6});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began) << "began wins over a move in the same frame";
    EXPECT_EQ(in.GetTouch(0).position, Vector2(6, 6));
    EXPECT_TRUE(in.GetMouseButton(0));

    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonDown(0));

    in.PushPointerMove({8, 9});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(8, 9));

    in.PushPointerUp({8, 9});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

// Once real touches arrive, they are the touches: the pointer stops adding its own.
TEST(Input, RealTouchesReplaceTheMirror) {
    InputState in;
    in.PushTouch(0, TouchPhase::Began, {1, 1});
    in.PushTouch(1, TouchPhase::Began, {2, 2});
    in.PushPointerDown({1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.PushTouch(1, TouchPhase::Ended, {2, 2});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
}

TEST(Input, BackKeyLastsOneFrame) {
    World world;
    world.Input().PushBackKey();
    bool seen = false;
    auto& r = world.CreateObject("Back").AddComponent<support::Recorder>();
    r.onUpdate = [&](support::Recorder& self) { seen = seen || self.Input().BackKeyDown(); };
    world.Frame(0.02);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(world.Input().BackKeyDown());
    world.Frame(0.02);
    EXPECT_FALSE(world.Input().BackKeyDown());
}

// OnMouseDrag every frame while the pointer, pressed over the object's collider, is held, wherever it
// then moves; a press that began elsewhere never drags it.
TEST(Drag, WhileHeldAfterAPressOverTheCollider) {
    World world;
    world.Camera().SetScreenSize(1080, 1920);
    engine::GameObject& ship = world.CreateObject("Ship");
    ship.SetPosition({1, -2, 0});
    ship.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    support::CallLog log;
    ship.AddComponent<support::Recorder>(&log).quietSteps = true;
    auto screen = [&](float x, float y) { return world.Camera().WorldToScreenPoint({x, y, 0}); };
    world.Frame(0.02);
    log.clear();

    // Pressed beside the ship, then moved over it: no drag.
    world.Input().PushPointerDown(screen(3, 3));
    world.Frame(0.02);
    world.Input().PushPointerMove(screen(1, -2));
    world.Frame(0.02);
    world.Input().PushPointerUp(screen(1, -2));
    world.Frame(0.02);
    EXPECT_TRUE(log.empty());

    world.Input().PushPointerDown(screen(1.2f, -2.1f));
    world.Frame(0.02);
    EXPECT_EQ(log.size(), 1u);
    world.Input().PushPointerMove(screen(-3, 5));  // far off the ship: still its drag
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(log.size(), 3u);
    world.Input().PushPointerUp(screen(-3, 5));
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(log.size(), 3u) << "released: no more drags";

    // An object switched off gets no drags while it is off.
    world.Input().PushPointerDown(screen(1, -2));
    world.Frame(0.02);
    ship.SetActive(false);
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(support::Only(log, "Ship.OnMouseDrag").size(), 4u);
}

}  // namespace
