/*
 * Keeps one list of the handlers on screen and the last frame a key was taken in, so that one
 * press makes one step back. A handler enters the list when enabled, leaves it when disabled, and
 * asks each frame whether the key is its own. If so, it shows its dialog, starts a scene load, or
 * both.
 */
#include "game/screens/EscapeEvent.h"

#include "engine/core/ClassField.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace escape {
namespace {
struct Entry {
    const engine::Component* handler;
    int order;
};
// Shown handlers, in the order they were shown; and the frame the key was last taken in.
engine::ClassField<std::vector<Entry>> shown;
engine::ClassField<std::int64_t> takenFrame{-1};
}  // namespace

void Shown(const engine::Component& handler, int order) {
    // Dropping an old entry first keeps one per handler and moves a handler shown again to the
    // end, where it wins ties.
    Hidden(handler);
    shown.Get().push_back({&handler, order});
}

void Hidden(const engine::Component& handler) {
    std::erase_if(shown.Get(), [&](const Entry& e) { return e.handler == &handler; });
}

bool TakeBackKey(const engine::Component& handler, std::int64_t shownFrame) {
    const std::int64_t frame = handler.Time().FrameCount();
    if (!handler.Input().BackKeyDown() || frame == shownFrame || frame == takenFrame) return false;
    const Entry* top = nullptr;
    // The >= lets the later entry win a tie: orders 0, 5, 5 pick the third.
    for (const Entry& e : shown.Get())
        if (!top || e.order >= top->order) top = &e;
    if (!top || top->handler != &handler) return false;
    takenFrame = frame;
    return true;
}

bool TakeFrameFromBackKey(const engine::Component& handler) {
    const std::int64_t frame = handler.Time().FrameCount();
    if (frame == takenFrame) return false;
    // The frame is marked only when the back key is down too; otherwise no back-key handler could
    // act in it anyway.
    if (handler.Input().BackKeyDown()) takenFrame = frame;
    return true;
}

engine::Routine LoadAsync(const engine::Component& from, std::string scene, const engine::AsyncLoad** async) {
    if (scene.empty()) co_return;
    const engine::AsyncLoad& load = from.Scenes().LoadSceneAsync(scene);
    *async = &load;
    while (!load.isDone) {
        co_await engine::NextFrame();
        // Set again after every wait, so a scale of 0 left by a pause does not last through the
        // load.
        from.Time().SetTimeScale(1);
    }
}
}  // namespace escape

void EscapeEvent::OnEnable() {
    shownFrame_ = Time().FrameCount();
    escape::Shown(*this, order);
}

void EscapeEvent::OnDisable() {
    // The list holds plain pointers, and a handler left in it could stay top-most and keep the key
    // from the others.
    escape::Hidden(*this);
}

void EscapeEvent::Update() {
    // Under a service's screen (the leaderboards, an advertisement) the key is that screen's.
    if (escape::TakeBackKey(*this, shownFrame_)) OnClick();
}

void EscapeEvent::OnClick() {
    if (leaveTheApplication)
        if (engine::GameObject* d = dialog_load.Get()) d->SetActive(true);
    if (!sceneName.empty()) StartRoutine(LoadSceneAsync());
}

engine::Routine EscapeEvent::LoadSceneAsync() {
    return escape::LoadAsync(*this, sceneName, &async);
}
