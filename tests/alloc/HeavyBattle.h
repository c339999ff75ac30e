#pragma once
// The heaviest battle frame we plan for, built from the game's own templates: the ship's rapid gun
// (family 1) at level 12, a volley every 0.045 s, into a formation of 40 chickens that shoot back at
// every decision, while a boss fires pattern 8 (27 bullets a volley) and starts a pattern-3 sweep
// every half second, so three or four sweeps overlap; the ship sweeps from side to side under the
// formation, so its bullets reach every column. Shared by the allocation test and the battle
// benchmark.
//
// So that the frame stays this heavy forever, nobody dies: the chickens and the boss have health
// beyond reach (every hit still lands, flashes and recycles its bullet), and the ship's collider
// carries no "Player" tag, so enemy bullets cross it (their contacts are still found) without ending
// the battle.

#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/BossShot.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/enemies/WaitBossBeginGun.h"
#include "game/player/BulletBehavior.h"
#include "game/player/Player.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/EnemyFireTemplates.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PickupTemplates.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/scenes/PlayerBulletTemplates.h"
#include "game/scenes/TurnAssembly.h"
#include "tests/support/BattleRig.h"

namespace heavy {

/// Beyond what any stream of bullets takes away in a benchmark's lifetime.
inline constexpr int kImmortal = 1 << 30;
inline constexpr int kColumns = 8;
inline constexpr int kRows = 5;

/// The heavy battle; with `firing` false the same scene at rest (nobody fires), the baseline.
struct Battle : support::BattleRig {
    engine::GameObject* house = nullptr;
    engine::GameObject* boss = nullptr;
    Player* player = nullptr;

    explicit Battle(bool firing = true) {
        world.BeginBuild();
        AddPersistentObjects(world);
        SetBattleCollisionMatrix(world);
        AddBattleState();
        AddPickups(/*keep=*/false);
        PlayerParts& ship = AddShip();
        ArmGuns(
            ship.guns, *ship.ship,
            BuildPlayerBulletTemplates(world, {pickups.coin, pickups.clover, BuildBossDeathEffect(world)}));
        ship.ship->SetTag("");
        player = ship.player;
        shipRoot_ = ship.root;
        player->numberStypeLast = 1;
        player->valuegun = 12;
        ship.guns[0]->SetActive(false);
        ship.guns[1]->SetActive(firing);

        const EnemyTemplates enemies = BuildEnemyTemplates(world);
        const EnemyFireTemplates fire = BuildEnemyFireTemplates(world, enemies.playerExplosion);
        house = &world.CreateObject(Objects::ChickenHouse);
        auto& shooter = house->AddComponent<RandomBulletEnemy>();
        ShooterData rapid;
        rapid.timeSpawnBullet = 0.1f;
        rapid.rateSpawn = 100;
        ArmShooter(shooter, rapid, fire, &pickups);
        shooter.begin = firing;

        BossData data;
        data.kind = "boss.rooster";
        data.Heath = kImmortal;
        BossPatternData rings;
        rings.valueStypeGun = 8;
        rings.fireRate = 0.5f;
        rings.totalBullet = kImmortal;
        BossPatternData sweeps = rings;
        sweeps.valueStypeGun = 3;
        data.patterns = {rings, sweeps};
        bossTemplate_ = BuildBossTemplate(world, data, fire, enemies.playerExplosion);
        chickenTemplate_ = enemies.chickenBlue;
        world.EndBuild();

        // The formation: chickens parked on their slots, as after their entry.
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const engine::Vector3 slot{-2.45f + 0.7f * float(column), 1.2f + 0.8f * float(row), 0};
                engine::GameObject& point = world.CreateObject("Slot");
                point.SetPosition(slot);
                engine::GameObject& c = world.Spawn(*chickenTemplate_.Get(), slot);
                auto& move = *c.GetComponent<MoveEnemy>();
                move.Heath = kImmortal;
                move.waypoints = {point, point};
                c.SetParent(house);
            }
        }
        engine::GameObject& bossPoint = world.CreateObject("BossSlot");
        bossPoint.SetPosition({0, 4.6f, 0});
        boss = &world.Spawn(*bossTemplate_.Get(), bossPoint.Position());
        boss->GetComponent<MoveEnemy>()->waypoints = {bossPoint, bossPoint};
        engine::GameObject& guns = *boss->FindChild(BattleObjects::ShotBoss);
        if (firing) {
            // Both patterns at once, from the first frame (no hold, no cycling).
            guns.SetActive(true);
            for (engine::GameObject* pattern : guns.Children()) pattern->SetActive(true);
        } else {
            boss->GetComponent<WaitBossBeginGun>()->shotBoss = nullptr;
        }
    }

    /// One frame, the ship swept under the formation as a finger would drag it (one sweep in 4 s).
    void Frame() {
        if (engine::GameObject* ship = shipRoot_.Get()) {
            const float t = float(world.Time().FrameCount()) / 60.0f;
            ship->SetPosition({2.2f * std::sin(t * 3.1415927f / 2.0f), -3.0f, -2.0f});
        }
        world.Frame(1.0 / 60);
    }

    /// Bullets of either side in play.
    int LiveBullets() const {
        int n = 0;
        for (engine::GameObject* o : world.Roots())
            if (o->ActiveInHierarchy() &&
                (o->GetComponent<BulletEnemy>() || o->GetComponent<BulletBehavior>() ||
                 o->GetComponent<BulletDuoiPlayer>()))
                ++n;
        return n;
    }

private:
    engine::ObjectRef shipRoot_;
    engine::ObjectRef bossTemplate_;
    engine::ObjectRef chickenTemplate_;
};

}  // namespace heavy
