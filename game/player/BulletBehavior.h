#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;
class MoveEnemy;

/// A bullet the ship fires: flies at constant speed from `startPosition` to `targetPosition`, goes
/// back to the pool at its target or when it leaves the play area, and deals `damage` to the first
/// enemy or boss it touches. A kill pays the score, rolls the item drop, drops a coin (a boss 10 to
/// 19) and, when the bullet's lucky number matches the kill count, a lucky clover.
class BulletBehavior : public engine::Behaviour<BulletBehavior> {
public:
    /// Play ends above this height and beyond ±kSideLimit.
    static constexpr float kTopLimit = 5.1f;
    static constexpr float kSideLimit = 3.4f;

    /// World units per scaled second.
    float speed = 5.0f;
    /// Health taken per hit.
    int damage = 1;
    /// Set by the gun right after the spawn.
    engine::Vector3 startPosition{};
    engine::Vector3 targetPosition{};
    /// Length of the flight, taken at its start.
    float distance = 0.0f;
    /// Scaled game time at the start of the flight.
    /// A double, as the clock is: read as a float, a clock six days on moves only every 4 frames.
    double startTime = 0.0;
    /// This bullet's lucky number, 20 to 29, drawn at the start of its flight.
    int RandomCheckLucky = 0;
    engine::Ref<GameManagerBehavior> gameManager;
    /// The coin a kill drops (with a Rigidbody2D).
    engine::ObjectRef CoinPrefab;
    /// The lucky clover (tag "Clover", with a Rigidbody2D).
    engine::ObjectRef CloverPrefab;
    /// The effect where a boss dies.
    engine::ObjectRef BossDie_EF;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// Takes the flight's parameters; runs once per spawn.
    void BeginFlight();
    void HitEnemy(MoveEnemy& enemy);
    void HitBoss(MoveEnemy& boss);
    /// Spawns `prefab` at `at` and gives its body the velocity (vx, vy).
    void Throw(const engine::ObjectRef& prefab, engine::Vector3 at, float vx, float vy);

    bool flying_ = false;  // BeginFlight has run for this spawn
};
