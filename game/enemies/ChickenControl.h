#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The formation controller of a turn, on the last spawner's object or an ancestor of it (the turn
/// object). Once the last spawner hands it the formation it fills the slot table from the
/// container's children and, after `timeBeginHunt`, sends one chicken every half second on a hunt,
/// in slot order from slot 0 to slot 34.
class ChickenControl : public engine::Behaviour<ChickenControl> {
public:
    /// Seconds between two hunt decisions (a decision is taken once more than this has passed).
    static constexpr float kHuntInterval = 0.5f;
    /// Slots from this index on never hunt.
    static constexpr int kHuntSlots = 35;
    /// A formation of this many chickens or more gets no slot table (and so no hunts).
    static constexpr int kMaxFormation = 50;

    /// The formation container.
    engine::ObjectRef ChickenHouse;
    /// The temporary parent of a chicken during its hunt.
    engine::ObjectRef ChickenStartHunt;
    /// Hunts happen in this turn.
    bool checkHunt = true;
    /// The formation's chickens fire in this turn.
    bool willSpawnBullet = true;
    /// Duration of one hunt's parabola in seconds.
    float timeHunt = 1.5f;
    /// Seconds between the completion of the formation and the first hunt.
    float timeBeginHunt = 2.0f;
    /// Vertical factor of the hunt's fall, given to every chicken.
    float HeSovy = 0.1f;
    /// Time factor of the hunt's fall, given to every chicken.
    float HeSoElapse_time = 2.0f;
    /// The slot table: slot k holds the container's child number k when the table is filled. Sized by
    /// the scene (at least 35 slots); it grows to the formation when the scene sized it too small.
    std::vector<engine::ObjectRef> chicken;

    /// Hunts are running.
    bool beginHunt = false;
    /// Seconds since the last hunt decision.
    float timeCount = 0.0f;
    /// The next slot to try.
    int chickenCount = 0;

    /// Fills the slot table from the formation container and starts the wait for the first hunt.
    /// Called by the turn's last spawner.
    void MakeArrayWithChicken();

    /// Tells the formation's shooter whether to fire in this turn.
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitBeginHunt();
    /// The chicken of slot `k` while it is in play, or null.
    engine::GameObject* InPlay(int k) const;
};
