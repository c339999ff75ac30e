#pragma once
// The battle's pause button, and two ship controls no component calls (kept for scene data that
// reaches them by name). The pause freezes the battle at time scale 0 and silences it; the class-wide
// flag tells the ship's touch handling that a finger lifted or put down must not restart time.

#include <cstdint>

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "game/battle/SharedFlags.h"

/// The pause button of a battle.
class PlayScenes : public engine::Behaviour<PlayScenes> {
public:
    engine::Ref<engine::Button> btn_Pause;
    /// The ship's moving object.
    engine::ObjectRef Player_Ingame;
    engine::ObjectRef panel_Pause;

    /// 1 while the pause panel is up, 0 otherwise (kept with the flags the battle reads).
    static inline engine::ClassField<int>& CheckPaused = SharedFlags::CheckPaused;

    /// Pauses the battle and shows the pause panel.
    void PauseGame();

    /// The ship back at (0, -3), active. No component calls it; scene data may.
    void UpLevel();
    /// The next gun family (0, 1, 2, then 0 again). No component calls it; scene data may.
    void ChangeStype();

    /// The back key presses the pause button (see EscapeEvent.h: panels over the battle come first).
    /// P, Space or the pad's Start pause a running battle (while its pause button is there to press)
    /// and resume a paused one.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PauseKeys();
    std::int64_t shownFrame_ = -1;
};
