// The prize wheel on the home screen: the paid spin from 100 coins, the video spin below, the ten slot
// results, and the faults a wheel must not have (a spin paid twice, a spin lost, a payout spun twice).

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Handler.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/Names.h"
#include "game/rewards/PrizeWheel.h"
#include "game/rewards/SpinWheelController.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/LocalAdNetwork.h"
#include "game/sound/FXSound.h"
#include "support/LockStepAds.h"

namespace {

// The home screen on a lock-step local ad network (loads take 1 s, a video 3 s), wheel panel open.
struct WheelScreen : ::testing::Test, LockStepAds {
    PrizeWheel* wheel = nullptr;
    SpinWheelController* screen = nullptr;

    void Open(int gold) {
        LocalAdSettings s;
        s.videoSeconds = 3;
        MakeWorld(s);
        world->Prefs().SetInt(Keys::GOLD, gold);
        RegisterScenes(world->Scenes());
        StartScene(*world, "Main");
        Frames(1);
        Press("btn_SpinWheel");
        wheel = world->FindObjectOfType<PrizeWheel>();
        screen = world->FindObjectOfType<SpinWheelController>();
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    void TearDown() override { Close(); }
    bool Shown(std::string_view name) { return world->Find(name) != nullptr; }
    engine::Button& Button(std::string_view name) {
        engine::GameObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        return *o->GetComponent<engine::Button>();
    }
    int Gold() { return world->Prefs().GetInt(Keys::GOLD); }
    std::string Text(std::string_view name) {
        return world->Find(name)->GetComponent<engine::Label>()->Text();
    }
    engine::ClipRef Clip() { return FXSound::THIS.Get()->fxSound.Get()->clip; }
    const FXSound& Fx() { return *FXSound::THIS.Get(); }
    // Only slot `slot` (0-based) can come up.
    void Rig(int slot) {
        for (std::size_t i = 0; i < wheel->slots.size(); ++i) wheel->slots[i].weight = int(i) == slot ? 1 : 0;
    }
    int UntilStopped() {
        int n = 0;
        while (wheel->Spinning() && n < 2000) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(WheelScreen, AHundredCoinsShowThePaidSpinWhichLeavesNothingAndSaves) {
    Open(100);
    EXPECT_TRUE(Shown("SpinNormal"));
    EXPECT_FALSE(Shown("SpinAfterWatchAds"));
    EXPECT_EQ(Text("WheelGoldText"), "100");
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "wheel_prefs_save";
    std::filesystem::remove(file);
    world->Prefs() = engine::PreferenceStore(file);
    world->Prefs().SetInt(Keys::GOLD, 100);
    Rig(1);  // a losing slot, so the balance stays at 0 after the spin

    Press("SpinNormalBtn");
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(wheel->SpinNormalBtn.Get()->interactable);
    std::stringstream saved;
    saved << std::ifstream(file).rdbuf();
    EXPECT_NE(saved.str().find("int GOLD=0\n"), std::string::npos) << "the spin's price was not saved";
    Frames(1);
    EXPECT_FALSE(Shown("SpinNormal"));  // from the next frame on: the video group
    EXPECT_TRUE(Shown("SpinAfterWatchAds"));
    UntilStopped();
    Seconds(1.5);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Text("ResultText"), "NO LUCK");
    EXPECT_EQ(Clip(), Fx().SpinningLose);
}

TEST_F(WheelScreen, NinetyNineCoinsShowTheVideoSpinLiveOnlyWhileAVideoIsReady) {
    Open(99);
    EXPECT_FALSE(Shown("SpinNormal"));
    ASSERT_TRUE(Shown("SpinAfterWatchAds1"));
    EXPECT_FALSE(Button("SpinAfterWatchAds1").interactable);  // the video is still loading
    Seconds(1.1);
    EXPECT_TRUE(Button("SpinAfterWatchAds1").interactable);

    // The paid spin called anyway: only the refusal.
    wheel->StartSpinning();
    EXPECT_EQ(Gold(), 99);
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(Clip(), Fx().DisActiveBtn);
    EXPECT_EQ(FXSound::THIS.Get()->fxSound.Get()->LastOneShot(), Fx().DisActiveBtn);

    // Once shown, the video is loading again: the button waits for it.
    Press("SpinAfterWatchAds1");
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 1);
    EXPECT_EQ(net->GetCounts().rewardedShown, 1);
    EXPECT_FALSE(Button("SpinAfterWatchAds1").interactable);
}

// While the wheel turns and until it has paid, the free spin does not look pressable: a paid spin
// that leaves the balance under 100 shows it locked, and so does a video spin; once the wheel has
// paid out (no luck here), it is live again.
TEST_F(WheelScreen, TheFreeSpinIsLockedWhileTheWheelTurns) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "a video spin" : "a paid spin");
        Open(video ? 40 : 100);
        Seconds(1.1);  // a video is ready
        Rig(1);        // no luck: the balance stays under 100
        Press(video ? "SpinAfterWatchAds1" : "SpinNormalBtn");
        if (video) {
            Seconds(3.1);
            Press("AdClose");
        }
        ASSERT_TRUE(wheel->Spinning());
        int live = 0, frames = 0;
        while ((wheel->Spinning() || wheel->RewardPending()) && frames < 2000) {
            if (Shown("SpinAfterWatchAds1") && Button("SpinAfterWatchAds1").interactable) ++live;
            Frames(1);
            ++frames;
        }
        EXPECT_GT(frames, 60);
        EXPECT_EQ(live, 0) << "frames the free spin looked pressable while the wheel turned";
        Seconds(1.1);  // the next video loads
        EXPECT_EQ(Text("ResultText"), "NO LUCK");
        EXPECT_TRUE(Button("SpinAfterWatchAds1").interactable);
        Close();
    }
}

TEST_F(WheelScreen, APaidSpinOnTheJackpotPaysFiftyThousandAfterTheStop) {
    Open(150);
    Rig(6);
    Press("SpinNormalBtn");
    EXPECT_EQ(Clip(), Fx().SpinningSound);
    EXPECT_TRUE(FXSound::THIS.Get()->fxSound.Get()->IsPlaying());  // the spin's start plays it
    EXPECT_EQ(Text("ResultText"), "GOOD LUCK!");
    UntilStopped();
    // At the stop the button is back, before the reward: nothing is paid yet.
    EXPECT_TRUE(wheel->RewardPending());
    EXPECT_TRUE(wheel->SpinNormalBtn.Get()->interactable);
    EXPECT_EQ(Gold(), 50);
    EXPECT_TRUE(Shown("WinGlow"));
    Seconds(1.1);
    EXPECT_EQ(Gold(), 150 - 100 + 50000);
    EXPECT_EQ(Clip(), Fx().PlayerGetItem);
    EXPECT_EQ(Text("ResultText"), "+50000 COINS");
    EXPECT_EQ(world->Find("ResultText")->GetComponent<engine::Animator>()->CurrentState(), "Pop");
    EXPECT_EQ(world->Log().Lines().back(), "7");
    Seconds(3);
    EXPECT_EQ(Gold(), 50050);  // paid once
}

TEST_F(WheelScreen, EachSlotResultPaysItsCoinsSetsItsClipAndLogsItsNumber) {
    Open(0);
    const int coins[] = {100, 0, 500, 0, 1000, 0, 50000, 0, 2000, 0};
    for (int n = 1; n <= 10; ++n) {
        world->Prefs().SetInt(Keys::GOLD, 7);
        engine::Handler::To(*screen, SpinWheelController::Result(n))();  // as a slot calls it
        EXPECT_EQ(Gold(), 7 + coins[n - 1]) << n;
        EXPECT_EQ(Clip(), coins[n - 1] > 0 ? Fx().PlayerGetItem : Fx().SpinningLose) << n;
        EXPECT_EQ(world->Log().Lines().back(), std::to_string(n));
    }
    // A balance near the top stops there instead of wrapping round to a debt.
    world->Prefs().SetInt(Keys::GOLD, INT_MAX - 10);
    screen->SpinResult7();
    EXPECT_EQ(Gold(), INT_MAX);
}

TEST_F(WheelScreen, AVideoThatNeverPaysNeverSpinsAndOneThatPaysSpinsForFree) {
    Open(40);
    Seconds(1.1);
    Press("SpinAfterWatchAds1");
    Frames(1);
    ASSERT_TRUE(Shown("AdClose"));
    Seconds(1);
    Press("AdClose");  // closed early: no reward
    Seconds(2);
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 0) << "the request ended with its video";
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(wheel->SpinCount(), 0);
    EXPECT_EQ(Gold(), 40);

    Rig(2);  // 500
    Press("SpinAfterWatchAds1");
    Seconds(3.1);  // watched to the end: the payout spins the wheel
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 0);
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(Clip(), Fx().SpinningSound);
    Press("AdClose");
    UntilStopped();
    EXPECT_EQ(Gold(), 40);  // nothing taken, nothing paid before the result
    Seconds(1.1);
    EXPECT_EQ(Gold(), 540);
    EXPECT_EQ(wheel->SpinCount(), 1);
}

TEST_F(WheelScreen, NoSpinIsPaidTwiceOrLost) {
    Open(300);
    Rig(0);  // 100 each
    Press("SpinNormalBtn");
    Seconds(1);
    // A second paid spin while the first turns is refused and costs nothing.
    EXPECT_FALSE(wheel->SpinNormalBtn.Get()->interactable);
    wheel->StartSpinning();
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(wheel->SpinCount(), 1);
    // A video payout that comes while it turns is kept and spun once the first has paid.
    PrizeWheel::checkFreeSpinInt = 1;
    wheel->SpinningCallBackAfterWatchVideoAds();
    EXPECT_EQ(PrizeWheel::checkFreeSpinInt, 0);
    EXPECT_EQ(wheel->FreeSpinsOwed(), 1);
    EXPECT_EQ(wheel->SpinCount(), 1);
    UntilStopped();
    Seconds(1.1);
    EXPECT_EQ(Gold(), 300);  // 200 + the first 100
    EXPECT_EQ(wheel->SpinCount(), 2);
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(wheel->FreeSpinsOwed(), 0);
    Frames(1);
    EXPECT_FALSE(wheel->SpinNormalBtn.Get()->interactable);  // the video spin locks it too

    // Closed mid-spin: the spin settles and pays at once, never again afterwards.
    Seconds(1);
    Press("btn_CloseWheel");
    EXPECT_FALSE(Shown("SpinWheelObj"));
    EXPECT_EQ(Gold(), 400);
    Press("btn_SpinWheel");
    Seconds(5);
    EXPECT_EQ(Gold(), 400);
    EXPECT_EQ(wheel->SpinCount(), 2);
}

}  // namespace
