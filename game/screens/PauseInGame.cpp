#include "game/screens/PauseInGame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/screens/PlayScenes.h"
#include "game/screens/ScreenActions.h"
#include "game/services/CSPlugin.h"
#include "game/services/LeaderboardController.h"

void PauseInGame::Start() {
    screens::StopEffects();
}

void PauseInGame::OnClick_Resume() {
    PlayScenes::CheckPaused = 0;
    screens::Click();
    Time().SetTimeScale(1.0f);
    // A pause taken between the outcome and its panel resumes into that panel: the battle's music
    // and gun loop ended with the battle and stay silent.
    const auto* battle = GetWorld().FindComponent<GameManagerBehavior>(Objects::GameManager);
    if (!battle || !battle->gameOver) {
        screens::ResumeMusic();
        screens::ResumeEffects();
    }
    if (engine::GameObject* p = panel_Pause.Get()) p->SetActive(false);
    CSPlugin::CloseBannerAd();
}

void PauseInGame::OnClick_Home() {
    Time().SetTimeScale(1.0f);
    // The flag is class-wide, not part of this panel, so it is cleared before leaving the battle.
    PlayScenes::CheckPaused = 0;
    screens::Click();
    // In a mode LeaveBattle does not handle, no scene is loaded and the effects are not stopped;
    // the ad calls below run either way.
    if (screens::LeaveBattle(Scenes())) screens::StopEffects();
    CSPlugin::ShowBannerAd();
    CSPlugin::ShowInterstitialAd();
}

void PauseInGame::OnClick_Quit() {
    screens::Click();
    // The pause stays on under the leaderboard.
    if (auto* boards = GetWorld().FindObjectOfType<LeaderboardController>()) boards->ShowLeaderBoard();
}
