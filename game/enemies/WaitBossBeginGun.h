#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// Holds the boss's guns back when it enters: activates `shotBoss` 4 seconds after its first frame.
class WaitBossBeginGun : public engine::Behaviour<WaitBossBeginGun> {
public:
    /// Scaled seconds before the guns come on.
    static constexpr float kHold = 4.0f;

    /// The gun object (the pattern cycler), inactive until the hold is over.
    engine::ObjectRef shotBoss;

    /// The hold: waits 4 scaled seconds, then activates `shotBoss`.
    engine::Routine Wait();

    void Start() override;
};
