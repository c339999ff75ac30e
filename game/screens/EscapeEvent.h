#pragma once
// The back key of a screen (Escape on the desktop, the phone's back key): shows a dialog (the quit
// confirmation of the home screen) and/or loads another scene.
//
// One back key is one step back: of the back-key handlers shown (EscapeEvent, EscapeEventBack), only
// the top-most acts, the one of the highest `order` (the order its panel is drawn at; ties: the one
// shown last), and only one acts in a frame. A handler does not take the key in the frame it was
// shown, since that key opened it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

class EscapeEvent : public engine::Behaviour<EscapeEvent> {
public:
    /// Scene loaded on the back key; empty loads nothing.
    std::string sceneName;
    /// Shown on the back key when `leaveTheApplication` is set.
    engine::ObjectRef dialog_load;
    bool leaveTheApplication = false;
    /// The drawing order of what this handler goes back from (0: a screen's own view).
    int order = 0;
    /// The load under way.
    const engine::AsyncLoad* async = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnClick();

private:
    engine::Routine LoadSceneAsync();
    std::int64_t shownFrame_ = -1;
};

namespace escape {
/// Marks `handler` shown at `order` (its OnEnable) or no longer shown (its OnDisable).
void Shown(const engine::Component& handler, int order);
void Hidden(const engine::Component& handler);
/// True when the back key went down this frame, `handler` is the top-most handler shown, it was
/// shown before this frame and no handler has taken the key yet; the key is then taken.
bool TakeBackKey(const engine::Component& handler, std::int64_t shownFrame);
/// Another key that steps back or forth (the pause key) acts in place of the back key this frame:
/// false when a back-key handler already acted in it; otherwise no back-key handler acts in it after.
bool TakeFrameFromBackKey(const engine::Component& handler);

/// Loads `scene` asynchronously, holding the time scale at 1 until the load is done (shared by both
/// back-key handlers).
engine::Routine LoadAsync(const engine::Component& from, std::string scene, const engine::AsyncLoad** async);
}  // namespace escape
