/*
 * Runs the screen shown after a lost battle: Update counts score, time and total up, and the
 * buttons revive, replay or leave. The labels themselves hold the count's progress, so each frame
 * reads them back to pick its phase, and a revive zeroes them for the next defeat. A revive comes
 * at once from a shield already paid for, or from a rewarded video whose callback may leave it for
 * Update to carry out; both ways end in ReviveSteps.
 */
#include "game/screens/Defeat.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "game/battle/BattleStats.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/screens/CountUp.h"
#include "game/screens/ScreenActions.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/sound/FXSound.h"

using countup::Read;
using countup::Show;
using countup::Write;

void Defeat::Awake() {
    gameManager = engine::Ref<GameManagerBehavior>(FindComponent<GameManagerBehavior>(Objects::GameManager));
}

void Defeat::OnEnable() {
    complete_ = false;
    screens::HideTouchHint();
    // One revive per scene load: after it the button is gone.
    if (countTakeHeath == 1)
        if (auto* b = btn_TakeHeath.Get()) b->Object().SetActive(false);
    Show(text_Score);
    const GameState mode = screens::Mode();
    if (mode == GameState::AdventureScene || mode == GameState::EndlessScene) Write(text_HighScore, 0);
    if (FXSound* sound = FXSound::THIS.Get()) sound->Sound_Timecount();
}

void Defeat::Update() {
    // A revive still owed runs on the first frame the clock is not held. The frame ends there, or
    // the count-up below would write a fresh step into the labels just zeroed.
    if (revivePending_ && !Time().Held()) {
        ReviveOwed();
        return;
    }
    if (auto* b = TakeHeathBtn.Get())
        b->interactable = AdmobController::RewardedVideoLoaded() || LevelManager::CheckBuyHeath == 1;

    const GameManagerBehavior* gm = gameManager.Get();
    // Without a battle manager both figures are 0, which keeps the screen in the last branch and
    // never reaches Completion.
    const int S = gm ? gm->score : 0;
    const int T = gm ? gm->time : 0;
    const int Ls = Read(text_Score), Lt = Read(text_Time), Ltot = Read(text_Total);
    if (Ls < S) {
        Write(text_Score, engine::SaturatingAdd(Ls, countup::Step(S, 50)));
    } else if (Lt < T && TextTime) {
        // The last step can overshoot, and this write trims it: a score of 1234 climbs by 24 a
        // frame and stands at 1248 after 52 frames.
        Write(text_Score, S);
        Show(text_Time);
        Write(text_Time, engine::SaturatingAdd(Lt, T > 49 ? T / 50 : 1));
    } else if (Ltot >= S && S != 0) {
        Completion();
    } else {
        // Shuts the time phase until a revive reopens it, so a change in the manager's time cannot
        // send the count back there.
        TextTime = false;
        Write(text_Time, T);
        Show(text_Bonus);
        Show(text_Total);
        if (S == 0) screens::StopEffects();
        // A score of 0 stays here with the total at 0; any other score climbs at least 1 a frame.
        Write(text_Total, engine::SaturatingAdd(Ltot, S > 0 ? countup::Step(S, 50) : 0));
    }
}

void Defeat::Completion() {
    const GameManagerBehavior* gm = gameManager.Get();
    const int S = gm ? gm->score : 0;
    Write(text_Total, S);
    // Update calls this every frame once the total is reached; the flag limits the stop to the
    // first call, so later sounds are not cut off.
    if (!complete_) screens::StopEffects();
    switch (screens::Mode()) {
        case GameState::AdventureScene:
            Write(text_HighScore, Prefs().GetInt(Keys::HighScore(gm ? gm->scenesValue : 0)));
            break;
        case GameState::EndlessScene:
            // The battle state kept the endless record at the loss; a better score replaced it.
            Write(text_HighScore, std::max(Prefs().GetInt(Keys::HighScoreEndless, S), S));
            break;
        default:
            break;
    }
    complete_ = true;
}

void Defeat::OnClick_TakeHeath() {
    if (LevelManager::CheckBuyHeath != 1) {
        if (AdmobController::RewardedVideoLoaded()) {
            // Marks a video as asked for; the revive itself waits for CallBackAfterWatchRewarded,
            // which clears the mark.
            isTakeHeath = 1;
            screens::Click();
            CSPlugin::ShowRewardedAd();
        } else {
            screens::Refuse();
        }
        return;
    }
    screens::Click();
    ReviveSteps();
    LevelManager::CheckBuyHeath = 0;
}

void Defeat::CallBackAfterWatchRewarded() {
    isTakeHeath = 0;
    // A payout for a video asked for before this scene's revive was spent brings no second one.
    if (countTakeHeath >= 1) return;
    // The payout comes while the video's screen still covers the game: the ship comes back as it
    // closes, when the player can steer it, not under it.
    revivePending_ = true;
    if (!Time().Held()) ReviveOwed();
}

void Defeat::ReviveOwed() {
    revivePending_ = false;
    ReviveSteps();
}

void Defeat::ReviveSteps() {
    screens::StopEffects();
    TextTime = true;
    // Counted before the battle reopens: a late video payout is then turned away, and OnEnable
    // hides the button at the next defeat.
    ++countTakeHeath;
    for (const engine::Ref<engine::Label>* label : {&text_Score, &text_Time, &text_Total, &text_Bonus}) {
        Write(*label, 0);
        Show(*label, false);
    }
    if (engine::GameObject* p = panel_Defeat.Get()) p->SetActive(false);
    GameManagerBehavior* gm = gameManager.Get();
    // Only a battle that really reopens adds to the revive statistics and brings the ship back.
    if (!gm || !gm->ReopenAfterDefeat()) return;
    BattleStats::revives = BattleStats::revives + 1;
    if (engine::GameObject* ship = Player_Ingame.Get()) {
        ship->SetPosition(kRevivePosition);
        ship->SetActive(true);
        if (auto* anim = ship->GetComponentInChildren<engine::Animator>()) anim->SetTrigger(AnimParams::Bool);
    }
    screens::PlayBattleMusic(*this, 2, 4);
}

void Defeat::OnClick_Replay() {
    screens::Click();
    if (!screens::ReplayBattle(Scenes(), panel_Defeat, panel_BeforePlay)) return;  // the click only
    screens::StopEffects();
    CSPlugin::ShowInterstitialAd();
}

void Defeat::OnClick_Back() {
    screens::StopEffects();
    screens::Click();
    screens::StopEffects();
    screens::LeaveBattle(Scenes());
    CSPlugin::ShowInterstitialAd();
    CSPlugin::ShowBannerAd();
}
