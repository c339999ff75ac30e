#include "game/scenes/Background.h"

#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/pickups/MapMove.h"

engine::GameObject& AddBackground(engine::World& world, const BackgroundSetup& setup) {
    // Behind the play plane (the ship flies at z = -2), below every other look.
    constexpr float kDepth = 10.0f;
    engine::GameObject& o = world.CreateObject("Background");
    o.SetPosition({0, 0, kDepth});
    auto& look = o.AddComponent<engine::Look>("background.space", setup.tile);
    look.sortingOrder = -1000;
    auto& move = o.AddComponent<MapMove>();
    move.startPotion = {0, 0, kDepth};
    move.endPosition = {0, -setup.tile, kDepth};
    move.speed = setup.speed;
    return o;
}
