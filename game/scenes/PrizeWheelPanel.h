#pragma once
// The prize wheel's panel of the home screen: the balance, the wheel of ten slots with its pointer,
// the result line, the paid-spin and the video-spin buttons and a close button. Opened and closed
// by the home screen; the back key closes it.

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

class PrizeWheel;
class SpinWheelController;

struct PrizeWheelPanel {
    /// "SpinWheelObj", inactive: the popup that carries the wheel and its screen.
    engine::GameObject* panel = nullptr;
    /// "btn_CloseWheel": the caller binds what closes the panel.
    engine::Button* close = nullptr;
    PrizeWheel* wheel = nullptr;
    SpinWheelController* screen = nullptr;
};

/// Builds the panel under `canvas`; `view` is the menu hidden while it is up. Draws from `order` up.
PrizeWheelPanel BuildPrizeWheelPanel(engine::World& world, engine::GameObject& canvas,
                                     engine::GameObject& view, int order);
