// The formation's shooter: its fire decisions, the bullets it fires, the drop roll of a killed
// chicken and the two boosters it applies.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/pickups/MoveItem.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts the spawns of the template it sits on (every instance shares the template's counter).
struct SpawnCounter : engine::Behaviour<SpawnCounter> {
    int* count = nullptr;
    void OnEnable() override { ++*count; }
};

// A formation container with its shooter and `chickens` chickens in a row at y = 2, a ship, three
// bullet templates and the drop templates.
struct ShooterRig {
    engine::World world;
    GameObject* house = nullptr;
    RandomBulletEnemy* shooter = nullptr;
    GameObject* shipRoot = nullptr;
    std::vector<GameObject*> chickens;
    std::map<std::string, int> spawned;  // by template name

    explicit ShooterRig(int chickenCount = 5, int boughtItem = 0) {
        world.Prefs().SetInt(Keys::BoughtItem, boughtItem);
        world.BeginBuild();
        shipRoot = &world.CreateObject(Objects::PlayerIngame);
        shipRoot->SetPosition({0, -3, -2});
        house = &world.CreateObject(Objects::ChickenHouse);
        house->SetPosition({0.25f, 0, 0});
        shooter = &house->AddComponent<RandomBulletEnemy>();
        for (int i = 0; i < chickenCount; ++i) {
            GameObject& c = world.CreateObject("Chicken" + std::to_string(i), house);
            c.SetLocalPosition({float(i) - 2.0f, 2.0f, 0});
            chickens.push_back(&c);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& b = world.CreateTemplate("Bullet" + std::to_string(i));
            b.SetLocalRotation(float(i) * 15.0f);
            b.AddComponent<BulletEnemy>();
            b.AddComponent<SpawnCounter>().count = &spawned["Bullet"];
            shooter->bulletPrefab[std::size_t(i)] = b;
            shooter->GunPrefab[std::size_t(i)] = Item("Gun" + std::to_string(i));
        }
        shooter->itemPrefab = Item("Item");
        shooter->PowerPrefab = Item("Power");
        shooter->PowerPrefab->SetLocalPosition({2, 7, 0});
        GameObject& die = world.CreateTemplate("ChickenDie");
        die.AddComponent<SpawnCounter>().count = &spawned["ChickenDie"];
        shooter->chickenDieEF = die;
        shooter->minSpeedBullet = 0.5f;
        shooter->maxSpeedBullet = 1.0f;
        world.EndBuild();
    }
    GameObject& Item(const std::string& name) {
        GameObject& t = world.CreateTemplate(name);
        t.AddComponent<MoveItem>().speed = 0.0f;  // items stay where they drop
        t.AddComponent<SpawnCounter>().count = &spawned[name];
        return t;
    }
    void Frames(int n, double dt = 1.0 / 64) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Objects in play whose name starts with `prefix`.
    std::vector<GameObject*> InPlay(const std::string& prefix) const {
        std::vector<GameObject*> out;
        for (GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() && o->Name().rfind(prefix, 0) == 0) out.push_back(o);
        return out;
    }
};

// Every `timeSpawnBullet` a roll; at 100 percent every roll fires from one of the chickens, straight
// down 10.5 units at depth 1, at a speed within the range, from one of the three templates.
TEST(ChickenFire, EveryDecisionFiresAtFullRateFromARandomChicken) {
    ShooterRig rig;
    rig.shooter->timeSpawnBullet = 0.5f;
    rig.shooter->rateSpawn = 100;
    rig.shooter->begin = true;
    rig.shooter->minSpeedBullet = 0.1f;  // slow: every bullet is still in play at the end
    rig.shooter->maxSpeedBullet = 0.2f;
    rig.Frames(31);
    EXPECT_TRUE(rig.InPlay("Bullet").empty());
    rig.Frames(1);  // 32 frames of 1/64 s: the first decision
    EXPECT_EQ(rig.InPlay("Bullet").size(), 1u);
    EXPECT_EQ(rig.shooter->timecount, 0.0f);
    rig.Frames(32 * 59);
    const std::vector<GameObject*> bullets = rig.InPlay("Bullet");
    ASSERT_EQ(bullets.size(), 60u);

    std::set<std::string> templates;
    std::set<int> shooters;
    for (GameObject* o : bullets) {
        const BulletEnemy& b = *o->GetComponent<BulletEnemy>();
        int from = -1;
        for (int i = 0; i < 5; ++i) {
            const Vector3 p = rig.chickens[std::size_t(i)]->Position();
            if (b.startPosition == Vector3(p.x, p.y, 1)) from = i;
        }
        ASSERT_GE(from, 0) << "fired from a chicken";
        shooters.insert(from);
        EXPECT_EQ(b.targetPosition, b.startPosition - Vector3(0, 10.5f, 0));
        EXPECT_GE(b.speed, 0.1f);
        EXPECT_LE(b.speed, 0.2f);
        templates.insert(o->Name());
        // The template's own rotation is kept.
        EXPECT_EQ(o->Rotation(), float(o->Name().back() - '0') * 15.0f);
    }
    EXPECT_EQ(templates.size(), 3u);
    EXPECT_EQ(shooters.size(), 5u);
}

// The chance per decision, with a fixed seed: 0 never, 100 always, 30 about three in ten; a
// formation of one chicken never fires.
TEST(ChickenFire, TheChanceOfAShotPerDecision) {
    struct Case {
        int rate;
        int chickens;
        int low, high;  // shots out of 2000 decisions
    };
    for (Case c : {Case{0, 5, 0, 0}, Case{100, 5, 2000, 2000}, Case{30, 5, 520, 680}, Case{100, 1, 0, 0},
                   Case{100, 2, 2000, 2000}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", chickens " + std::to_string(c.chickens));
        ShooterRig rig(c.chickens);
        rig.shooter->timeSpawnBullet = 0.5f;
        rig.shooter->rateSpawn = c.rate;
        rig.shooter->begin = true;
        // Frames of half a second: one decision per frame; the bullets leave play within a few.
        rig.Frames(2000, 0.5);
        const int shots = rig.spawned["Bullet"];
        EXPECT_GE(shots, c.low);
        EXPECT_LE(shots, c.high);
    }
}

// No decisions without the formation's go-ahead or without the ship; the clock waits too.
TEST(ChickenFire, HoldsWithoutTheGoAheadAndWhileTheShipIsGone) {
    ShooterRig rig;
    rig.shooter->timeSpawnBullet = 0.5f;
    rig.shooter->rateSpawn = 100;
    rig.Frames(200);
    EXPECT_EQ(rig.spawned["Bullet"], 0);
    EXPECT_EQ(rig.shooter->timecount, 0.0f);
    rig.shooter->begin = true;
    rig.shipRoot->SetActive(false);
    rig.Frames(200);
    EXPECT_EQ(rig.spawned["Bullet"], 0);
    EXPECT_EQ(rig.shooter->timecount, 0.0f);
    rig.shipRoot->SetActive(true);
    rig.Frames(32);
    EXPECT_EQ(rig.spawned["Bullet"], 1);
}

// One drop roll in detail: the item glides from where the chicken died (at depth 1) 15 units down,
// and the death effect always comes, at the chicken's own position.
TEST(DropRoll, TheItemStartsWhereTheChickenDiedAndTheEffectAlwaysComes) {
    ShooterRig rig;
    rig.shooter->rateSpawnPower = 99;  // certain
    rig.shooter->MaxPowerSpawn = 1;
    rig.shooter->rateSpawnItem = -1;  // never
    const Vector3 at{1.25f, 0.5f, -0.5f};
    rig.shooter->RandonItem(at);
    ASSERT_EQ(rig.InPlay("Power").size(), 1u);
    const MoveItem& power = *rig.InPlay("Power")[0]->GetComponent<MoveItem>();
    EXPECT_EQ(power.startPosition, Vector3(1.25f, 0.5f, 1));
    EXPECT_EQ(power.targetPosition, Vector3(1.25f, -14.5f, 1));
    EXPECT_EQ(power.Object().Position(), power.startPosition);
    ASSERT_EQ(rig.InPlay("ChickenDie").size(), 1u);
    EXPECT_EQ(rig.InPlay("ChickenDie")[0]->Position(), at);
    EXPECT_EQ(rig.shooter->SpawnedPower, 1);

    rig.shooter->RandonItem(at);  // at the cap, and no item chance: only the effect
    EXPECT_EQ(rig.spawned["Power"], 1);
    EXPECT_EQ(rig.spawned["ChickenDie"], 2);
    EXPECT_EQ(rig.shooter->SpawnedPower, 1);
}

// The roll's odds over many kills with a fixed seed: a power item (rateSpawnPower + 1) in 100 while
// under the cap; otherwise an item (rateSpawnItem + 1) in 100, half of them gun changes spread
// evenly over the three families.
TEST(DropRoll, ProbabilitiesOfPowerItemsAndGunChanges) {
    struct Case {
        const char* what;
        int power, item, cap;
        double pPower, pItem;  // per kill
    };
    const std::vector<Case> cases = {
        {"power under the cap, then items", 9, 19, 1 << 30, 0.10, 0.90 * 0.20},
        {"the cap reached at once: only items", 99, 29, 0, 0.0, 0.30},
        {"never anything", -1, -1, 1 << 30, 0.0, 0.0},
        {"threshold 0 is one in a hundred", 0, 0, 1 << 30, 0.01, 0.99 * 0.01},
    };
    constexpr int kills = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShooterRig rig(2);
        rig.shooter->rateSpawnPower = c.power;
        rig.shooter->rateSpawnItem = c.item;
        rig.shooter->MaxPowerSpawn = c.cap;
        for (int i = 0; i < kills; ++i) rig.shooter->RandonItem({0, 1, 0});
        // Four standard deviations of a binomial count, at least one kill.
        auto near = [&](int count, double p, const char* kind) {
            const double mean = p * kills;
            const double slack = 4 * std::sqrt(kills * p * (1 - p)) + 1;
            EXPECT_NEAR(count, mean, slack) << kind;
        };
        near(rig.spawned["Power"], c.pPower, "power");
        near(rig.spawned["Item"], c.pItem / 2, "other item");
        for (const char* gun : {"Gun0", "Gun1", "Gun2"}) near(rig.spawned[gun], c.pItem / 6, gun);
        EXPECT_EQ(rig.spawned["ChickenDie"], kills);
        EXPECT_EQ(rig.shooter->SpawnedPower, rig.spawned["Power"]);
    }
}

// Once the cap is reached the power roll is not made any more, whatever its threshold.
TEST(DropRoll, NoPowerItemPastTheCap) {
    ShooterRig rig;
    rig.shooter->rateSpawnPower = 99;
    rig.shooter->rateSpawnItem = -1;
    rig.shooter->MaxPowerSpawn = 3;
    for (int i = 0; i < 100; ++i) rig.shooter->RandonItem({0, 1, 0});
    EXPECT_EQ(rig.spawned["Power"], 3);
    EXPECT_EQ(rig.shooter->SpawnedPower, 3);
}

// The item booster: the first shooter to start takes it, and 16 kills in 100 then drop an item or
// a gun change.
TEST(Boosters, TheItemBoosterRaisesTheItemChanceToSixteenInAHundred) {
    ShooterRig rig(2, Booster::Items);
    rig.shooter->rateSpawnItem = 3;
    rig.shooter->MaxPowerSpawn = 0;
    rig.Frames(1);
    EXPECT_EQ(rig.shooter->rateSpawnItem, 15);
    EXPECT_EQ(rig.world.Prefs().GetInt(Keys::BoughtItem), 0);
    EXPECT_EQ(rig.spawned["Power"], 0) << "not the power booster";
    constexpr int kills = 20000;
    for (int i = 0; i < kills; ++i) rig.shooter->RandonItem({0, 1, 0});
    int items = rig.spawned["Item"];
    for (const char* gun : {"Gun0", "Gun1", "Gun2"}) items += rig.spawned[gun];
    EXPECT_NEAR(items, 0.16 * kills, 4 * std::sqrt(kills * 0.16 * 0.84));
}

// The power booster: one power item falls through the middle of the screen when the first shooter
// starts; the key is spent, so the next formation drops none.
TEST(Boosters, ThePowerBoosterDropsOnePowerItemDownTheMiddle) {
    ShooterRig rig(2, Booster::Power);
    const int itemRate = rig.shooter->rateSpawnItem;
    rig.Frames(1);
    ASSERT_EQ(rig.spawned["Power"], 1);
    const MoveItem& power = *rig.InPlay("Power")[0]->GetComponent<MoveItem>();
    EXPECT_EQ(power.startPosition, Vector3(0, 6, 0));
    EXPECT_EQ(power.targetPosition, Vector3(0, -6, 0));
    EXPECT_EQ(rig.world.Prefs().GetInt(Keys::BoughtItem), 0);
    EXPECT_EQ(rig.shooter->rateSpawnItem, itemRate);

    GameObject& next = rig.world.CreateObject("NextHouse");
    auto& second = next.AddComponent<RandomBulletEnemy>();
    second.PowerPrefab = rig.shooter->PowerPrefab;
    rig.Frames(1);
    EXPECT_EQ(rig.spawned["Power"], 1);
}

TEST(Boosters, TheShieldBoosterIsLeftForTheShip) {
    ShooterRig rig(2, Booster::Shield);
    const int itemRate = rig.shooter->rateSpawnItem;
    rig.Frames(1);
    EXPECT_EQ(rig.world.Prefs().GetInt(Keys::BoughtItem), Booster::Shield);
    EXPECT_EQ(rig.shooter->rateSpawnItem, itemRate);
    EXPECT_EQ(rig.spawned["Power"], 0);
}

}  // namespace
