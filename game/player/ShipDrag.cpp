/*
 * Converts the pointer's screen position to world space and places the object there at the ship's
 * depth. The mouse step runs last, so its position is the one that remains.
 */
#include "game/player/ShipDrag.h"

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/player/Player.h"

void DragUnderPointer(engine::GameObject& moved, const GameManagerBehavior* battle) {
    // Without a battle state the battle counts as not over, so dragging still works.
    auto over = [battle] { return battle && battle->gameOver; };
    const engine::Camera& camera = moved.GetWorld().Camera();
    const engine::InputState& input = moved.GetWorld().Input();
    if (!over() && input.TouchCount() > 0) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.GetTouch(0).position);
        moved.SetPosition({p.x, p.y, Player::kShipZ});
    }
    if (!over()) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.MousePosition());
        moved.SetPosition({p.x, p.y, Player::kShipZ});
    }
}
