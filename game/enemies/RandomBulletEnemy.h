#pragma once

#include <array>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The formation's shooter, on the container "ChickenHouse": at a fixed interval it rolls a chance
/// and fires a straight bullet downwards from a random chicken of the formation. It also decides
/// what a killed chicken drops, and applies the item and power boosters bought before the battle.
class RandomBulletEnemy : public engine::Behaviour<RandomBulletEnemy> {
public:
    /// The item threshold the item booster sets: 16 kills in 100 drop an item or a gun change.
    static constexpr int kBoostedItemRate = 15;
    /// A chicken's bullet falls this far below where it was fired.
    static constexpr float kShotDrop = 10.5f;
    /// A dropped item glides this far down from where the chicken died.
    static constexpr float kItemDrop = 15.0f;

    /// Seconds since the last fire decision.
    float timecount = 0.0f;
    /// Seconds between two fire decisions.
    float timeSpawnBullet = 1.0f;
    /// Range of a chicken bullet's speed (both ends included).
    float minSpeedBullet = 2.5f;
    float maxSpeedBullet = 4.0f;
    /// Chance of a shot per decision, in percent.
    int rateSpawn = 30;
    /// The last fire roll, 0 to 99.
    int numberRandom = 0;
    /// The chicken bullets.
    std::array<engine::ObjectRef, 3> bulletPrefab{};
    /// Item drop threshold: a kill drops an item when a roll 0..99 is not above it.
    int rateSpawnItem = 7;
    /// Power drop threshold, likewise.
    int rateSpawnPower = 3;
    /// Most power items this formation drops.
    int MaxPowerSpawn = 1;
    /// Power items dropped so far.
    int SpawnedPower = 0;
    /// Gun-change items of families 0, 1 and 2.
    std::array<engine::ObjectRef, 3> GunPrefab{};
    /// The other item.
    engine::ObjectRef itemPrefab;
    /// The power item.
    engine::ObjectRef PowerPrefab;
    /// A chicken's death effect.
    engine::ObjectRef chickenDieEF;
    /// Index of the chicken chosen to fire.
    int numberGetChild = 0;
    /// The formation fires; set by the formation controller.
    bool begin = false;

    /// The drop roll for a chicken killed at `positionChicken`: maybe a power item (under the cap),
    /// else maybe a gun change or the other item; always the death effect.
    void RandonItem(engine::Vector3 positionChicken);

    void Start() override;
    void Update() override;

private:
    /// Fires a chicken bullet straight down from `p`.
    void FireFrom(engine::Vector3 p);
    /// Spawns the item `prefab` at `start` gliding to `target`.
    void DropItem(const engine::ObjectRef& prefab, engine::Vector3 start, engine::Vector3 target);
};
