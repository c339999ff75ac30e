#pragma once
// Scrolls an object (the battle's background) from wherever it stands towards `endPosition`, then
// jumps it back to `startPotion` and goes again, for ever. Scaled time: it stands still while paused.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

/// Endless scrolling between two points.
class MapMove : public engine::Behaviour<MapMove> {
public:
    /// Where the object jumps back to after each pass.
    engine::Vector3 startPotion{};
    /// Where a pass ends.
    engine::Vector3 endPosition{};
    /// World units per scaled second.
    float speed = 1.0f;

    /// Moves by at most speed × frame time towards the end; at the end, back to the start.
    void Update() override;
};
