#pragma once
// What the daily-gift screen and the free-coin screen share: a reward button (its object carries an
// animator with "activate" and "deactivate" and its caption), the reward panel they open and its
// backdrop. A screen hides its button while the panel pays and shows it again when the panel closes.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
class Animator;
}

/// The part both reward button screens have in common.
class RewardButtonScreen : public engine::Component {
public:
    // Set by the scene.
    /// The button's object, carrying an animator.
    engine::ObjectRef dailyRewardBtn;
    /// The button's caption.
    engine::Ref<engine::Label> dailyRewardBtnText;
    /// The reward panel, carrying a Vexmoor::RewardUIController.
    engine::ObjectRef rewardUI;
    /// The backdrop behind the panel.
    engine::ObjectRef rewardUIBG;

    /// The animator of `dailyRewardBtn`, taken when the scene starts.
    engine::Ref<engine::Animator> dailyRewardAnimator;

    /// Opens the reward panel for `reward` coins and shows the button again once it closes.
    void ShowRewardUI(int reward);
    /// The panel's close button: hides the backdrop, then asks the panel to close (refused while it
    /// pays).
    void HideRewardUI();
    /// The panel closed: stop listening, show the button again.
    void OnRewardUIClosed();
    /// Shows the button unless its timer switches it off.
    void ShowStartUI();

    void Start() override;

protected:
    /// The served timer's `disable` flag (true as well when there is no timer).
    virtual bool ButtonSwitchedOff() const = 0;
    /// Shows a state of the button: its caption, the animator trigger, whether `button` can be pressed.
    void ShowButton(engine::Button* button, std::string_view caption, bool active);
};
