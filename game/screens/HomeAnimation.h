#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// Plays the settings popup open ("Running" as a trigger) and closed ("Running" false).
class HomeAnimation : public engine::Behaviour<HomeAnimation> {
public:
    /// The popup's animator; when unset, the animator on this object.
    engine::Ref<engine::Animator> HomeAnimator;

    void Start() override;
    void Show();
    void Hide();
};
