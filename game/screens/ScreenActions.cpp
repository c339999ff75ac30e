#include "game/screens/ScreenActions.h"

#include "engine/core/Random.h"
#include "game/battle/TrackingSceneController.h"
#include "game/screens/FXSound.h"
#include "game/screens/Music.h"

namespace screens {

GameState Mode() {
    TrackingSceneController* t = TrackingSceneController::Instance();
    return t ? t->gameState : GameState::HomeScene;
}

void SetMode(GameState mode) {
    if (TrackingSceneController* t = TrackingSceneController::Instance()) t->gameState = mode;
}

void Click() {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->ButtonClick);
}

void Refuse() {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->DisActiveBtn);
}

void StopEffects() {
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->Stop();
}

void ResumeEffects() {
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->Play();
}

void StopMusic() {
    if (Music* m = Music::THIS.Get())
        if (auto* s = m->musicAudioSource.Get()) s->Stop();
}

void ResumeMusic() {
    if (Music* m = Music::THIS.Get())
        if (auto* s = m->musicAudioSource.Get()) s->Play();
}

void PlayBattleMusic(const engine::Component& from, int first, int last) {
    if (Music* m = Music::THIS.Get()) m->PlayTrack(from.Random().Range(first, last + 1), false);
}

}  // namespace screens
