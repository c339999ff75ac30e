#pragma once
// The drag rule shared by the ship and any object that follows the finger on its own, and the
// steering by keys and gamepad.

namespace engine {
class GameObject;
}
class GameManagerBehavior;

/// Puts `moved` at (x, y, -2) under touch 0 (when a touch is down), then under the mouse position,
/// each time only while the battle is not over. No offset, no smoothing, no clamping.
void DragUnderPointer(engine::GameObject& moved, const GameManagerBehavior* battle);

/// Ship speed in world units per second at full steer (the width of the play area in a second).
inline constexpr float kSteerSpeed = 6.8f;
/// How far inside the play area's edges the steered ship's centre stays.
inline constexpr float kSteerMargin = 0.35f;

/// Moves `moved` by the keys' and the pad's steering for `seconds`, while the battle is not over and
/// not paused. Unlike the finger, which can put the ship anywhere, keys cannot see where the screen
/// ends: the ship stops at the play area's edges.
void SteerByKeys(engine::GameObject& moved, const GameManagerBehavior* battle, float seconds);
