#pragma once
// A steady spin of 100 degrees per scaled second about the object's own view axis.

#include "engine/scene/Component.h"

/// Spins its object.
class Rotate : public engine::Behaviour<Rotate> {
public:
    /// Degrees per scaled second.
    static constexpr float kDegreesPerSecond = 100.0f;
    /// Turns the object by 100 × frame time degrees.
    void Update() override;
};
