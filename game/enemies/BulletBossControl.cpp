/*
 * Polls each frame for a finished pattern and hands the switch to a timed routine; `count` stays 1
 * during the pause, so Update starts one routine per switch.
 */
#include "game/enemies/BulletBossControl.h"

#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/sound/Music.h"

void BulletBossControl::SetPatternActive(bool active) {
    if (level_current < 0 || level_current >= int(Level.size())) return;
    if (engine::GameObject* pattern = Level[std::size_t(level_current)].Get()) pattern->SetActive(active);
}

void BulletBossControl::OnEnable() {
    if (Music* music = Music::THIS.Get()) music->PlayTrack(Tracks::Boss, /*stopFirst=*/true);
    SetPatternActive(true);
}

void BulletBossControl::Update() {
    if (count != 0 || !spawnedAll || !FindWithTag(Tags::Player)) return;
    // Deactivating the pattern also ends any of its sweeps still running.
    SetPatternActive(false);
    count = 1;
    StartRoutine(Wait2TurnSpawn());
}

engine::Routine BulletBossControl::Wait2TurnSpawn() {
    co_await engine::Seconds(kSwitchPause);
    NextLevel();
    count = 0;
}

void BulletBossControl::NextLevel() {
    // The signed cast matters for an empty list: 0 < -1 fails and the index stays 0. Three
    // patterns run 0, 1, 2, 0.
    if (level_current < int(Level.size()) - 1)
        ++level_current;
    else
        level_current = 0;
    SetPatternActive(true);
    spawnedAll = false;
}
