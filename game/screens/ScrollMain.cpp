/*
 * Start finds the scroll view and turns its inertia off; the first Update that has a view scrolls
 * it to the saved progress, clears LerpV and turns inertia back on.
 */
#include "game/screens/ScrollMain.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"

void ScrollMain::Start() {
    scroll = engine::Ref<engine::ScrollView>(Object().GetComponent<engine::ScrollView>());
    if (auto* s = scroll.Get()) s->inertia = false;
}

void ScrollMain::Update() {
    if (!LerpV) return;
    engine::ScrollView* s = scroll.Get();
    if (!s) return;
    const int done = std::clamp(Prefs().GetInt(Keys::TotalLevelDone), 0, Scenes::kLevelCount);
    if (done >= 3) s->ScrollTo(float(done - 1) / float(Scenes::kLevelCount));
    LerpV = false;
    s->inertia = true;
}
