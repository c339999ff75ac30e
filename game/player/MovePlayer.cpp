#include "game/player/MovePlayer.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/player/Player.h"

void MovePlayer::Start() {
    engine::GameObject* gm = Find(Objects::GameManager);
    gameManager = engine::Ref<GameManagerBehavior>(gm ? gm->GetComponent<GameManagerBehavior>() : nullptr);
}

void MovePlayer::OnMouseDrag() {
    auto over = [this] {
        const GameManagerBehavior* gm = gameManager.Get();
        return gm && gm->gameOver;
    };
    const engine::Camera& camera = GetWorld().Camera();
    const engine::InputState& input = Input();
    if (!over() && input.TouchCount() > 0) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.GetTouch(0).position);
        Object().SetPosition({p.x, p.y, Player::kShipZ});
    }
    if (!over()) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(input.MousePosition());
        Object().SetPosition({p.x, p.y, Player::kShipZ});
    }
}
