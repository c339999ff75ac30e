/*
 * Turns the back key into a dialog, a scene load or both, since the two settings are checked
 * independently.
 */
#include "game/screens/EscapeEvent.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace escape {
// `scene` is taken by value so the coroutine keeps its own text across frames; `from` is a
// reference used after each wait, so it must outlive the load.
engine::Routine LoadAsync(const engine::Component& from, std::string scene, const engine::AsyncLoad** async) {
    if (scene.empty()) co_return;
    const engine::AsyncLoad& load = from.Scenes().LoadSceneAsync(scene);
    *async = &load;
    while (!load.isDone) {
        co_await engine::NextFrame();
        // Set again each frame, so a time scale changed during the load returns to 1.
        from.Time().SetTimeScale(1);
    }
}
}  // namespace escape

void EscapeEvent::Update() {
    // Under a service's screen (the leaderboards, an advertisement) the key is that screen's.
    if (Input().BackKeyDown()) OnClick();
}

void EscapeEvent::OnClick() {
    if (leaveTheApplication)
        if (engine::GameObject* d = dialog_load.Get()) d->SetActive(true);
    if (!sceneName.empty()) StartRoutine(LoadSceneAsync());
}

engine::Routine EscapeEvent::LoadSceneAsync() {
    return escape::LoadAsync(*this, sceneName, &async);
}
