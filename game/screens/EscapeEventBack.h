#pragma once
// The back key of a panel laid over another view (the shop over the map, the settings popup over the
// home screen, the pause panel over the battle): closes the panel and shows the view again, and/or
// loads another scene, or presses the panel's own back button. The view under the panel is hidden
// while the panel is up. Only the top-most handler takes the key (see EscapeEvent.h).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

class EscapeEventBack : public engine::Behaviour<EscapeEventBack> {
public:
    std::string sceneName;
    /// The view under the panel.
    engine::ObjectRef Map_GameObject;
    engine::ObjectRef Panel;
    /// On the back key, close the panel and show `Map_GameObject` again.
    bool leaveTheApplication = false;
    /// A panel whose own close button does more than hide it (resume the battle, leave the settings
    /// mode): the back key presses that button instead of closing the panel itself.
    engine::Ref<engine::Button> backButton;
    /// The drawing order of the panel (see EscapeEvent.h).
    int order = 0;
    const engine::AsyncLoad* async = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnClick();

private:
    engine::Routine LoadSceneAsync();
    // The back key that opened this panel (a dialog shown by another handler) must not close it in
    // the same frame.
    std::int64_t shownFrame_ = -1;
};
