/*
 * Caches the object's animator at start and clears its hit parameter on request, doing nothing
 * while that reference is empty.
 */
#include "game/player/StopHitBullet.h"

#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"

void StopHitBullet::Start() {
    ani = engine::Ref<engine::Animator>(Object().GetComponent<engine::Animator>());
}

void StopHitBullet::stop_animation() {
    if (auto* a = ani.Get()) a->SetBool(AnimParams::Hit, false);
}
