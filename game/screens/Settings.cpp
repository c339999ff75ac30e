#include "game/screens/Settings.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

namespace {
void Click() {
    if (FXSound* fx = FXSound::THIS.Get()) fx->PlayOnce(fx->ButtonClick);
}
}  // namespace

void Settings::OnEnable() {
    // Opening the panel shows both switches on and stores 1 (the volumes are left as they are).
    Prefs().SetInt(Keys::Music, 1);
    Prefs().SetInt(Keys::Sound, 1);
    ChangeButtonMusic();
    ChangeButtonBackgroundMusic();
}

void Settings::Refresh(engine::Image* image, std::string_view key) {
    if (!image || buttonClickSprite.size() < 2) return;
    image->sprite = buttonClickSprite[Prefs().GetInt(key) == 1 ? 1 : 0];
}

void Settings::ChangeButtonMusic() {
    Refresh(buttonMusicGame.Get(), Keys::Music);
}
void Settings::ChangeButtonBackgroundMusic() {
    Refresh(buttonMusicBackground.Get(), Keys::Sound);
}

int Settings::Toggle(std::string_view key) {
    int value = Prefs().GetInt(key) == 1 ? 0 : 1;
    Prefs().SetInt(key, value);
    Prefs().Save();
    return value;
}

void Settings::ButtonMusicClicked() {
    Click();
    int value = Toggle(Keys::Music);
    if (Music* m = Music::THIS.Get())
        if (auto* s = m->musicAudioSource.Get()) s->SetVolume(float(value));
    ChangeButtonMusic();
}

void Settings::ButtonBackgroundMusicClicked() {
    Click();
    int value = Toggle(Keys::Sound);
    if (FXSound* fx = FXSound::THIS.Get())
        if (auto* s = fx->fxSound.Get()) s->SetVolume(float(value));
    ChangeButtonBackgroundMusic();
}

void Settings::Disable() {
    Click();
    Object().SetActive(false);
}
