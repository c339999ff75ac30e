#pragma once
// The pre-level panel's pop-up animation: shown with the trigger "Running", hidden by clearing it.

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// Drives the pre-level panel's animator.
class BeforePlayAnimation1 : public engine::Behaviour<BeforePlayAnimation1> {
public:
    /// The panel's animator; the one on this object when the scene leaves it unset.
    engine::Ref<engine::Animator> BeforeStartAnimator;

    void Show();
    void Hide();

    void Start() override;
};
