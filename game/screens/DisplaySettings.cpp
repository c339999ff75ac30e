/*
 * Flips two stored display switches and keeps their button sprites in step. Each click handler
 * plays the click, saves the flipped value, then redraws from the store, so no copy of the state
 * is held here.
 */
#include "game/screens/DisplaySettings.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/screens/ScreenActions.h"

namespace {
void Toggle(engine::PreferenceStore& prefs, std::string_view key) {
    // Any value other than 1 counts as off, so flipping it writes 1.
    prefs.SetInt(key, prefs.GetInt(key) == 1 ? 0 : 1);
    prefs.Save();
}
}  // namespace

void DisplaySettings::OnEnable() {
    Refresh();
}

void DisplaySettings::Refresh() {
    // Both looks are indexed below, so a shorter list leaves the images untouched.
    if (buttonClickSprite.size() < 2) return;
    if (auto* i = buttonHighContrast.Get())
        i->sprite = buttonClickSprite[Prefs().GetInt(engine::RenderPrefs::HighContrastBullets) == 1 ? 1 : 0];
    // The switch reads "shake on": on while the off key is not set.
    if (auto* i = buttonScreenShake.Get())
        i->sprite = buttonClickSprite[Prefs().GetInt(engine::RenderPrefs::ScreenShakeOff) == 1 ? 0 : 1];
}

void DisplaySettings::ButtonHighContrastClicked() {
    screens::Click();
    Toggle(Prefs(), engine::RenderPrefs::HighContrastBullets);
    Refresh();
}

void DisplaySettings::ButtonScreenShakeClicked() {
    screens::Click();
    Toggle(Prefs(), engine::RenderPrefs::ScreenShakeOff);
    Refresh();
}
