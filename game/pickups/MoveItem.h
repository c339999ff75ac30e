#pragma once
// A falling item: glides down a straight line from where an enemy died and, taken by the ship,
// changes its gun.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// An item's glide and its effect on the ship.
class MoveItem : public engine::Behaviour<MoveItem> {
public:
    /// Items below this height have left the screen and go back to the pool.
    static constexpr float kBottomLimit = -6.0f;

    /// Where the item is spawned (set by the spawner right after spawning).
    engine::Vector3 startPosition{};
    /// Where its glide ends (set by the spawner right after spawning).
    engine::Vector3 targetPosition{};
    /// Glide speed in world units per scaled second.
    float speed = 1.0f;
    /// 0, 1, 2: gun family; 3: level up; 4: power mode; anything else: no effect.
    int valueItem = 0;
    /// Pickup effect template, spawned at the ship.
    engine::ObjectRef EF_TakeItem;
    /// Length of the glide.
    float distance = 0.0f;
    /// Scaled game time at the start of the glide.
    /// A double, as the clock is: read as a float, a clock six days on moves only every 4 frames.
    double startTime = 0.0;

    /// Begins the glide (runs again on every spawn, after the spawner has set the two points).
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
