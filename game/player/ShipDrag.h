#pragma once
// The drag rule shared by the ship and any object that follows the finger on its own.

namespace engine {
class GameObject;
}
class GameManagerBehavior;

/// Puts `moved` at (x, y, -2) under touch 0 (when a touch is down), then under the mouse position,
/// each time only while the battle is not over. No offset, no smoothing, no clamping.
void DragUnderPointer(engine::GameObject& moved, const GameManagerBehavior* battle);
