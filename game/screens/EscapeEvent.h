#pragma once
// The back key of a screen (Escape on the desktop, the phone's back key): shows a dialog (the quit
// confirmation of the home screen) and/or loads another scene.

#include <string>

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
    /// The load under way.
    const engine::AsyncLoad* async = nullptr;

    void Update() override;
    void OnClick();

private:
    engine::Routine LoadSceneAsync();
};

namespace escape {
/// Loads `scene` asynchronously, holding the time scale at 1 until the load is done (shared by both
/// back-key handlers).
engine::Routine LoadAsync(const engine::Component& from, std::string scene, const engine::AsyncLoad** async);
}  // namespace escape
