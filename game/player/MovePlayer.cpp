#include "game/player/MovePlayer.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/player/Player.h"
#include "game/player/ShipDrag.h"

void MovePlayer::Start() {
    engine::GameObject* gm = Find(Objects::GameManager);
    gameManager = engine::Ref<GameManagerBehavior>(gm ? gm->GetComponent<GameManagerBehavior>() : nullptr);
}

void MovePlayer::OnMouseDrag() { DragUnderPointer(Object(), gameManager.Get()); }
