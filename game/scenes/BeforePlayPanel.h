#pragma once
// The pre-level shop panel, one builder for every scene that opens it.
//
// A battle scene builds it (inactive) for the replay of its victory and defeat screens, whose back
// button leaves for the level map. The level map builds it over its level buttons:
//
//     BeforePlayPanel shop = BuildBeforePlayPanel(world, canvas, BeforePlayBack::ClosePanel);
//     // a level button: write "Level" (0-based), then
//     shop.panel->SetActive(true);
//
// Opening it (activating `panel`) shows "LEVEL " + ("Level" + 1) and the balance, and clears a
// booster chosen before; start pays the booster and loads "Level" + ("Level" + 1). Scripts press and
// read its objects by name (`panel_BeforePlay`, `btn_Start`, `btn_Bullet`, `text_Gold`, ...). It
// opens on its cards; the back key on the view that tells what the boosters do goes back to them. In
// a battle scene the back key on the cards presses the back button (to the map); the level map gives
// the panel a back-key handler of its own.

namespace engine {
class World;
class GameObject;
}  // namespace engine
class BeforePlay;

/// What the panel's back button does.
enum class BeforePlayBack {
    /// Closes the panel, showing the level map under it (OnClick_BackBeforePlay).
    ClosePanel,
    /// Leaves a battle scene for the level map (OnClick_BackInGame).
    LeaveToMap,
};

/// The built panel.
struct BeforePlayPanel {
    /// "panel_BeforePlay", inactive: activate it to open the shop.
    engine::GameObject* panel = nullptr;
    BeforePlay* beforePlay = nullptr;
    /// The order it is drawn at (the order of a back-key handler the scene gives it).
    int order = 0;
};

/// Builds the panel under `canvas` (a UI root), inactive, drawn over everything else on it.
BeforePlayPanel BuildBeforePlayPanel(engine::World& world, engine::GameObject& canvas, BeforePlayBack back);
