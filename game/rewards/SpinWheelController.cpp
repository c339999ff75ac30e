#include "game/rewards/SpinWheelController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/rewards/PrizeWheel.h"
#include "game/rewards/RewardLedger.h"
#include "game/screens/ScreenActions.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/sound/FXSound.h"

namespace {
constexpr std::string_view kVideoPlacement = "rewardedVideo";
}  // namespace

void (SpinWheelController::*SpinWheelController::Result(int number))() {
    using C = SpinWheelController;
    // Each result is a method without parameters, so a slot can be bound to it directly. A number
    // outside 1 to 10 gives null, which the caller must check before binding.
    switch (number) {
        case 1:
            return &C::SpinResult1;
        case 2:
            return &C::SpinResult2;
        case 3:
            return &C::SpinResult3;
        case 4:
            return &C::SpinResult4;
        case 5:
            return &C::SpinResult5;
        case 6:
            return &C::SpinResult6;
        case 7:
            return &C::SpinResult7;
        case 8:
            return &C::SpinResult8;
        case 9:
            return &C::SpinResult9;
        case 10:
            return &C::SpinResult10;
        default:
            return nullptr;
    }
}

void SpinWheelController::Update() {
    const int gold = Prefs().GetInt(Keys::GOLD);
    const bool paid = gold >= PrizeWheel::kSpinPrice;
    if (auto* o = SpinNormal.Get()) o->SetActive(paid);
    if (auto* o = SpinAfterWatchAds.Get()) o->SetActive(!paid);
    if (!paid)
        if (auto* b = SpinAfterWatchAds1.Get()) {
            // Until the turning wheel has paid out, no spin can start: the free spin looks locked
            // as the paid one does, rather than pressable for a video whose spin would have to wait.
            const PrizeWheel* w = wheel.Get();
            const bool idle = !w || (!w->Spinning() && !w->RewardPending());
            const engine::VideoAdService* videos = Platform().videoAds;
            b->interactable = idle && videos && videos->IsReady(kVideoPlacement);
        }
    if (auto* l = GoldText.Get()) l->SetText(gold);
}

void SpinWheelController::Pay(int number) {
    const int coins = kResultCoins[std::size_t(number - 1)];
    screens::SetEffectClip(coins > 0 ? &SoundEffects::PlayerGetItem : &SoundEffects::SpinningLose);
    if (coins > 0) {
        rewards::Pay(Prefs(), coins);
        Prefs().Save();
    }
    Log().Write(std::to_string(number));
    if (auto* l = ResultText.Get())
        l->SetText(coins > 0 ? "+" + std::to_string(coins) + " COINS" : "NO LUCK");
    if (auto* a = ResultPop.Get()) a->Play("Pop");
}

void SpinWheelController::WatchVideoForSpin() {
    // Armed a moment ago: with no video to show, nothing waits for one.
    if (!AdmobController::RewardedVideoLoaded()) {
        PrizeWheel::checkFreeSpinInt = 0;
        screens::Refuse();
        return;
    }
    screens::Click();
    CSPlugin::ShowRewardedAd();
}

void SpinWheelController::OnSpinStarted() {
    // The slot is chosen as the wheel starts: what it pays is owed from now on (saved), paid when
    // the wheel shows the result, or at the next start if the game ends first.
    if (const PrizeWheel* w = wheel.Get();
        w && w->WinningSlot() >= 0 && w->WinningSlot() < int(kResultCoins.size())) {
        rewards::Owe(Prefs(), kResultCoins[std::size_t(w->WinningSlot())]);
        Prefs().Save();
    }
    screens::ResumeEffects();
    if (auto* l = ResultText.Get()) l->SetText("GOOD LUCK!");
    if (auto* g = WinGlow.Get()) g->SetActive(false);
}

void SpinWheelController::OnSlotPassed() {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->WheelTick);
}

void SpinWheelController::OnSpinStopped() {
    const PrizeWheel* w = wheel.Get();
    engine::GameObject* glow = WinGlow.Get();
    // A negative slot means no winner, and the glow then stays hidden as OnSpinStarted left it.
    // Otherwise, with a slot width of 36, slot 3 turns it by -108.
    if (!w || !glow || w->WinningSlot() < 0) return;
    // Slot i sits i widths clockwise from slot 0 on the disc.
    glow->SetLocalRotation(-float(w->WinningSlot()) * w->SlotWidth());
    glow->SetActive(true);
}

void SpinWheelController::PlayResultSound() {
    screens::ResumeEffects();
}
