#include "game/screens/EscapeEventBack.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/screens/EscapeEvent.h"

void EscapeEventBack::OnEnable() {
    shownFrame_ = Time().FrameCount();
    escape::Shown(*this, order);
    if (engine::GameObject* view = Map_GameObject.Get()) view->SetActive(false);
}

void EscapeEventBack::OnDisable() {
    escape::Hidden(*this);
    // However the panel closes (its own back button too), the view under it comes back. Only when
    // the panel itself was closed: a scene being torn down deactivates its roots, not the panel.
    if (Object().ActiveSelf()) return;
    if (engine::GameObject* view = Map_GameObject.Get()) view->SetActive(true);
}

void EscapeEventBack::Update() {
    if (escape::TakeBackKey(*this, shownFrame_)) OnClick();
}

void EscapeEventBack::OnClick() {
    if (engine::Button* b = backButton.Get()) {
        if (b->interactable) b->Click();
        return;
    }
    Time().SetTimeScale(1);
    if (leaveTheApplication) {
        if (engine::GameObject* p = Panel.Get()) p->SetActive(false);
        if (engine::GameObject* view = Map_GameObject.Get()) view->SetActive(true);
    }
    if (!sceneName.empty()) StartRoutine(LoadSceneAsync());
}

engine::Routine EscapeEventBack::LoadSceneAsync() {
    return escape::LoadAsync(*this, sceneName, &async);
}
