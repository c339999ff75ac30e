#pragma once
// The panels that frame a battle: victory, defeat (with the revive) and pause. Each is built
// inactive under the battle's display; its objects carry the names of the fields that point at them
// (`btn_Replay`, `text_Score`, `btn_TakeHeath`, ...), so scripts press and read them by name.

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

/// What the panels of one battle scene need from the rest of it.
struct OutcomePanelSetup {
    /// The battle's display, parent of the panels.
    engine::GameObject* canvas = nullptr;
    /// The pre-level shop of the same scene, shown by replay in the adventure.
    engine::GameObject* beforePlay = nullptr;
    /// The ship's moving object, brought back by a revive.
    engine::GameObject* ship = nullptr;
    /// The battle's pause button: it gets the pause controls (PlayScenes).
    engine::Button* pauseButton = nullptr;
    /// The endless mode's panels also show the coins it earned.
    bool endless = false;
};

/// The built panels, all inactive.
struct OutcomePanels {
    engine::GameObject* victory = nullptr;
    engine::GameObject* defeat = nullptr;
    engine::GameObject* pause = nullptr;
};

/// Builds the victory, defeat and pause panels into the scene being built.
OutcomePanels BuildOutcomePanels(engine::World& world, const OutcomePanelSetup& setup);
