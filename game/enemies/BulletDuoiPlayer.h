#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;

/// The chasing bullet: steers towards the ship every frame, turned along its way, until its lifetime
/// runs out. It destroys the ship on contact unless the shield takes the hit.
class BulletDuoiPlayer : public engine::Behaviour<BulletDuoiPlayer> {
public:
    /// The ship's position in the current frame.
    engine::Vector3 endPosition{};
    /// World units per scaled second.
    float speed = 3.0f;
    /// Lifetime in scaled seconds.
    float timeDieBullet = 4.0f;
    /// Age in scaled seconds.
    float timeCount = 0.0f;
    /// The ship's explosion.
    engine::ObjectRef EF_PlayerDie;
    /// The battle state of "GameManager".
    engine::Ref<GameManagerBehavior> gameManager;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void FindGameManager();
};
