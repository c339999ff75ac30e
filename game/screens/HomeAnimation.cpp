/*
 * Drives the popup through its animator and does nothing without one. Start looks on this object
 * only when no animator was assigned, so an assigned one wins.
 */
#include "game/screens/HomeAnimation.h"

#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"

void HomeAnimation::Start() {
    if (!HomeAnimator.Get())
        HomeAnimator = engine::Ref<engine::Animator>(Object().GetComponent<engine::Animator>());
}

void HomeAnimation::Show() {
    if (engine::Animator* a = HomeAnimator.Get()) a->SetTrigger(AnimParams::Running);
}

void HomeAnimation::Hide() {
    if (engine::Animator* a = HomeAnimator.Get()) a->SetBool(AnimParams::Running, false);
}
