#pragma once
// The home screen's controller: the coin balance, the lock on the endless mode until level 4 is won,
// the decorative chickens flying in one by one, the prize-wheel panel, the leaderboard and the
// vibration switch.

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/SharedFlags.h"

class UnhideChickenMain : public engine::Behaviour<UnhideChickenMain> {
public:
    /// Levels to win before the endless mode opens.
    static constexpr int kEndlessUnlock = 4;
    /// Seconds between two chickens.
    static constexpr float kChickenInterval = 0.05f;

    /// The decorative chickens, hidden in the scene, shown one by one.
    std::vector<engine::ObjectRef> chicken;
    engine::Ref<engine::Button> EndlessBtn;
    /// "TotalLevelDone" (kept within 0 to 23) as read when the screen started.
    int checklevelUnlock = 0;
    /// The lock over the endless button.
    engine::ObjectRef UnlockGameObj;
    /// The prize-wheel panel.
    engine::ObjectRef SpinWheelObj;
    engine::Ref<engine::Label> GoldText;
    engine::ObjectRef VibrateOnObj;
    engine::ObjectRef VibrateOffObj;

    /// 1: vibrate the device when the ship is destroyed. Saved under "Vibrate" by the switch, and read
    /// back at every start of the home screen. Kept with the flags the battle reads.
    static inline engine::ClassField<int>& CheckVibrate = SharedFlags::CheckVibrate;

    void Start() override;
    void Update() override;
    void OpenSpinWheel();
    void CloseSpinWheel();
    void ShowLB();
    void VibrateOn();
    void VibrateOff();
    void QuitGame();

private:
    engine::Routine UnhideChicken(int index);
    void ShowVibrate(bool on);
    int shownGold_ = -1;
};
