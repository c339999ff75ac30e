/*
 * Puts the recycling in a routine, so the end event only has to start it.
 */
#include "game/pickups/CoinCollectDestroy.h"

#include "engine/scene/GameObject.h"

engine::Routine CoinCollectDestroy::Destroy() {
    Recycle(Object());
    co_await engine::NextFrame();
}

void CoinCollectDestroy::OnEffectEnd() {
    StartRoutine(Destroy());
}
