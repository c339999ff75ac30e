/*
 * Yes quits the application at once; No clicks, hides the confirmation and brings the menu view
 * back.
 */
#include "game/screens/Exit.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "game/screens/ScreenActions.h"

void Exit::OnClick_Yes() {
    Platform().Device().Quit();
}

void Exit::OnClick_No() {
    screens::Click();
    if (auto* p = panel_Exit.Get()) p->SetActive(false);
    if (auto* m = GameObjectMain.Get()) m->SetActive(true);
}
