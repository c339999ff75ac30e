/*
 * Scrolls with MoveTowards, which never overshoots, so the exact comparison with `endPosition` can
 * succeed.
 */
#include "game/pickups/MapMove.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

void MapMove::Update() {
    engine::GameObject& o = Object();
    o.SetPosition(engine::Vector3::MoveTowards(o.Position(), endPosition, speed * Time().DeltaTime()));
    if (o.Position() == endPosition) o.SetPosition(startPotion);
}
