/*
 * Pauses a running battle through its pause button when that can be clicked, otherwise by setting
 * the time scale to zero, and tells the caller which way was taken or why nothing was done.
 */
#include "platform/sdl/FocusPause.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace sdl {

FocusPause PauseForFocusLoss(engine::World& world) {
    engine::GameObject* o = world.Find(kPauseButtonName);
    engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsActiveAndEnabled()) return FocusPause::NotInBattle;
    // Tested before the click, so a game that already stands still does not get its button pressed
    // again.
    if (world.Time().TimeScale() == 0) return FocusPause::AlreadyPaused;
    if (button->interactable && !button->onClick.empty()) {
        button->Click();
        return FocusPause::PauseButton;
    }
    world.Time().SetTimeScale(0);
    return FocusPause::TimeScale;
}

}  // namespace sdl
