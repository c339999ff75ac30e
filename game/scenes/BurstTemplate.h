#pragma once
// Explosion-like effect templates: a look that grows and fades out, then leaves play by itself.

#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Vector.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

/// How a burst looks and plays.
struct BurstSpec {
    std::string_view templateName;
    std::string_view look;
    float size = 1.0f;
    float seconds = 0.6f;
    /// Scale at the start, at `peakTime` and at the end.
    float startScale = 0.3f, peakScale = 1.2f, endScale = 1.5f;
    float peakTime = 0.25f;
    /// Tint at `warmTime`, then faded to `endTint` at the end (white at the start).
    engine::Color warmTint{1.0f, 0.8f, 0.5f, 1};
    engine::Color endTint{1.0f, 0.4f, 0.2f, 0};
    float warmTime = 0.4f;
};

/// A template of the burst, drawn over the enemies, recycled when its particles end.
engine::ObjectRef MakeBurstTemplate(engine::World& world, const BurstSpec& spec);
