/*
 * Launches the formation's chickens on hunts one at a time. MakeArrayWithChicken stores the
 * container's children in slots and starts a wait that opens the hunting phase; Update then finds
 * the next slot still in play and gives its MoveEnemy the aim. The dive itself runs there, once
 * the container is centred. The slot index only moves forward, so the slots are gone through once.
 */
#include "game/enemies/ChickenControl.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/Names.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"

void ChickenControl::Start() {
    // The formation fires only in turns that want it.
    if (auto* shooter = FindComponent<RandomBulletEnemy>(Objects::ChickenHouse))
        shooter->begin = willSpawnBullet;
}

void ChickenControl::MakeArrayWithChicken() {
    if (engine::GameObject* house = ChickenHouse.Get()) {
        const int n = house->ChildCount();
        if (n >= 1 && n < kMaxFormation) {
            // The table only grows: slots past n keep what they held, and InPlay passes over empty
            // ones.
            if (int(chicken.size()) < n) chicken.resize(std::size_t(n));
            for (int k = 0; k < n; ++k) {
                engine::GameObject* child = house->Child(k);
                if (auto* move = child->GetComponent<MoveEnemy>()) {
                    move->HeSovy = HeSovy;
                    move->HeSoelapse_time = HeSoElapse_time;
                }
                chicken[std::size_t(k)] = child;
            }
        }
    }
    StartRoutine(WaitBeginHunt());
}

engine::Routine ChickenControl::WaitBeginHunt() {
    co_await engine::Seconds(timeBeginHunt);
    if (checkHunt) beginHunt = true;
}

engine::GameObject* ChickenControl::InPlay(int k) const {
    if (k < 0 || k >= int(chicken.size())) return nullptr;
    engine::GameObject* o = chicken[std::size_t(k)].Get();
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

void ChickenControl::Update() {
    if (!beginHunt) return;
    // Time counts only once hunting is open, so with a wait of 2 s the first hunt leaves just
    // after 2.5 s.
    timeCount += Time().DeltaTime();
    if (!(timeCount > kHuntInterval)) return;
    // Without the ship the time keeps growing, so the next hunt leaves as soon as it is back.
    const engine::GameObject* ship = Find(Objects::PlayerIngame);
    if (!ship) return;
    if (chickenCount >= kHuntSlots) {
        timeCount = 0.0f;
        return;
    }
    // Killed chickens cost no half-second step (but the last slot is tried only in its turn).
    while (!InPlay(chickenCount) && chickenCount < kHuntSlots - 1) ++chickenCount;
    // With slots 3 and 4 out of play, index 3 has moved on to 5 here; an empty slot 34 just uses
    // up its turn.
    if (engine::GameObject* hunter = InPlay(chickenCount))
        if (auto* move = hunter->GetComponent<MoveEnemy>()) {
            move->checkInHunt = true;
            move->ChickenHouse = ChickenHouse;
            move->ChickenStartHunt = ChickenStartHunt;
            move->timeHunt = timeHunt;
            // The aim is fixed now: a ship that moves while the chicken waits for the centring is
            // not followed.
            move->moveparabol(hunter->Position(), ship->Position(), timeHunt);
        }
    timeCount = 0.0f;
    if (chickenCount <= kHuntSlots - 1) ++chickenCount;
}
