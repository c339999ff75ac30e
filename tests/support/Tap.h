#pragma once
// A real tap for tests: a press and a release on the centre of the named active button, queued as
// pointer input for the next frame (the caller runs it, with whatever else its frames step).

#include <gtest/gtest.h>

#include <string_view>

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

/// Queues the tap; a test failure (and nothing queued) when no active button has that name.
inline void QueueTap(engine::World& world, std::string_view name) {
    engine::GameObject* o = world.Find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    ASSERT_NE(o->GetComponent<engine::Button>(), nullptr) << name << " is no button";
    const engine::Vector2 at = world.Camera().WorldToScreenPoint(o->Position());
    world.Input().PushPointerDown(at);
    world.Input().PushPointerUp(at);
}
