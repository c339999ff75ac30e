#pragma once
// A panel that opens and closes with an animation. Activating the object opens it: its Animator
// enters its default state, the opening clip. Close() asks the animator for its closing clip through
// the trigger "close"; the end of that clip calls Hide(), which deactivates the object. Without an
// active animator Close() hides at once. ui::AddPopup builds the clips.

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

/// Opens and closes its object with its animator.
class PopupPanel : public Behaviour<PopupPanel> {
public:
    /// The trigger that starts the closing clip.
    static constexpr std::string_view kCloseTrigger = "close";

    /// Shows the panel (the opening clip plays).
    void Open();
    /// Plays the closing clip, then hides the panel.
    void Close();
    /// Deactivates the panel now (the end of the closing clip calls it).
    void Hide();
    /// True between Close() and the panel being hidden.
    bool Closing() const { return closing_; }

    void OnEnable() override { closing_ = false; }

private:
    bool closing_ = false;
};

}  // namespace engine
