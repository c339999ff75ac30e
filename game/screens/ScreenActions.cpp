/*
 * Shared steps for the screens: button sounds, stopping and restarting music and effects, and
 * leaving or replaying a battle. The sound helpers reach the players through their class-wide
 * references and do nothing when one is unset. The battle helpers branch on the mode held by the
 * tracking controller, which they also update when they load a scene.
 */
#include "game/screens/ScreenActions.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/player/Player.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

namespace screens {

GameState Mode() {
    TrackingSceneController* t = TrackingSceneController::Instance();
    // Without a controller the mode reads as HomeScene, so LeaveBattle and ReplayBattle then do
    // nothing and return false.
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

// Only swaps the clip on the effects source; playing it is a separate step, such as ResumeEffects.
void SetEffectClip(engine::ClipRef SoundEffects::*clip) {
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->clip = fx->*clip;
}

void StopEffects() {
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->Stop();
}

void ResumeEffects() {
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->Play();
}

void HideTouchHint() {
    // The hint is the battle's, not the outcome's: it would show through a see-through panel.
    if (Player* ship = Player::instance.Get())
        if (engine::GameObject* hint = ship->PauseObj.Get()) hint->SetActive(false);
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
    // The range leaves out its upper end, so last + 1 makes `last` possible: 2 and 4 draw 2, 3 or
    // 4.
    if (Music* m = Music::THIS.Get()) m->PlayTrack(from.Random().Range(first, last + 1), false);
}

// Returns true only when a scene load was asked for; the pause panel's home button stops the
// effects only then.
bool LeaveBattle(engine::SceneManager& scenes) {
    switch (Mode()) {
        case GameState::AdventureScene:
            scenes.LoadScene(Scenes::MapLevel);
            SetMode(GameState::BeforeStart);
            return true;
        case GameState::EndlessScene:
            scenes.LoadScene(Scenes::Main);
            SetMode(GameState::HomeScene);
            return true;
        default:
            return false;
    }
}

bool ReplayBattle(engine::SceneManager& scenes, const engine::ObjectRef& panel,
                  const engine::ObjectRef& shop) {
    switch (Mode()) {
        case GameState::AdventureScene:
            // The adventure replays within the loaded scene: the result panel gives way to the
            // shop, and the mode stays as it was.
            if (engine::GameObject* p = panel.Get()) p->SetActive(false);
            if (engine::GameObject* p = shop.Get()) p->SetActive(true);
            return true;
        case GameState::EndlessScene:
            // Endless has no shop step, so the active scene is loaded again by its own build
            // index.
            scenes.LoadScene(scenes.ActiveSceneBuildIndex());
            SetMode(GameState::EndlessScene);
            return true;
        default:
            return false;
    }
}

}  // namespace screens
