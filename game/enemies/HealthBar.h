#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Singleton.h"

/// The boss's health bar: shrinks its object horizontally with the boss's remaining health. The
/// player's bullets lower `currentHealth` through `instance` as they hit the boss.
class HealthBar : public engine::Behaviour<HealthBar> {
public:
    /// The health bar of the current boss.
    static inline engine::Singleton<HealthBar> instance{};

    /// The boss's health when the bar started.
    int maxHealth = 0;
    /// The health left.
    int currentHealth = 0;
    /// The bar's horizontal scale at full health.
    float originalScale = 1.0f;

    /// The share of the bar shown: currentHealth / maxHealth within 0..1; an empty bar when the
    /// boss had no health to begin with.
    float Fill() const;

    void Start() override;
    void Update() override;
};
