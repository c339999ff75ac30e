/*
 * Delays the boss's guns with a single routine that looks `shotBoss` up only after the wait.
 */
#include "game/enemies/WaitBossBeginGun.h"

#include "engine/scene/GameObject.h"

void WaitBossBeginGun::Start() {
    StartRoutine(Wait());
}

engine::Routine WaitBossBeginGun::Wait() {
    co_await engine::Seconds(kHold);
    if (engine::GameObject* guns = shotBoss.Get()) guns->SetActive(true);
}
