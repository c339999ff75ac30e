#pragma once
// The payout of a rewarded video, on the main thread: every screen whose request flag is raised gets
// its callback, each flag checked on its own (two screens waiting are both paid), wheel first, then
// free coins, then the revive. A flag whose screen is not active is left raised for the next payout;
// each callback clears its own flag. A template so tests can pay stand-in screens.
//
// A request lives for one showing: when the video closes (its payout, if any, dispatched before),
// every flag still raised is lowered, so a video closed early never leaves a request that the next
// video, asked for by another screen, would pay as well.

#include "engine/scene/World.h"

template <class Wheel, class FreeCoins, class Revive>
void DispatchReward(engine::World& world) {
    if (Wheel::checkFreeSpinInt == 1) {
        if (Wheel* wheel = world.FindObjectOfType<Wheel>()) wheel->SpinningCallBackAfterWatchVideoAds();
    }
    if (FreeCoins::isFreeAd == 1) {
        if (FreeCoins* coins = world.FindObjectOfType<FreeCoins>()) coins->FreeAdsCallBack();
    }
    if (Revive::isTakeHeath == 1) {
        if (Revive* defeat = world.FindObjectOfType<Revive>()) defeat->CallBackAfterWatchRewarded();
    }
}

/// A rewarded video closed: no screen waits for it any longer.
template <class Wheel, class FreeCoins, class Revive>
void LowerRewardRequests() {
    Wheel::checkFreeSpinInt = 0;
    FreeCoins::isFreeAd = 0;
    Revive::isTakeHeath = 0;
}
