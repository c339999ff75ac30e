#pragma once
// The defeat panel of a battle scene. The battle state shows it a second after the ship is lost. It
// counts the score and the play time up, then shows the record (the level's, or the endless one). It
// offers one revive per scene load: free when one was bought in the shop, otherwise after a rewarded
// video, whose payout reaches CallBackAfterWatchRewarded on the main thread. A revive puts the ship
// back and the battle goes on where it stood. Replay and back by mode.

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class GameManagerBehavior;

/// The defeat screen.
class Defeat : public engine::Behaviour<Defeat> {
public:
    // Set by the scene. Every count-up label starts with an integer text.
    engine::Ref<engine::Label> text_Score;
    engine::Ref<engine::Label> text_Time;
    /// Shown with whatever it holds: a defeat has no bonus.
    engine::Ref<engine::Label> text_Bonus;
    engine::Ref<engine::Label> text_Total;
    engine::Ref<engine::Label> text_HighScore;
    engine::Ref<engine::Button> btn_TakeHeath;
    /// The revive button whose state is refreshed each frame (btn_TakeHeath in our scenes).
    engine::Ref<engine::Button> TakeHeathBtn;
    engine::ObjectRef panel_Defeat;
    /// The pre-level shop of the same scene, shown by replay in the adventure.
    engine::ObjectRef panel_BeforePlay;
    /// The ship's moving object, brought back by a revive.
    engine::ObjectRef Player_Ingame;

    // Kept by the code.
    engine::Ref<GameManagerBehavior> gameManager;
    /// The time label may still count up; true again after each revive.
    bool TextTime = true;
    /// Revives made in this scene load.
    int countTakeHeath = 0;

    /// 1 while a revive waits for a rewarded-video payout, 0 otherwise.
    static inline engine::ClassField<int> isTakeHeath{0};

    /// Where a revived ship comes back.
    static constexpr engine::Vector3 kRevivePosition{0.0f, -3.0f, 0.0f};

    /// The payout of a rewarded video asked for by the revive button (main thread).
    void CallBackAfterWatchRewarded();

    void OnClick_Replay();
    void OnClick_Back();
    void OnClick_TakeHeath();

    /// True once the count is complete and the record shown.
    bool Complete() const { return complete_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ReviveSteps();
    void ReviveOwed();
    void Completion();
    bool complete_ = false;
    /// A video paid for the revive while its screen still covered the game.
    bool revivePending_ = false;
};
