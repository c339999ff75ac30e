#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace engine {
class PreferenceStore;
}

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

    /// A new player's values: music and sound on, written (and saved) once per installation, marked
    /// by "FirstOnApp". Called at start-up before any sound player reads its switch, and again by the
    /// battle state of a non-battle scene (where it finds them written).
    static void WriteFirstRunDefaults(engine::PreferenceStore& prefs);

    void OnEnable() override;

private:
    void Refresh(engine::Image* image, std::string_view key);
    int Toggle(std::string_view key);
};
