#pragma once
// The prize wheel's screen: which spin button the player sees (the paid spin from 100 coins, the
// video spin below), the ten slot results, and the screen's feedback around a spin (the balance,
// the result line, the winning slot's glow, the ticks and the result sounds).

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class PrizeWheel;

class SpinWheelController : public engine::Behaviour<SpinWheelController> {
public:
    /// Coins each slot result adds to "GOLD", result 1 first (0: a losing slot).
    static constexpr std::array<int, 10> kResultCoins{100, 0, 500, 0, 1000, 0, 50000, 0, 2000, 0};

    /// The paid-spin button group, shown from 100 coins.
    engine::ObjectRef SpinNormal;
    /// The video-spin button group, shown below 100 coins.
    engine::ObjectRef SpinAfterWatchAds;
    /// The video-spin button: interactable while a rewarded video is ready.
    engine::Ref<engine::Button> SpinAfterWatchAds1;

    /// The balance shown on the wheel's panel.
    engine::Ref<engine::Label> GoldText;
    /// The line under the wheel: the last result, or a wish of luck while it turns.
    engine::Ref<engine::Label> ResultText;
    /// The wheel, for the slot that won.
    engine::Ref<PrizeWheel> wheel;
    /// Plays "Pop" when a slot result is shown (the result line's animator).
    engine::Ref<engine::Animator> ResultPop;
    /// The glow over the winning slot, on the turning disc (drawn as slot 0 and turned onto the winner).
    engine::ObjectRef WinGlow;

    void Update() override;

    void SpinResult1() { Pay(1); }
    void SpinResult2() { Pay(2); }
    void SpinResult3() { Pay(3); }
    void SpinResult4() { Pay(4); }
    void SpinResult5() { Pay(5); }
    void SpinResult6() { Pay(6); }
    void SpinResult7() { Pay(7); }
    void SpinResult8() { Pay(8); }
    void SpinResult9() { Pay(9); }
    void SpinResult10() { Pay(10); }
    /// The slot result `number` (1 to 10), for binding slot by slot.
    static void (SpinWheelController::*Result(int number))();

    /// The video-spin button's second handler: the click, and the video asked of the advertising network.
    void WatchVideoForSpin();
    /// The wheel starts to turn: the spin sound, the wish of luck, no glow.
    void OnSpinStarted();
    /// A slot edge passed the pointer: a tick.
    void OnSlotPassed();
    /// The wheel came to rest: the winning slot glows.
    void OnSpinStopped();
    /// After a slot result: the result's sound (the clip it set).
    void PlayResultSound();

private:
    void Pay(int number);
};
