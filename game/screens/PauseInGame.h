#pragma once
// The pause panel's buttons: resume, home (by mode) and the leaderboard, which leaves the game paused.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

/// The pause panel.
class PauseInGame : public engine::Behaviour<PauseInGame> {
public:
    /// The pause panel itself.
    engine::ObjectRef panel_Pause;

    void OnClick_Resume();
    void OnClick_Home();
    void OnClick_Quit();

    void Start() override;
};
