#pragma once
// A real tap for tests: a press and a release on the centre of the named active button, queued as
// pointer input for the next frame (the caller runs it, with whatever else its frames step). The
// button routing then decides, as for a finger, which button the tap reaches.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

/// Queues the tap; a test failure (and nothing queued) when no active button has that name or its
/// centre is off the screen, where no finger reaches.
inline void QueueTap(engine::World& world, std::string_view name) {
    engine::GameObject* o = world.Find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    ASSERT_NE(o->GetComponent<engine::Button>(), nullptr) << name << " is no button";
    const engine::Camera& camera = world.Camera();
    const engine::Vector2 at = camera.WorldToScreenPoint(o->Position());
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= float(camera.ScreenWidth()) &&
                at.y <= float(camera.ScreenHeight()))
        << name << " is off the screen";
    world.Input().PushPointerDown(at);
    world.Input().PushPointerUp(at);
}

/// Taps the named button and runs `frame` (the frame step that sees the tap): a test failure unless
/// that very button took the click. A hidden, covered, locked or off-screen button does not, as a
/// finger's tap there would reach another button or none.
template <class Frame>
void TapAndCheck(engine::World& world, std::string_view name, Frame frame) {
    const std::uint64_t before = world.ClickCount();
    QueueTap(world, name);
    if (::testing::Test::HasFatalFailure()) return;
    frame();
    ASSERT_NE(world.ClickCount(), before) << "the tap on " << name << " clicked nothing";
    EXPECT_EQ(world.LastClicked(), name) << "the tap on " << name << " reached another button";
}
