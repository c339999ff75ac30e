/*
 * Tests the height every frame; an object exactly at the limit stays.
 */
#include "game/pickups/RecycleBelowScreen.h"

#include "engine/scene/GameObject.h"

void RecycleBelowScreen::Update() {
    if (Object().Position().y < bottomLimit) Recycle(Object());
}
