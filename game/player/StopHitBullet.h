#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// On an animated enemy: ends the hit flash that a bullet starts. Bind `stop_animation` to the end
/// of the hit animation.
class StopHitBullet : public engine::Behaviour<StopHitBullet> {
public:
    /// The animator of this object, looked up when the scene starts.
    engine::Ref<engine::Animator> ani;

    /// Clears "Hit" (its bool form also drops a pending trigger), which ends the flash.
    void stop_animation();

    void Start() override;
};
