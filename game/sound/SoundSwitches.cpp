/*
 * Seeds the saved switches behind a stored marker.
 */
#include "game/sound/SoundSwitches.h"

#include "engine/prefs/PreferenceStore.h"

void SoundSwitches::WriteFirstRunDefaults(engine::PreferenceStore& prefs) {
    // Without this return, a switch saved as 0 would become 1 again.
    if (prefs.GetInt(FirstOnApp) != 0) return;
    prefs.SetInt(Music, 1);
    prefs.SetInt(Sound, 1);
    prefs.SetInt(FirstOnApp, 1);
    prefs.Save();
}
