#pragma once
// The burst behind the reward panel: its animator's "Running" trigger plays the burst, the bool
// "Running" set false hides it again.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
}

/// The reward burst.
class RewardBurstAnimation : public engine::Behaviour<RewardBurstAnimation> {
public:
    /// Set by the scene, or the animator on this object, taken when the scene starts.
    engine::Ref<engine::Animator> BurstAnimator;

    /// Back to the first state, then the trigger "Running". Nothing without an animator.
    void ShowStartAnimation();
    /// Back to the first state, and the bool "Running" false.
    void HideStartAnimation();

    void Start() override;

private:
    engine::Animator* Resolved();
};
