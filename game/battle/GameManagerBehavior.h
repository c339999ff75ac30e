#pragma once

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Label.h"

/// The state of the battle being played: score, gun power, elapsed time, the wave counter with its
/// banner, the coins picked up, and the end of the battle by victory or defeat. One per scene, on the
/// object "GameManager". In a scene that is not a battle (`scenesValue` 0) it only writes the
/// first-run preferences and starts the battle music.
class GameManagerBehavior : public engine::Behaviour<GameManagerBehavior> {
public:
    // Set by the scene.
    /// The level number in an adventure scene, non-zero in the endless scene, 0 elsewhere.
    int scenesValue = 0;
    engine::Ref<engine::Label> waveLabel;
    engine::Ref<engine::Label> waveMax;
    engine::Ref<engine::Label> finalwave;
    engine::Ref<engine::Label> CoinText;
    engine::Ref<engine::Label> Level_Infor;
    engine::Ref<engine::Label> powerText;
    engine::Ref<engine::Label> scoreIngame;
    engine::ObjectRef panel_Defeat;
    engine::ObjectRef panel_Victory;
    engine::ObjectRef PauseBtn;

    // Kept by the code.
    /// Countdown in scaled seconds to the next tick of `time`.
    float onesecond = 0.0f;
    /// The battle has ended: nothing fires, no time is counted, contacts are ignored.
    bool gameOver = false;
    /// 1 from a defeat until the first frame after a revive.
    int checkDefeat = 0;
    int score = 0;
    /// Kills since the last lucky clover.
    int checklucky = 0;
    int wave = 0;
    int maxwave = 0;
    int time = 0;
    int power = 0;

    /// Coins picked up in the current battle (paid into "GOLD" on victory).
    static inline engine::ClassField<int> CoinsEarn{0};

    int Score() const { return score; }
    void Score(int value);
    int Power() const { return power; }
    void Power(int value);
    int Wave() const { return wave; }
    /// Shows the banner of turn `value`, or declares the victory when it equals the number of turns.
    void Wave(int value);
    int MaxWave() const { return maxwave; }
    void MaxWave(int value);
    int TIME() const { return time; }
    int Checklucky() const { return checklucky; }
    void Checklucky(int value) { checklucky = value; }

    /// How the battle was decided, for whoever reports it (the runners, the outcome screens).
    enum class Result { Undecided, Won, Lost };
    Result result = Result::Undecided;

    /// What a win pays and records, worked out and saved the moment it is won, so that nothing the
    /// player presses afterwards (a pause and HOME before the panel, leaving the panel before its
    /// count-up ends) can take it back. The victory panel only shows these figures.
    struct VictorySettlement {
        bool settled = false;
        /// Score less ten points a second (negative for a slow level).
        int bonus = 0;
        /// Score plus time bonus.
        int total = 0;
        /// Ten coins for each full 1000 points.
        int goldBonus = 0;
        /// "GOLD" with the coins picked up, before the bonus.
        int goldBefore = 0;
        /// The record the win was measured against.
        int recordBefore = 0;
    };
    VictorySettlement settlement;

    /// Ends the battle as won: pays and saves everything the win earns (SettleVictory), then shows
    /// the victory panel. Does nothing once the battle is decided (`gameOver`).
    void Victory();
    /// Pays and saves the win once per battle: the coin bonus, "TotalLevelDone" (adventure), the
    /// record and "BestScoreAll". Later calls return what the first one settled.
    const VictorySettlement& SettleVictory();
    /// The record key of this battle: the level's, or the endless mode's.
    std::string RecordKey() const;
    /// Ends the battle as lost (pays a tenth of the coins in the endless mode), then shows the defeat
    /// panel. Does nothing once the battle is decided (`gameOver`).
    void Defeat();
    /// The revive's way back into a lost battle: it goes on where it stood (the coins picked up are
    /// cleared in the next frame) and can be decided again. Refused (false) unless the battle was lost.
    bool ReopenAfterDefeat();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine UnHideWave();
    engine::Routine WaitVictory();
    engine::Routine WaitDefeat();
    void StopMusic();
};
