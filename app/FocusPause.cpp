/*
 * Works down the reasons to do nothing, then pauses by clicking the button if it can, or else by
 * stopping time itself.
 */
#include "app/FocusPause.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"

FocusPause PauseForFocusLoss(engine::World& world) {
    const engine::GameObject* manager = world.Find(Objects::GameManager);
    const GameManagerBehavior* gm = manager ? manager->GetComponent<GameManagerBehavior>() : nullptr;
    if (gm && gm->gameOver) return FocusPause::NotInBattle;
    engine::GameObject* o = world.Find(kPauseButtonName);
    engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsActiveAndEnabled()) return FocusPause::NotInBattle;
    // Tested before the click: with time already stopped, the button's handlers must not run a
    // second time.
    if (world.Time().TimeScale() == 0) return FocusPause::AlreadyPaused;
    if (button->interactable && !button->onClick.empty()) {
        button->Click();
        return FocusPause::PauseButton;
    }
    world.Time().SetTimeScale(0);
    return FocusPause::TimeScale;
}
