#pragma once

#include "engine/scene/Component.h"

/// On a short-lived effect (the ship's explosion): goes back to the pool `seconds` scaled seconds
/// after each spawn, so effects never pile up in play.
class EffectLifetime : public engine::Behaviour<EffectLifetime> {
public:
    /// Scaled seconds in play.
    float seconds = 1.0f;

    void Start() override;

private:
    engine::Routine WaitEnd();
};
