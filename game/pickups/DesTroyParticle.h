#pragma once
// An effect that cleans up after itself: once its particles have finished it leaves its follow-up
// effects behind (each template at its own place) and goes back to the object pool.

#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/pickups/ParticleEffect.h"

/// Returns its effect object to the pool when the particle effect on it has stopped.
class DesTroyParticle : public engine::Behaviour<DesTroyParticle> {
public:
    /// The particle effect on the same object (looked up on creation).
    engine::Ref<ParticleEffect> p;
    /// Follow-up effects spawned when this one has finished.
    std::vector<engine::ObjectRef> particle;
    /// World position of each follow-up, by the same index; needs at least as many entries as `particle`.
    std::vector<engine::Vector3> place;

    /// Finds the particle effect and starts it.
    void Awake() override;
    /// Once the effect has stopped: spawns the follow-ups and recycles its own object. An object
    /// without a particle effect counts as finished at once.
    void Update() override;
};
