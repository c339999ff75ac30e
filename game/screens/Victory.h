#pragma once
// The victory panel of a battle scene. The battle state shows it a second after the level is won,
// with everything the win earns already paid and saved (the coins picked up, the coin bonus, the
// unlock, the record: GameManagerBehavior::SettleVictory). On activation it plays the win sounds;
// then, one step a frame, it counts score, time, time bonus, total and coin balance up to those
// figures, and shows the record. Replay, next and back by mode.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class GameManagerBehavior;

/// The victory screen.
class Victory : public engine::Behaviour<Victory> {
public:
    // Set by the scene. Every count-up label starts with an integer text.
    engine::Ref<engine::Label> text_Score;
    engine::Ref<engine::Label> text_Time;
    engine::Ref<engine::Label> text_Bonus;
    engine::Ref<engine::Label> text_Total;
    engine::Ref<engine::Label> text_HighScore;
    engine::Ref<engine::Label> text_GOLD;
    engine::ObjectRef panel_Victory;
    /// The pre-level shop of the same scene, shown by replay in the adventure.
    engine::ObjectRef panel_BeforePlay;
    /// The celebration effect, spawned on activation.
    engine::ObjectRef particle;

    // Kept by the code.
    engine::Ref<GameManagerBehavior> gameManager;
    /// The time label may still count up; false once the bonus count starts.
    bool TextTime = true;
    /// Score less ten points a second (negative for a slow level).
    int bonusScore = 0;
    /// Score plus time bonus.
    int totalScore = 0;
    /// Ten coins for each full 1000 points.
    int GOLDbonus = 0;

    /// Where the celebration appears.
    static constexpr engine::Vector3 kParticlePosition{0.0f, 2.76f, 0.0f};

    void OnClick_Replay();
    void OnClick_Next();
    void OnClick_Back();

    /// True once the count is complete and the record shown.
    bool Complete() const { return complete_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Completion();
    int recordBefore_ = 0;
    bool complete_ = false;
};
