#pragma once

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;

/// The turn flow, on the object "LevelManager": waits 3 seconds before the first turn, sees each
/// turn end (everything spawned, no enemy or boss left, the ship present), advances the battle's
/// wave counter (which shows the banner or declares the victory) and starts the next turn 3 seconds
/// later.
class LevelManager : public engine::Behaviour<LevelManager> {
public:
    /// Scaled seconds before the first turn and between two turns.
    static constexpr float kTurnPause = 3.0f;

    /// The turn objects in play order, all inactive when the scene starts.
    std::vector<engine::ObjectRef> Level;
    /// Index of the current turn.
    int level_current = 0;
    /// The battle state, found on creation.
    engine::Ref<GameManagerBehavior> gameManager;
    /// Everything of the current turn has been released (set by the turn's last spawner).
    bool spawnedAll = false;
    /// 0 while watching for the end of the turn; 1 from then until the next turn is active.
    int count = 0;

    /// 1 when a revive was bought in the shop for this battle (the defeat screen offers it free).
    static inline engine::ClassField<int> CheckBuyHeath{0};

    /// Deactivates the current turn, activates the next one and watches it.
    void NextLevel();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindBattleState();
    engine::Routine WaitFirstTurn();
    engine::Routine Wait2TurnSpawn();
};
