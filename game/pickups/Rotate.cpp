/*
 * Scales the turn by frame time, so frame rate doesn't change the spin.
 */
#include "game/pickups/Rotate.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

void Rotate::Update() {
    Object().Rotate(kDegreesPerSecond * Time().DeltaTime());
}
