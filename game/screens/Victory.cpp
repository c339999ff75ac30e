#include "game/screens/Victory.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/screens/CountUp.h"
#include "game/screens/ScreenActions.h"
#include "game/services/CSPlugin.h"
#include "game/sound/FXSound.h"

using countup::Read;
using countup::Show;
using countup::Step;
using countup::Write;

void Victory::Awake() {
    gameManager = engine::Ref<GameManagerBehavior>(FindComponent<GameManagerBehavior>(Objects::GameManager));
}

void Victory::OnEnable() {
    GameManagerBehavior* gm = gameManager.Get();
    complete_ = false;
    screens::HideTouchHint();

    Show(text_GOLD);
    Show(text_Score);
    Write(text_HighScore, 0);
    // Normally settled at the win already; a panel shown without one settles here, once.
    GameManagerBehavior::VictorySettlement settled;
    if (gm) settled = gm->SettleVictory();
    bonusScore = settled.bonus;
    totalScore = settled.total;
    GOLDbonus = settled.goldBonus;
    recordBefore_ = settled.recordBefore;
    // The coin label climbs from the balance before the bonus, so its phase shows the bonus itself.
    Write(text_GOLD, settled.goldBefore);
    if (const engine::GameObject* fx = particle.Get()) {
        engine::GameObject& burst = Spawn(*fx, kParticlePosition);
        // Over the panel rather than behind it.
        burst.SetParent(&Object(), true);
    }
    if (FXSound* sound = FXSound::THIS.Get()) {
        sound->Sound_Timecount();
        sound->PlayerWinMethod();
    }
}

void Victory::Update() {
    const GameManagerBehavior* gm = gameManager.Get();
    const int S = gm ? gm->Score() : 0;
    const int T = gm ? gm->TIME() : 0;
    const int B = bonusScore, Tot = totalScore, G = GOLDbonus;
    const int Ls = Read(text_Score), Lt = Read(text_Time), Lb = Read(text_Bonus), Ltot = Read(text_Total),
              Lg = Read(text_GOLD);
    const int gold = Prefs().GetInt(Keys::GOLD);

    if (Ls < S) {
        Write(text_Score, engine::SaturatingAdd(Ls, Step(S, 50)));
    } else if (Lt < T && TextTime) {
        Write(text_Score, S);
        Show(text_Time);
        Write(text_Time, engine::SaturatingAdd(Lt, T > 49 ? T / 50 : 1));
    } else if (Lb < B) {
        TextTime = false;
        Show(text_Bonus);
        Write(text_Bonus, engine::SaturatingAdd(Lb, Step(B, 50)));
        const int time = Read(text_Time);
        Write(text_Time, time < 1 ? 0 : time - T / 50);
    } else if (Ltot < Tot) {
        Write(text_Bonus, B);
        Write(text_Time, T);
        // A negative bonus (or a time of 0) skipped its own phase; it is shown with the total.
        Show(text_Time);
        Show(text_Bonus);
        Show(text_Total);
        // The step follows the score, not the total; the last one lands on the total itself, which
        // would otherwise read above the record it set.
        Write(text_Total, std::min(Tot, engine::SaturatingAdd(Ltot, Step(S, 50))));
    } else if (Lg < gold) {
        // Reached once the total is at its figure.
        Write(text_GOLD, std::min(gold, engine::SaturatingAdd(Lg, Step(G, 40))));
    } else {
        Completion();
    }
}

void Victory::Completion() {
    const engine::Label* total = text_Total.Get();
    if (!complete_ && total && !total->Object().ActiveSelf()) {
        // A total of 0 or less skips the total phase: its figures are shown here instead.
        Write(text_Time, gameManager ? gameManager->TIME() : 0);
        Write(text_Bonus, bonusScore);
        Write(text_Total, totalScore);
        Show(text_Time);
        Show(text_Bonus);
        Show(text_Total);
    }
    Write(text_GOLD, Prefs().GetInt(Keys::GOLD));
    // The record was set at the win: the old one shows on the first completion frame, then the one
    // now stored.
    const GameManagerBehavior* gm = gameManager.Get();
    Write(text_HighScore, !complete_ || !gm ? recordBefore_ : Prefs().GetInt(gm->RecordKey()));
    if (!complete_) screens::StopEffects();
    complete_ = true;
}

void Victory::OnClick_Replay() {
    screens::StopEffects();
    screens::Click();
    screens::ReplayBattle(Scenes(), panel_Victory, panel_BeforePlay);
    // The boss track can come up as well.
    screens::PlayBattleMusic(*this, 2, 5);
}

void Victory::OnClick_Next() {
    screens::Click();
    if (screens::LeaveBattle(Scenes())) screens::StopEffects();
    CSPlugin::ShowInterstitialAd();
}

void Victory::OnClick_Back() {
    screens::Click();
    screens::StopEffects();
    screens::LeaveBattle(Scenes());
    CSPlugin::ShowInterstitialAd();
    CSPlugin::ShowBannerAd();
}
