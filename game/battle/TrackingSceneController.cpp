#include "game/battle/TrackingSceneController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void TrackingSceneController::Awake() {
    if (!THIS.Get()) {
        THIS = engine::Ref<TrackingSceneController>(this);
        Object().DontDestroyOnLoad();
    } else if (THIS.Get().Get() != this) {
        GetWorld().Destroy(Object());
    }
    gameState = GameState::HomeScene;
}
