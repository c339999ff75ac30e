#include "game/screens/ScrollMain.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/screens/SelectLevel.h"

void ScrollMain::Start() {
    scroll = engine::Ref<engine::ScrollView>(Object().GetComponent<engine::ScrollView>());
    if (auto* s = scroll.Get()) s->inertia = false;
}

void ScrollMain::Update() {
    if (!LerpV) return;
    engine::ScrollView* s = scroll.Get();
    if (!s) return;
    // The level to play next in the middle of the view, whatever the progress and the screen: a
    // share of the content's height put levels 21 to 23 under the header on a tall screen.
    const SelectLevel* map = GetWorld().FindObjectOfType<SelectLevel>();
    const engine::GameObject* next = nullptr;
    if (map && map->lastIndex >= 0 && std::size_t(map->lastIndex) < map->btn_Level.size())
        if (const engine::Button* b = map->btn_Level[std::size_t(map->lastIndex)].Get()) next = &b->Object();
    if (next) {
        s->ScrollToShow(*next);
    } else {
        const int done = std::clamp(Prefs().GetInt(Keys::TotalLevelDone), 0, Scenes::kLevelCount);
        if (done >= 3) s->ScrollTo(float(done - 1) / float(Scenes::kLevelCount));
    }
    LerpV = false;
    s->inertia = true;
}
