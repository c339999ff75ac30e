/*
 * Rolls at intervals whether a chicken fires, and rolls at a kill for what it drops. Start spends
 * a stored booster: one kind raises rateSpawnItem for the later drop rolls, the other spawns a
 * power item at once. Update leads to FireFrom and RandonItem to DropItem; both spawn from a
 * template, then fill in the new object's start and target.
 */
#include "game/enemies/RandomBulletEnemy.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/BattleStats.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"
#include "game/pickups/MoveItem.h"

void RandomBulletEnemy::Start() {
    // The booster bought before the battle is taken by the first formation that comes.
    if (Prefs().GetInt(Keys::BoughtItem) == Booster::Items) {
        Prefs().SetInt(Keys::BoughtItem, Booster::None);
        rateSpawnItem = kBoostedItemRate;
    }
    if (Prefs().GetInt(Keys::BoughtItem) == Booster::Power) {
        Prefs().SetInt(Keys::BoughtItem, Booster::None);
        if (const engine::GameObject* power = PowerPrefab.Get()) {
            // A power item falls through the middle of the screen.
            engine::GameObject& item = Spawn(*power, power->LocalPosition(), power->LocalRotation());
            // This item is not counted in SpawnedPower, so it takes nothing from the cap on drops.
            if (auto* move = item.GetComponent<MoveItem>()) {
                move->startPosition = {0, 6, 0};
                move->targetPosition = {0, -6, 0};
            }
        }
    }
}

void RandomBulletEnemy::Update() {
    // The timer holds its value while the ship is gone instead of building up.
    if (!begin || !Find(Objects::PlayerIngame)) return;
    timecount += Time().DeltaTime();
    if (timecount < timeSpawnBullet) return;
    numberRandom = Random().Range(0, 100);
    const int chickens = Object().ChildCount();
    // A rateSpawn of 30 passes the rolls 0 to 29. A chicken is moved to another parent for its
    // dive, so it is neither counted nor chosen then, and a single remaining child never fires.
    if (numberRandom < rateSpawn && chickens >= 2) {
        numberGetChild = Random().Range(0, chickens);
        if (const engine::GameObject* chicken = Object().Child(numberGetChild)) FireFrom(chicken->Position());
    }
    timecount = 0;
}

void RandomBulletEnemy::FireFrom(engine::Vector3 p) {
    const engine::Vector3 start{p.x, p.y, 1};
    // Fired from y = 4, the shot aims at y = -6.5, past the bullet's bottom limit of -5.5.
    const engine::Vector3 target{p.x, p.y - kShotDrop, 1};
    const engine::GameObject* prefab = bulletPrefab[std::size_t(Random().Range(0, 3))].Get();
    if (!prefab) return;
    engine::GameObject& bullet = Spawn(*prefab, start, prefab->LocalRotation());
    ++BattleStats::enemyShots;
    if (auto* b = bullet.GetComponent<BulletEnemy>()) {
        b->speed = Random().Range(minSpeedBullet, maxSpeedBullet);
        b->startPosition = start;
        b->targetPosition = target;
    }
}

void RandomBulletEnemy::DropItem(const engine::ObjectRef& prefab, engine::Vector3 start,
                                 engine::Vector3 target) {
    const engine::GameObject* original = prefab.Get();
    if (!original) return;
    engine::GameObject& item = Spawn(*original, start);
    if (auto* move = item.GetComponent<MoveItem>()) {
        move->startPosition = start;
        move->targetPosition = target;
    }
}

// Thresholds are inclusive: a power rate of 3 wins on rolls 0 to 3, 4 in 100. A failed power roll
// still leads to the item roll, so an item rate of 7 gives 8 in 100 of the other 96, about 7.7 in
// 100 kills.
void RandomBulletEnemy::RandonItem(engine::Vector3 positionChicken) {
    const engine::Vector3 p = positionChicken;
    const engine::Vector3 start{p.x, p.y, 1};
    const engine::Vector3 target{p.x, p.y - kItemDrop, 1};
    // The power roll is made only while under the cap; once it is reached, only the item roll is left.
    if (SpawnedPower < MaxPowerSpawn && Random().Range(0, 100) <= rateSpawnPower) {
        DropItem(PowerPrefab, start, target);
        ++SpawnedPower;
    } else if (Random().Range(0, 100) <= rateSpawnItem) {
        if (Random().Range(0, 100) <= 49)
            DropItem(GunPrefab[std::size_t(Random().Range(0, 3))], start, target);
        else
            DropItem(itemPrefab, start, target);
    }
    if (const engine::GameObject* fx = chickenDieEF.Get()) Spawn(*fx, p);
}
