/*
 * Start runs a routine that waits out the lifetime, then recycles its own object.
 */
#include "game/enemies/EffectLifetime.h"

#include "engine/scene/GameObject.h"

void EffectLifetime::Start() {
    StartRoutine(WaitEnd());
}

engine::Routine EffectLifetime::WaitEnd() {
    co_await engine::Seconds(seconds);
    Recycle(Object());
}
