/*
 * Moves an object by pointer or by keys and pad, writing its position at the ship's depth until
 * the battle is over; a null battle counts as still running.
 */
#include "game/player/ShipDrag.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/SharedFlags.h"
#include "game/player/Player.h"

void DragUnderPointer(engine::GameObject& moved, const GameManagerBehavior* battle) {
    auto over = [battle] { return battle && battle->gameOver; };
    const engine::Camera& camera = moved.GetWorld().Camera();
    const engine::InputState& input = moved.GetWorld().Input();
    if (!over() && input.TouchCount() > 0) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.GetTouch(0).position);
        moved.SetPosition({p.x, p.y, Player::kShipZ});
    }
    // With a finger down both blocks run, and the mouse position, written last, is the one that
    // stays.
    if (!over()) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.MousePosition());
        moved.SetPosition({p.x, p.y, Player::kShipZ});
    }
}

void SteerByKeys(engine::GameObject& moved, const GameManagerBehavior* battle, float seconds) {
    const engine::InputState& input = moved.GetWorld().Input();
    if ((battle && battle->gameOver) || SharedFlags::CheckPaused != 0 || !input.Steering()) return;
    const engine::Vector2 steer = input.Steer();
    // Without this return the clamp below would pull a ship dragged beyond the margin back inside
    // with no direction given.
    if (steer.x == 0 && steer.y == 0) return;
    const engine::Rect play = engine::Camera::PlayRect();
    const engine::Vector3 at = moved.Position();
    // At full steer 0.1 s gives 0.68 units. Player::Update passes unscaled time, so slow motion
    // does not slow the steering.
    const float step = kSteerSpeed * seconds;
    moved.SetPosition({std::clamp(at.x + steer.x * step, play.minX + kSteerMargin, play.maxX - kSteerMargin),
                       std::clamp(at.y + steer.y * step, play.minY + kSteerMargin, play.maxY - kSteerMargin),
                       Player::kShipZ});
}
