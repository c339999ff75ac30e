#include "game/battle/GameManagerBehavior.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Saturating.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/sound/Music.h"
#include "game/sound/SoundSwitches.h"

namespace {
GameState Mode() {
    TrackingSceneController* t = TrackingSceneController::Instance();
    return t ? t->gameState : GameState::HomeScene;
}
void Show(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}
template <class T>
void Show(const engine::Ref<T>& r, bool visible) {
    if (T* c = r.Get()) c->Object().SetActive(visible);
}
int Clamped(std::int64_t value) {
    return int(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// "BestScoreAll" is reported as the player's best score: it only ever rises.
void RaiseBest(engine::PreferenceStore& prefs, int score) {
    if (!prefs.HasKey(Keys::BestScoreAll) || prefs.GetInt(Keys::BestScoreAll) < score)
        prefs.SetInt(Keys::BestScoreAll, score);
}
}  // namespace


void GameManagerBehavior::Score(int value) {
    score = value;
    if (auto* l = scoreIngame.Get()) l->SetText(value);
}

void GameManagerBehavior::Power(int value) {
    power = value;
    if (auto* l = powerText.Get()) l->SetText("POWER " + std::to_string(value) + "/12");
}

void GameManagerBehavior::MaxWave(int value) {
    maxwave = value;
    if (auto* l = waveMax.Get()) l->SetText("/" + std::to_string(value));
}

// `v` counts from zero. With maxwave 10, v = 0 shows "WAVE 1", v = 9 shows the final-wave sign
// instead of a number, and v = 10 means all ten are cleared and wins.
void GameManagerBehavior::Wave(int v) {
    wave = v;
    if (v == maxwave) {
        Victory();
        return;
    }
    if (v == maxwave - 1) {
        Show(waveLabel, false);
        Show(waveMax, false);
        Show(finalwave, true);
        StartRoutine(UnHideWave());
        return;
    }
    if (auto* l = waveLabel.Get()) {
        l->SetText("WAVE " + std::to_string(v + 1));
        l->Object().SetActive(true);
    }
    if (Mode() == GameState::AdventureScene) Show(waveMax, true);
    if (Mode() == GameState::EndlessScene) Show(waveMax, false);
    StartRoutine(UnHideWave());
}

engine::Routine GameManagerBehavior::UnHideWave() {
    co_await engine::Seconds(2.0f);
    Show(waveLabel, false);
    Show(finalwave, false);
    Show(waveMax, false);
}

void GameManagerBehavior::StopMusic() {
    if (Music* m = Music::THIS.Get())
        if (auto* source = m->musicAudioSource.Get()) source->Stop();
}

// The outcome is final: an enemy released late, or one still diving when the last turn is cleared,
// may touch the ship after the victory, and must not bring up the defeat over it (nor a victory over
// a defeat). Only the revive reopens a lost battle, through ReopenAfterDefeat.
void GameManagerBehavior::Victory() {
    if (gameOver) return;
    result = Result::Won;
    StopMusic();
    Prefs().SetInt(Keys::GOLD, engine::SaturatingAdd(Prefs().GetInt(Keys::GOLD), CoinsEarn));
    gameOver = true;
    SettleVictory();  // saves the coins picked up along with the rest
    StartRoutine(WaitVictory());
}

std::string GameManagerBehavior::RecordKey() const {
    // The endless mode keeps a record of its own rather than one under a level number.
    if (Mode() == GameState::EndlessScene) return std::string(Keys::HighScoreEndless);
    return Keys::HighScore(scenesValue);
}


const GameManagerBehavior::VictorySettlement& GameManagerBehavior::SettleVictory() {
    if (settlement.settled) return settlement;
    VictorySettlement& s = settlement;
    s.settled = true;
    const int S = score, T = time, n = scenesValue;
    s.bonus = Clamped(std::int64_t(S) - 10 * std::int64_t(T));
    s.total = engine::SaturatingAdd(S, s.bonus);
    s.goldBonus = Clamped(std::int64_t(S / 1000) * 10);
    engine::PreferenceStore& prefs = Prefs();
    // The endless mode's scenesValue is past the last level: only an adventure win unlocks a level.
    if (Mode() == GameState::AdventureScene && n >= 1 && n <= Scenes::kLevelCount &&
        prefs.GetInt(Keys::TotalLevelDone) < n)
        prefs.SetInt(Keys::TotalLevelDone, n);
    s.goldBefore = prefs.GetInt(Keys::GOLD);
    prefs.SetInt(Keys::GOLD, engine::SaturatingAdd(s.goldBefore, s.goldBonus));
    const std::string key = RecordKey();
    s.recordBefore = prefs.GetInt(key);
    if (s.recordBefore < s.total) prefs.SetInt(key, s.total);
    RaiseBest(prefs, s.total);
    prefs.Save();
    return s;
}

void GameManagerBehavior::Defeat() {
    if (gameOver) return;
    result = Result::Lost;
    StopMusic();
    if (Mode() == GameState::EndlessScene) {
        engine::PreferenceStore& prefs = Prefs();
        prefs.SetInt(Keys::GOLD, engine::SaturatingAdd(prefs.GetInt(Keys::GOLD), CoinsEarn / 10));
        // The endless record is kept at the loss itself, not when the panel's count-up ends, which
        // the player may leave before.
        if (!prefs.HasKey(Keys::HighScoreEndless) || prefs.GetInt(Keys::HighScoreEndless) < score)
            prefs.SetInt(Keys::HighScoreEndless, score);
        RaiseBest(prefs, score);
        prefs.Save();
    }
    gameOver = true;
    checkDefeat = 1;
    StartRoutine(WaitDefeat());
}

bool GameManagerBehavior::ReopenAfterDefeat() {
    if (!gameOver || result != Result::Lost) return false;
    result = Result::Undecided;
    gameOver = false;
    // The battle goes on as before the loss, and can be paused again (the defeat hid the button).
    Show(PauseBtn.Get(), true);
    return true;
}

engine::Routine GameManagerBehavior::WaitVictory() {
    co_await engine::Seconds(1.0f);
    Show(panel_Victory.Get(), true);
    Show(PauseBtn.Get(), false);
}

engine::Routine GameManagerBehavior::WaitDefeat() {
    co_await engine::Seconds(1.0f);
    Show(panel_Defeat.Get(), true);
    Show(PauseBtn.Get(), false);
}

void GameManagerBehavior::OnEnable() {
    Time().SetTimeScale(1.0f);
    if (scenesValue == 0) SoundSwitches::WriteFirstRunDefaults(Prefs());
    if (Music* m = Music::THIS.Get()) m->PlayTrack(Random().Range(2, 5), true);
}

void GameManagerBehavior::Start() {
    checkDefeat = 0;
    Platform().Device().SetSleepTimeout(engine::Device::kNeverSleep);
    if (scenesValue == 0) return;
    switch (Mode()) {
        case GameState::AdventureScene:
            if (auto* l = Level_Infor.Get()) l->SetText("LEVEL " + std::to_string(scenesValue));
            break;
        case GameState::EndlessScene:
            if (auto* l = Level_Infor.Get()) l->SetText("ENDLESS MODE");
            break;
        default:
            return;
    }
    time = 0;
    Score(0);
    Power(1);
    CoinsEarn = 0;
}

void GameManagerBehavior::Update() {
    if (gameOver || scenesValue == 0) return;
    // Counts down in scaled time, so `time` does not advance while the time scale is 0.
    onesecond -= Time().DeltaTime();
    if (onesecond < 0) {
        onesecond = 1.0f;
        ++time;
    }
    if (checkDefeat == 1) {
        CoinsEarn = 0;
        if (auto* l = CoinText.Get()) l->SetText(0);
        checkDefeat = 0;
    }
    if (auto* l = CoinText.Get()) l->SetText(int(CoinsEarn));
}
