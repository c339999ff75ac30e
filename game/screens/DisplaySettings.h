#pragma once
// Two display switches players ask for, saved in the preference store and read by the renderer
// and the desktop's vibration stand-in: every enemy bullet drawn with a bright outline, and the
// screen shake turned off.

#include <string>
#include <vector>

#include "engine/render/RenderPrefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class DisplaySettings : public engine::Behaviour<DisplaySettings> {
public:
    /// Element 0 the off look, element 1 the on look.
    std::vector<std::string> buttonClickSprite;
    engine::Ref<engine::Image> buttonHighContrast;
    engine::Ref<engine::Image> buttonScreenShake;

    void OnEnable() override;
    void ButtonHighContrastClicked();
    void ButtonScreenShakeClicked();

private:
    void Refresh();
};
