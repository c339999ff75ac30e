/*
 * Drives one animator parameter to show and hide the panel; Start falls back to this object's own
 * animator, and without one both calls do nothing.
 */
#include "game/screens/BeforePlayAnimation1.h"

#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"

void BeforePlayAnimation1::Start() {
    if (!BeforeStartAnimator)
        BeforeStartAnimator = engine::Ref<engine::Animator>(Object().GetComponent<engine::Animator>());
}

void BeforePlayAnimation1::Show() {
    if (auto* a = BeforeStartAnimator.Get()) a->SetTrigger(AnimParams::Running);
}

void BeforePlayAnimation1::Hide() {
    if (auto* a = BeforeStartAnimator.Get()) a->SetBool(AnimParams::Running, false);
}
