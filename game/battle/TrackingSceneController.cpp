/*
 * Offers each waking copy to the singleton and resets only that copy's mode.
 */
#include "game/battle/TrackingSceneController.h"

void TrackingSceneController::Awake() {
    THIS.KeepFirst(*this);
    gameState = GameState::HomeScene;
}
