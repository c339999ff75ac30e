/*
 * Recycles each object that enters the trigger, without checking its tag.
 */
#include "game/enemies/OnDestroyObj.h"

#include "engine/physics/Collider2D.h"

void OnDestroyObj::OnTriggerEnter2D(engine::Collider2D& other) {
    Recycle(other.Object());
}
