#include "game/screens/Main.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/screens/HomeAnimation.h"
#include "game/screens/ScreenActions.h"

namespace {
// Looked up at each call, so no pointer is kept between clicks; callers check for null.
HomeAnimation* Popup(const engine::Component& from) {
    return from.GetWorld().FindObjectOfType<HomeAnimation>();
}
}  // namespace

void Main::OnClick_Start() {
    screens::Click();
    Scenes().LoadScene(Scenes::MapLevelLower);
    // The level map runs in BeforeStart; screens::LeaveBattle sets the same mode when an adventure
    // battle returns there.
    screens::SetMode(GameState::BeforeStart);
}

void Main::OnClick_StartEndless() {
    screens::Click();
    Scenes().LoadScene(Scenes::Endless);
    screens::SetMode(GameState::EndlessScene);
}

void Main::OnClick_Setting() {
    // The popup's animator sits on the popup, which is still hidden: show it first so it can play.
    if (auto* p = panel_Setting1.Get()) p->SetActive(true);
    if (auto* p = panel_Setting2.Get()) p->SetActive(true);
    if (HomeAnimation* a = Popup(*this)) a->Show();
    screens::Click();
    screens::SetMode(GameState::SettingPopup);
}

void Main::OnClick_CloseSetting() {
    // No click here: the panel's own close (Settings::Disable) on the same button plays it.
    if (HomeAnimation* a = Popup(*this)) a->Hide();
    screens::SetMode(GameState::HomeScene);
}

void Main::OnClick_LeaderBoard() {
    screens::Click();
}

void Main::OnClick_FreeCoins() {
    screens::Click();
}

void Main::OnClick_Exit() {
    Platform().Device().Quit();
}
