/*
 * Polls for the end of a turn and uses two timed routines to open the next. Start hands the number
 * of turns and the current index to the battle state. Update reports a cleared turn as index + 1,
 * then schedules the switch, and `count` keeps it from reporting the same turn twice.
 */
#include "game/battle/LevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"

namespace {
void SetActive(const engine::ObjectRef& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}
}  // namespace

void LevelManager::Awake() {
    FindBattleState();
}

void LevelManager::FindBattleState() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void LevelManager::Start() {
    if (!gameManager) FindBattleState();  // built before the battle state was
    if (GameManagerBehavior* gm = gameManager.Get()) {
        // Goes before Wave, which compares its value with this number: against the initial 0,
        // Wave(0) would match.
        gm->MaxWave(int(Level.size()));
        gm->Wave(level_current);
    }
    StartRoutine(WaitFirstTurn());
}

engine::Routine LevelManager::WaitFirstTurn() {
    co_await engine::Seconds(kTurnPause);
    if (level_current < int(Level.size())) SetActive(Level[std::size_t(level_current)], true);
}

engine::Routine LevelManager::Wait2TurnSpawn() {
    co_await engine::Seconds(kTurnPause);
    NextLevel();
    // Reset only after NextLevel has cleared `spawnedAll`, so Update can't mistake the old turn's
    // flag for the new turn's.
    count = 0;
}

void LevelManager::NextLevel() {
    if (level_current + 1 >= int(Level.size())) return;
    SetActive(Level[std::size_t(level_current)], false);
    ++level_current;
    SetActive(Level[std::size_t(level_current)], true);
    spawnedAll = false;
}

void LevelManager::Update() {
    // While a turn is spawning this costs two field reads; the lookups are indexed.
    if (count != 0 || !spawnedAll) return;
    engine::World& world = GetWorld();
    if (world.CountWithTag(Tags::Enemy) > 0 || world.CountWithTag(Tags::Boss) > 0) return;
    // A turn cleared by the hit that destroyed the ship counts only after a revive.
    if (!Find(Objects::PlayerIngame)) return;
    // With 5 turns the last index is 4, so Wave(5) declares the victory; no routine starts and
    // `count` stays 1.
    if (GameManagerBehavior* gm = gameManager.Get()) gm->Wave(level_current + 1);
    if (level_current < int(Level.size()) - 1) StartRoutine(Wait2TurnSpawn());
    if (auto* ani = FindComponent<engine::Animator>(Objects::ChickenHouse))
        ani->SetBool(AnimParams::Move, false);
    count = 1;
}
