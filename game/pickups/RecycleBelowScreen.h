#pragma once
// Coins and clovers fall by physics and nothing else takes back the ones the ship misses: this
// returns them to the pool once they have dropped out of sight.

#include "engine/scene/Component.h"

/// Recycles its object once it is below `bottomLimit`.
class RecycleBelowScreen : public engine::Behaviour<RecycleBelowScreen> {
public:
    /// A little below the bottom of the view (y = -6.04), so nothing vanishes while still visible.
    static constexpr float kDefaultBottom = -6.6f;

    /// World height under which the object leaves play.
    float bottomLimit = kDefaultBottom;

    void Update() override;
};
