/*
 * Releases the listed enemies one by one and, on the turn's last spawner, hands the finished
 * formation over. OnEnable starts a wait that raises check_NextWave; Update lowers it at each
 * release and starts the wait for the next. After the final entry no wait follows, so the flag
 * stays down until the next activation. An empty list releases nothing and never completes the
 * turn.
 */
#include "game/enemies/SpawnChicken.h"

#include "engine/scene/GameObject.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/enemies/ChickenControl.h"
#include "game/enemies/MoveEnemy.h"

const std::vector<engine::ObjectRef>* SpawnChicken::Path(int number) const {
    switch (number) {
        case 1:
            return &waypoints;
        case 2:
            return &waypoints2;
        case 3:
            return &waypoints3;
        case 4:
            return &waypoints4;
        case 5:
            return &waypoints5;
        case 6:
            return &waypoints6;
        case 7:
            return &waypoints7;
        default:
            return nullptr;
    }
}

void SpawnChicken::OnEnable() {
    // Every activation starts the list afresh.
    check_NextWave = false;
    i = 0;
    StartRoutine(WaitTimeBeginWave());
}

engine::Routine SpawnChicken::WaitTimeBeginWave() {
    co_await engine::Seconds(timeBeginWaves);
    check_NextWave = true;
}

engine::Routine SpawnChicken::WaitTimeSpawn() {
    co_await engine::Seconds(timeSpawn);
    ++i;
    check_NextWave = true;
}

void SpawnChicken::Update() {
    const int count = int(waves.enemyPrefab.size());
    if (!check_NextWave || i >= count) return;
    engine::GameObject* released = nullptr;
    if (const engine::GameObject* prefab = waves.enemyPrefab[std::size_t(i)].Get())
        released = &Release(*prefab);
    check_NextWave = false;
    // An empty entry releases nothing but still takes its time step. With three entries, i = 2
    // gives 3 < 3, so that one is the final release.
    if (i + 1 < count)
        StartRoutine(WaitTimeSpawn());
    else if (lastSpawnChicken)
        CompleteTurn(released);
}

engine::GameObject& SpawnChicken::Release(const engine::GameObject& prefab) {
    // The enemy moves itself to the first point of its path on its first frame.
    engine::GameObject& enemy = Spawn(prefab, prefab.Position());
    if (auto* move = enemy.GetComponent<MoveEnemy>()) {
        move->speed = speedChicken;
        if (move->Heath == 0) move->Heath = HeathChicken;  // a template with a health of its own keeps it
        if (loop) move->loop = true;
        if (huntAlone) move->huntAlone = true;
        // An entry without a path number gets 0, for which Path returns null, and the enemy keeps
        // its template's waypoints.
        const int number = i < int(waves.numberWave.size()) ? waves.numberWave[std::size_t(i)] : 0;
        // The list is copied, so a lone hunt that overwrites the enemy's points leaves the
        // spawner's path as it was.
        if (const std::vector<engine::ObjectRef>* path = Path(number)) move->waypoints = *path;
    }
    // The last child: the container's children stand in release order, which is the hunt order.
    enemy.SetParent(ChickenHouse.Get(), true);
    return enemy;
}

void SpawnChicken::CompleteTurn(engine::GameObject* last) {
    if (last)
        if (auto* move = last->GetComponent<MoveEnemy>()) move->lastSpawnChicken = true;
    if (auto* flow = FindComponent<LevelManager>(Objects::LevelManager)) flow->spawnedAll = true;
    for (engine::GameObject* o = &Object(); o; o = o->Parent())
        if (auto* control = o->GetComponent<ChickenControl>()) {
            // This has to come after the last enemy's SetParent, or that chicken would be missing
            // from the slot table. Only the nearest controller, from this object upwards, is told.
            control->MakeArrayWithChicken();
            break;
        }
}
