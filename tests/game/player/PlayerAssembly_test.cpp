// The assembled ship is proven in play (tests/app/Autoplay_test.cpp and the level runs take its
// items, fire its guns and win with it); here, the drag that moves it.

#include "game/player/MovePlayer.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/player/Player.h"

namespace {
using engine::Vector3;

TEST(MovePlayer, MovesItsOwnObjectExactlyUnderThePointer) {
    engine::World world;
    world.BeginBuild();
    engine::GameObject& thing = world.CreateObject("Dragged");
    thing.SetPosition({1, 1, 0});
    thing.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    thing.AddComponent<MovePlayer>();
    world.EndBuild();
    world.Frame(1.0 / 60);

    // The press lands 0.3 right of and 0.2 below the centre, a distance of about 0.36, which is
    // inside the 0.5 radius. Input is queued, so a frame has to run before the grab takes hold.
    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint({1.3f, 0.8f, 0}));
    world.Frame(1.0 / 60);
    world.Input().PushPointerMove({120, 300});
    world.Frame(1.0 / 60);
    const Vector3 w = world.Camera().ScreenToWorldPoint({120, 300});
    // The grab offset is dropped: the centre lands on the pointer itself, and z changes from 0 to
    // the ship's depth. Both sides use the same camera conversion, so exact equality holds.
    EXPECT_EQ(thing.Position(), (Vector3{w.x, w.y, Player::kShipZ}));
}

}  // namespace
