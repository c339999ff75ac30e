/*
 * Keeps two audio switches, their stored values and the two players in step. A press flips the
 * stored value, hands the result to the player and redraws the button from the store; OnEnable
 * does the same without flipping. buttonMusicGame goes with Keys::Music, buttonMusicBackground
 * with Keys::Sound.
 */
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
    // The switches show what is stored, and the players play as they show.
    ChangeButtonMusic();
    ChangeButtonBackgroundMusic();
    if (Music* m = Music::THIS.Get()) m->ApplySwitch(Prefs().GetInt(Keys::Music));
    if (FXSound* fx = FXSound::THIS.Get()) fx->ApplySwitch(Prefs().GetInt(Keys::Sound));
}

void Settings::Refresh(engine::Image* image, std::string_view key) {
    // Both looks must be present, since either index may be used; otherwise the image stays as it
    // is.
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
    // Only 1 counts as on, here and in Refresh: a stored 0 or 5 becomes 1, and 1 becomes 0.
    int value = Prefs().GetInt(key) == 1 ? 0 : 1;
    Prefs().SetInt(key, value);
    Prefs().Save();
    return value;
}

void Settings::ButtonMusicClicked() {
    Click();
    const int value = Toggle(Keys::Music);
    if (Music* m = Music::THIS.Get()) m->ApplySwitch(value);
    ChangeButtonMusic();
}

void Settings::ButtonBackgroundMusicClicked() {
    Click();
    const int value = Toggle(Keys::Sound);
    if (FXSound* fx = FXSound::THIS.Get()) fx->ApplySwitch(value);
    ChangeButtonBackgroundMusic();
}

void Settings::Disable() {
    Click();
    Object().SetActive(false);
}
