#pragma once
// A coin: falls by physics; touched by the ship it counts one coin for this battle, flies towards the
// coin counter on the screen and goes back to the pool. Once the battle is decided, touches are ignored.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// A coin's pickup and its flight to the coin counter (the object tagged "Finish").
class CoinController : public engine::Behaviour<CoinController> {
public:
    /// Scaled seconds from the touch to the coin's recycling.
    static constexpr float kTimeDelay = 0.2f;

    /// The coin flies to the counter on activation, without being touched (and is not counted).
    bool moveSpecial = false;
    /// Pickup effect template, spawned at the ship.
    engine::ObjectRef EF_TakeItem;
    /// Scaled seconds from the touch to the coin's recycling.
    float timeDelay = kTimeDelay;
    /// The coin counter's anchor, found on activation.
    engine::ObjectRef endCoinPositon;

    /// Closes on the counter each physics step, a growing share of the remaining way each time.
    engine::Routine MoveCoin();
    /// Counts the coin and recycles it after `timeDelay`.
    void DestroyCoinPool();
    /// Counts the coin at once, then recycles `obj` after `delay` scaled seconds.
    engine::Routine DisableCoin(engine::ObjectRef obj, float delay);

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
