/*
 * Runs the home screen: Start reads the saved progress and vibration choice, sets the endless
 * lock, the time scale and the music, and begins the chain of chickens. Update then keeps the gold
 * label and the vibration objects in line with the store and with CheckVibrate. The remaining
 * methods answer button presses.
 */
#include "game/screens/UnhideChickenMain.h"

#include <algorithm>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/Names.h"
#include "game/screens/ScreenActions.h"
#include "game/services/LeaderboardController.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

void UnhideChickenMain::Start() {
    // A value past the last level (an old or edited store) counts as every level won.
    checklevelUnlock = std::clamp(Prefs().GetInt(Keys::TotalLevelDone), 0, Scenes::kLevelCount);
    // Three wins leave the endless mode locked, the fourth opens it.
    const bool locked = checklevelUnlock < kEndlessUnlock;
    if (auto* b = EndlessBtn.Get()) b->interactable = !locked;
    if (auto* lock = UnlockGameObj.Get()) lock->SetActive(locked);
    Time().SetTimeScale(1);
    // The routine indexes the list without a check of its own, so an empty list must not start it.
    if (!chicken.empty()) StartRoutine(UnhideChicken(0));
    if (Music* m = Music::THIS.Get()) m->PlayTrack(Tracks::Home, true);
    // The switch as the player left it (on for a new player).
    CheckVibrate = Prefs().GetInt(Keys::Vibrate, 1) == 1 ? 1 : 0;
}

void UnhideChickenMain::Update() {
    // Rewritten only when the balance changed, but checked every frame: a reward granted on this
    // screen shows at once.
    const int gold = Prefs().GetInt(Keys::GOLD);
    // shownGold_ starts at -1, so a balance of 0 is written on the first update too.
    if (gold != shownGold_) {
        shownGold_ = gold;
        if (auto* t = GoldText.Get()) t->SetText("GOLD: " + std::to_string(gold));
    }
    ShowVibrate(CheckVibrate == 1);
}

// Each run serves one chicken: sound, wait, start the run for the next index, show its own. Three
// chickens thus appear after about 0.05, 0.10 and 0.15 seconds, and the last index starts no
// further run.
engine::Routine UnhideChickenMain::UnhideChicken(int index) {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->ChickenFly);
    co_await engine::Seconds(kChickenInterval);
    if (index < int(chicken.size()) - 1) StartRoutine(UnhideChicken(index + 1));
    if (auto* c = chicken[std::size_t(index)].Get()) c->SetActive(true);
}

void UnhideChickenMain::ShowVibrate(bool on) {
    // Called every frame, so SetActive is used only on a difference. The two objects are kept
    // opposite.
    if (auto* o = VibrateOnObj.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
    if (auto* o = VibrateOffObj.Get(); o && o->ActiveSelf() == on) o->SetActive(!on);
}

void UnhideChickenMain::OpenSpinWheel() {
    screens::Click();
    if (auto* w = SpinWheelObj.Get()) w->SetActive(true);
}

void UnhideChickenMain::CloseSpinWheel() {
    screens::Click();
    if (auto* w = SpinWheelObj.Get()) w->SetActive(false);
}

void UnhideChickenMain::ShowLB() {
    screens::Click();
    if (auto* boards = GetWorld().FindObjectOfType<LeaderboardController>()) boards->ShowLeaderBoard();
}

void UnhideChickenMain::VibrateOn() {
    screens::Click();
    // Flag and store change together: Update draws from the flag, while the next Start reads the
    // store.
    CheckVibrate = 1;
    Prefs().SetInt(Keys::Vibrate, 1);
    Prefs().Save();
    ShowVibrate(true);
}

void UnhideChickenMain::VibrateOff() {
    screens::Click();
    CheckVibrate = 0;
    Prefs().SetInt(Keys::Vibrate, 0);
    Prefs().Save();
    ShowVibrate(false);
}

void UnhideChickenMain::QuitGame() {
    Platform().Device().Quit();
}
