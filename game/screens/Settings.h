#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

/// The music and sound switches of the settings panel, saved as "Music" and "Sound" (1 = on).
class Settings : public engine::Behaviour<Settings> {
public:
    /// Element 0 the off look, element 1 the on look of a switch button.
    std::vector<std::string> buttonClickSprite;
    engine::Ref<engine::Image> buttonMusicGame;
    engine::Ref<engine::Image> buttonMusicBackground;

    void ButtonMusicClicked();
    void ButtonBackgroundMusicClicked();
    /// Closes the panel.
    void Disable();
    void ChangeButtonMusic();
    void ChangeButtonBackgroundMusic();


    void OnEnable() override;

private:
    void Refresh(engine::Image* image, std::string_view key);
    int Toggle(std::string_view key);
};
