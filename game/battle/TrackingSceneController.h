#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/battle/GameState.h"

/// Holds the game mode for the whole run. The first copy survives scene loads; later copies
/// (every scene carries one) destroy themselves without touching the running mode.
class TrackingSceneController : public engine::Behaviour<TrackingSceneController> {
public:
    GameState gameState = GameState::HomeScene;

    /// The single instance.
    static inline engine::Singleton<TrackingSceneController> THIS{};
    /// The single instance (read-only form).
    static TrackingSceneController* Instance() { return THIS.Get(); }

    void Awake() override;
};
