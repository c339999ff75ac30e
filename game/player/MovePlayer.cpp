/*
 * Moves its own object to the pointer on each drag callback, passing along the battle state found
 * at start, which can stop the movement.
 */
#include "game/player/MovePlayer.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/player/Player.h"
#include "game/player/ShipDrag.h"

void MovePlayer::Start() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void MovePlayer::OnMouseDrag() {
    DragUnderPointer(Object(), gameManager.Get());
}
