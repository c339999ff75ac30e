#include "game/rewards/RewardBurstAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"

namespace {
// "Reset to the initial state": the default state from its start, no trigger left over.
void Rewind(engine::Animator& animator) {
    animator.ResetTrigger(AnimParams::Running);
    if (animator.defaultState >= 0 && animator.defaultState < int(animator.states.size()))
        animator.Play(animator.states[std::size_t(animator.defaultState)].name);
}
}  // namespace

void RewardBurstAnimation::Start() {
    Resolved();
}

engine::Animator* RewardBurstAnimation::Resolved() {
    // Also asked before the scene start: the panel shows the burst in the frame it activates it.
    if (!BurstAnimator)
        BurstAnimator = engine::Ref<engine::Animator>(Object().GetComponent<engine::Animator>());
    return BurstAnimator.Get();
}

void RewardBurstAnimation::ShowStartAnimation() {
    engine::Animator* animator = Resolved();
    if (!animator) return;
    Rewind(*animator);
    animator->SetTrigger(AnimParams::Running);
}

void RewardBurstAnimation::HideStartAnimation() {
    engine::Animator* animator = Resolved();
    if (!animator) return;
    Rewind(*animator);
    animator->SetBool(AnimParams::Running, false);
}
