#pragma once
// A small battle without level data: the battle state, a ship, a formation container, the hunt
// parent, and hand-placed path points, so each enemy rule can be watched on its own.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/MoveEnemy.h"
#include "game/scenes/TurnAssembly.h"
#include "tests/support/BattleRig.h"

struct EnemyFixture : ::testing::Test, support::BattleRig {
    /// True: the battle's own ship (with its collider, `Player` and shield), made by a rig that sets it
    /// before SetUp; false: a bare one.
    bool battleShip = false;
    /// "Player_ingame", at (0, -3, -2).
    engine::GameObject* ship = nullptr;
    /// Its child tagged "Player" (a bare one has no collider unless a test gives it one).
    engine::GameObject* shipBody = nullptr;
    /// "ChickenHouse", at the origin; its animator has no states, so a trigger stays readable.
    engine::GameObject* house = nullptr;
    engine::Animator* houseAnimator = nullptr;
    /// The parent of hunting chickens.
    engine::GameObject* huntParent = nullptr;

    void SetUp() override {
        SetBattleCollisionMatrix(world);
        world.BeginBuild();
        AddBattleState();
        if (battleShip) {
            AddPickups();
            AddShip();
            ship = parts.root;
            shipBody = parts.ship;
        } else {
            ship = &world.CreateObject(Objects::PlayerIngame);
            shipBody = &world.CreateObject("Ship", ship);
            shipBody->SetTag(Tags::Player);
            shipBody->SetLayer(Layers::Ship);
        }
        ship->SetPosition({0, -3, -2});
        house = &world.CreateObject(Objects::ChickenHouse);
        houseAnimator = &house->AddComponent<engine::Animator>();
        huntParent = &world.CreateObject(BattleObjects::ChickenStartHunt);
        world.EndBuild();
    }

    engine::GameObject& Point(float x, float y) {
        engine::GameObject& p = world.CreateObject("Point");
        p.SetPosition({x, y, 0});
        return p;
    }
    std::vector<engine::ObjectRef> Path(std::initializer_list<engine::Vector2> points) {
        std::vector<engine::ObjectRef> path;
        for (engine::Vector2 p : points) path.emplace_back(Point(p.x, p.y));
        return path;
    }

    /// An enemy template (parked above the view) with a contact circle on the enemy layer.
    engine::GameObject& EnemyTemplate(int heath = 0, std::string_view tag = Tags::Enemy,
                                      int scoreBonus = 100) {
        engine::GameObject& t = world.CreateTemplate("Enemy");
        t.SetTag(tag);
        t.SetLayer(Layers::Enemies);
        t.SetLocalPosition({0, 8, 0});
        auto& move = t.AddComponent<MoveEnemy>();
        move.Heath = heath;
        move.scoreBonus = scoreBonus;
        t.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
        return t;
    }

    /// A released enemy on `path` in the formation container, as a spawner leaves it.
    MoveEnemy& Enemy(const engine::GameObject& templ, std::vector<engine::ObjectRef> path,
                     float speed = 2.0f) {
        engine::GameObject& o = world.Spawn(templ, templ.Position());
        auto& move = *o.GetComponent<MoveEnemy>();
        move.waypoints = std::move(path);
        move.speed = speed;
        o.SetParent(house, true);
        return move;
    }
};
