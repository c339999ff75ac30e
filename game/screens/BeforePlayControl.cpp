#include "game/screens/BeforePlayControl.h"

#include "engine/scene/GameObject.h"
#include "game/screens/ScreenActions.h"

namespace {
void Show(const engine::ObjectRef& o, bool visible) {
    if (engine::GameObject* g = o.Get()) g->SetActive(visible);
}
}  // namespace

void BeforePlayControl::OnEnable() {
    // The shop opens on its cards (with START), whatever view it was left on.
    Show(BeforePlayObj, true);
    Show(ShopObj, false);
}

void BeforePlayControl::BP_ShowShop() {
    screens::Click();
    Show(BeforePlayObj, false);
    Show(ShopObj, true);
}

void BeforePlayControl::BP_ShowBeforePanel() {
    screens::Click();
    Show(BeforePlayObj, true);
    Show(ShopObj, false);
}
