#include "game/rewards/RewardUIController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardBurstAnimation.h"
#include "game/rewards/RewardLedger.h"
#include "game/sound/FXSound.h"

namespace Vexmoor {
namespace {
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void PlayOnce(engine::ClipRef SoundEffects::*clip) {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->*clip);
}
}  // namespace

void RewardUIController::Reward(int rewardValue) {
    // A second reward while one is shown (the daily gift claimed while free coins count) waits its
    // turn rather than being dropped: its giver has already spent its timer or counter on it.
    if (running_) {
        queued_.push_back(rewardValue);
        return;
    }
    running_ = true;
    StartRoutine(RewardSequence(rewardValue));
}

void RewardUIController::PayNow(int value) {
    rewards::Pay(Prefs(), value);
    Prefs().Save();
}

void RewardUIController::Close() {
    if (isRewarding) return;
    // Hidden before the event is raised, so a listener such as
    // RewardButtonScreen::OnRewardUIClosed finds the panel already inactive when it shows its
    // button again.
    Object().SetActive(false);
    RewardUIClosed.Raise();
    Show(rewardUIBG, false);
}

void RewardUIController::OnDisable() {
    // The sequence died with the activation (its scene left): what it had still to pay is paid now,
    // and a panel left "rewarding" could never close or reward again.
    int unpaid = unpaid_;
    for (int v : queued_) unpaid = engine::SaturatingAdd(unpaid, v);
    queued_.clear();
    unpaid_ = 0;
    if (unpaid > 0) PayNow(unpaid);
    isRewarding = false;
    running_ = false;
}

engine::Routine RewardUIController::RewardSequence(int value) {
    for (;;) {
        unpaid_ = value;
        RewardUIOpened.Raise();
        isRewarding = true;
        Show(congratsText, false);
        Show(reward, false);
        Show(sunburst, false);
        Show(animatedGiftBox, true);
        PlayOnce(&SoundEffects::GiftShake);

        // Shake: a new tilt and squash every few hundredths of a second.
        double start = Time().GameTime();
        while (Time().GameTime() - start < kShakeSeconds) {
            if (engine::GameObject* box = animatedGiftBox.Get()) {
                box->SetLocalRotation(Random().Range(-10.0f, 10.0f));
                const float a = Random().Range(0.9f, 1.3f);
                const float b = Random().Range(0.9f, 1.3f);
                const float c = Random().Range(0.9f, 1.3f);
                box->SetLocalScale({a, b, c});
            }
            co_await engine::Seconds(kShakeStep);
        }

        // Grow: towards twenty times its size; it bursts before it gets there.
        start = Time().GameTime();
        const engine::Vector3 s0 = animatedGiftBox ? animatedGiftBox->LocalScale() : engine::Vector3{1, 1, 1};
        while (Time().GameTime() - start < kGrowSeconds) {
            const float f = std::clamp(float((Time().GameTime() - start) / kGrowScaleTime), 0.0f, 1.0f);
            if (engine::GameObject* box = animatedGiftBox.Get())
                box->SetLocalScale(s0 + (engine::Vector3{kGrownScale, kGrownScale, kGrownScale} - s0) * f);
            co_await engine::NextFrame();
        }

        Show(animatedGiftBox, false);
        Show(reward, true);
        Show(coinIcon, true);
        PlayOnce(&SoundEffects::GiftOpen);

        // One coin a frame.
        for (int i = 1; i <= value; ++i) {
            if (engine::Label* text = rewardText.Get()) text->SetText("+" + std::to_string(i));
            co_await engine::NextFrame();
        }

        unpaid_ = 0;
        PayNow(value);
        co_await engine::Seconds(0.2f);

        Show(congratsText, true);
        Show(sunburst, true);
        if (auto* burst = GetWorld().FindObjectOfType<RewardBurstAnimation>()) burst->ShowStartAnimation();
        if (animateReward)
            if (engine::GameObject* figure = reward.Get())
                if (auto* animator = figure->GetComponent<engine::Animator>())
                    animator->SetTrigger(AnimParams::Reward);
        PlayOnce(&SoundEffects::RewardFanfare);
        co_await engine::Seconds(1.0f);

        if (!queued_.empty()) {  // the next reward's gift box, straight away
            value = queued_.front();
            queued_.pop_front();
            continue;
        }
        isRewarding = false;
        running_ = false;
        co_await engine::Seconds(1.0f);
        if (Object().ActiveSelf()) Close();
        co_return;
    }
}

}  // namespace Vexmoor
