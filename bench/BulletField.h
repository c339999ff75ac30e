#pragma once
// A battle with a fixed number of enemy bullets in play, built from the game's own templates: the ship
// swept from side to side under a formation of 40 chickens, and the chickens' bullets raining down.
// Every bullet that leaves play is fired again from the top, so the count holds frame after frame.
// Nobody dies: the chickens have health beyond reach and the ship carries no "Player" tag, so bullets
// cross it (their contacts are still found) without ending the battle.

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/MoveEnemy.h"
#include "game/scenes/EnemyFireTemplates.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/TurnAssembly.h"
#include "tests/support/BattleRig.h"

namespace bench {

class BulletField : public support::BattleRig {
public:
    explicit BulletField(int bullets) : slots_(static_cast<std::size_t>(bullets)) {
        world.BeginBuild();
        AddPersistentObjects(world, SoundsNeeded::Later);
        SetBattleCollisionMatrix(world);
        AddBattleState();
        AddPickups(/*keep=*/false);
        PlayerParts& ship = AddShip();
        ship.ship->SetTag("");
        for (engine::GameObject* gun : ship.guns) gun->SetActive(false);
        shipRoot_ = ship.root;
        const EnemyTemplates enemies = BuildEnemyTemplates(world);
        const EnemyFireTemplates fire = BuildEnemyFireTemplates(world, enemies.playerExplosion);
        bullet_ = fire.chickenBullets[0];
        world.EndBuild();

        engine::GameObject& house = world.CreateObject(Objects::ChickenHouse);
        for (int k = 0; k < 40; ++k) {
            const engine::Vector3 slot{-2.45f + 0.7f * float(k % 8), 1.2f + 0.8f * float(k / 8), 0};
            engine::GameObject& point = world.CreateObject("Slot");
            point.SetPosition(slot);
            engine::GameObject& chicken = world.Spawn(*enemies.chickenBlue.Get(), slot);
            auto& move = *chicken.GetComponent<MoveEnemy>();
            move.Heath = 1 << 30;
            move.waypoints = {point, point};
            chicken.SetParent(&house);
        }
        // The first bullets anywhere on the way down, so the field is full from the first frame.
        for (engine::ObjectRef& slot : slots_) slot = Fire(world.Random().Range(-5.0f, 5.4f));
    }

    /// One frame: bullets gone since the last one are fired again, then the world runs its frame.
    void Frame() {
        for (engine::ObjectRef& slot : slots_) {
            if (!slot) slot = Fire(5.4f);
        }
        if (engine::GameObject* ship = shipRoot_.Get()) {
            const float t = float(world.Time().FrameCount()) / 60.0f;
            ship->SetPosition({2.2f * std::sin(t * 1.5f), -3.5f, -2.0f});
        }
        world.Frame(1.0 / 60);
    }

    /// Bullets in play.
    int Live() const {
        int n = 0;
        for (const engine::ObjectRef& slot : slots_) n += slot ? 1 : 0;
        return n;
    }

private:
    engine::GameObject* Fire(float fromY) {
        engine::Random& random = world.Random();
        const float x = random.Range(-3.2f, 3.2f);
        engine::GameObject& b = world.Spawn(*bullet_.Get(), {x, fromY, 0});
        auto& flight = *b.GetComponent<BulletEnemy>();
        flight.startPosition = {x, fromY, 0};
        flight.targetPosition = {std::fmax(-3.3f, std::fmin(3.3f, x + random.Range(-1.5f, 1.5f))), -6.0f, 0};
        flight.speed = random.Range(2.0f, 5.0f);
        return &b;
    }

    std::vector<engine::ObjectRef> slots_;
    engine::ObjectRef bullet_;
    engine::ObjectRef shipRoot_;
};

}  // namespace bench
