#include "game/rewards/PrizeWheel.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/screens/ScreenActions.h"

void PrizeWheel::StartSpinning() {
    // A press that reaches the wheel while it turns (a video spin under the paid button) would pay
    // for a spin that cannot start: refused like a short balance.
    if (Prefs().GetInt(Keys::GOLD) < kSpinPrice || !CanSpin()) {
        screens::SetEffectClip(&SoundEffects::DisActiveBtn);
        screens::Refuse();
        return;
    }
    if (auto* b = SpinNormalBtn.Get()) b->interactable = false;
    Prefs().SetInt(Keys::GOLD, Prefs().GetInt(Keys::GOLD) - kSpinPrice);
    screens::SetEffectClip(&SoundEffects::SpinningSound);
    // The spin's start owes what its slot pays (the wheel screen's OnSpinStarted): saved with the
    // price, so a game ended mid-spin keeps neither or both.
    SpinOnce();
    Prefs().Save();
}

void PrizeWheel::StartSpinningFreeAds() {
    checkFreeSpinInt = 1;
    screens::SetEffectClip(&SoundEffects::ButtonClick);
}

void PrizeWheel::SpinningCallBackAfterWatchVideoAds() {
    screens::SetEffectClip(&SoundEffects::SpinningSound);
    if (!SpinOnce()) ++freeSpinsOwed_;
    checkFreeSpinInt = 0;
}

void PrizeWheel::Update() {
    SlotWheel::Update();
    // A video spin also locks the paid button while it turns (it would only be refused).
    if (Spinning())
        if (auto* b = SpinNormalBtn.Get()) b->interactable = false;
    if (freeSpinsOwed_ > 0 && !Spinning() && !RewardPending() && CanSpin()) {
        --freeSpinsOwed_;
        screens::SetEffectClip(&SoundEffects::SpinningSound);
        SpinOnce();
    }
}

void PrizeWheel::OnWheelStopped() {
    if (auto* b = SpinNormalBtn.Get()) b->interactable = true;
}
