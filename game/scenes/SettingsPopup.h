#pragma once
// The settings popup of the home screen: music, sound and vibration switches, the two display
// switches, and a close button. Opened by the home screen's settings button; the back key closes it.

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

struct SettingsPopup {
    /// "panel_Setting1", inactive.
    engine::GameObject* panel = nullptr;
    /// "panel_Setting2": the switches.
    engine::GameObject* body = nullptr;
    /// "btn_CloseSetting": closes the popup (Settings::Disable is bound; the caller adds its own).
    engine::Button* close = nullptr;
    /// The two looks of the vibration switch (buttons; the caller binds them).
    engine::GameObject* vibrateOn = nullptr;
    engine::GameObject* vibrateOff = nullptr;
};

/// Builds the popup under `canvas`; `view` is the menu hidden while it is up. Draws from `order` up.
SettingsPopup BuildSettingsPopup(engine::World& world, engine::GameObject& canvas, engine::GameObject& view,
                                 int order);
