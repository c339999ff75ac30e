#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;

/// The straight enemy bullet, fired by the chickens and the boss: flies at constant speed from
/// `startPosition` to `targetPosition` and ends there, below the bottom of play or beyond its sides.
/// It destroys the ship on contact unless the shield takes the hit.
class BulletEnemy : public engine::Behaviour<BulletEnemy> {
public:
    /// Play ends below this height and beyond ±kSideLimit; there is no upper limit.
    static constexpr float kBottomLimit = -5.5f;
    static constexpr float kSideLimit = 3.4f;

    /// World units per scaled second; set by whoever fires the bullet.
    float speed = 5.0f;
    /// Set by the shooter right after the spawn.
    engine::Vector3 startPosition{};
    engine::Vector3 targetPosition{};
    /// The ship's explosion.
    engine::ObjectRef EF_PlayerDie;
    /// Scaled game time of the flight's first frame.
    /// A double, as the clock is: read as a float, a clock six days on moves only every 4 frames.
    double startTime = 0.0;
    /// Length of the flight line.
    float distance = 0.0f;
    /// The battle state of "GameManager".
    engine::Ref<GameManagerBehavior> gameManager;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// What an enemy bullet does to the ship it touched (`ship`, the collider tagged "Player"): takes
    /// the shield down if it is up; otherwise destroys the ship, ends the battle, spawns `explosion`
    /// and plays a death cry (stopping the music and the other effects first when `silenceAll`).
    /// Vibrates in both cases when vibration is on. The caller recycles the bullet.
    static void StrikeShip(const engine::Component& bullet, engine::Collider2D& ship,
                           const engine::ObjectRef& explosion, GameManagerBehavior* gm, bool silenceAll);

private:
    /// Takes the flight's parameters; runs once per spawn.
    void BeginFlight();

    bool flying_ = false;  // BeginFlight has run for this spawn
};
