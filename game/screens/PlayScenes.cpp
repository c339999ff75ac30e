#include "game/screens/PlayScenes.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/player/Player.h"
#include "game/screens/EscapeEvent.h"
#include "game/screens/PauseInGame.h"
#include "game/screens/ScreenActions.h"
#include "game/services/CSPlugin.h"

// In the battle itself the back key pauses, as the pause button does, while the button is there (a
// phone's back key never leaves a battle without asking); under any panel the panel has the key.
void PlayScenes::OnEnable() {
    shownFrame_ = Time().FrameCount();
    escape::Shown(*this, 0);
}

void PlayScenes::OnDisable() {
    escape::Hidden(*this);
}

void PlayScenes::Update() {
    PauseKeys();
    if (!escape::TakeBackKey(*this, shownFrame_)) return;
    if (engine::Button* b = btn_Pause.Get(); b && b->IsActiveAndEnabled() && b->interactable) b->Click();
}

void PlayScenes::PauseKeys() {
    if (!Input().PauseDown()) return;
    // The pause key and the back key pressed together are one step (into the pause or out of it),
    // not a resume and a pause again: whichever acts first this frame, the other does not.
    if (CheckPaused == 0) {
        // The button is hidden once the battle is over: then there is nothing to pause.
        const engine::Button* pause = btn_Pause.Get();
        if (pause && pause->IsActiveAndEnabled() && pause->interactable &&
            escape::TakeFrameFromBackKey(*this))
            PauseGame();
        return;
    }
    engine::GameObject* panel = panel_Pause.Get();
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (auto* controls = panel->GetComponent<PauseInGame>(); controls && escape::TakeFrameFromBackKey(*this))
        controls->OnClick_Resume();
}

void PlayScenes::PauseGame() {
    CSPlugin::ShowBannerAd();
    CheckPaused = 1;
    screens::StopMusic();
    screens::StopEffects();
    // Comes after StopEffects because the click plays on the same source that call stops.
    screens::Click();
    Time().SetTimeScale(0.0f);
    if (engine::GameObject* p = panel_Pause.Get()) p->SetActive(true);
}

void PlayScenes::UpLevel() {
    if (engine::GameObject* ship = Player_Ingame.Get()) {
        ship->SetPosition({0.0f, -3.0f, 0.0f});
        ship->SetActive(true);
    }
}

void PlayScenes::ChangeStype() {
    Player* player = Player::instance.Get();
    if (!player) return;
    // Steps from the last family chosen; a value outside 0 to 2 leaves the gun unchanged.
    switch (player->numberStypeLast) {
        case 0:
            player->ChangeStypeGun(1);
            break;
        case 1:
            player->ChangeStypeGun(2);
            break;
        case 2:
            player->ChangeStypeGun(0);
            break;
        default:
            break;
    }
}
