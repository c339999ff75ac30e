/*
 * Sells at most one booster per scene load and starts the chosen level. OnEnable copies the stored
 * balance into gold, a purchase lowers only that copy and stores the item number, and the start
 * button writes the copy back. With 5000 coins stored, buying item 2 shows 3000 while the store
 * holds 5000 until the start.
 */
#include "game/screens/BeforePlay.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/screens/ScreenActions.h"
#include "game/services/CSPlugin.h"

int BeforePlay::Price(int item) {
    for (const BoosterOffer& b : kBoosters)
        if (b.item == item) return b.price;
    // 0 doubles as "no such item", which OnClick_Bough tests before selling.
    return 0;
}

engine::Button* BeforePlay::BoosterButton(int item) const {
    switch (item) {
        case 1:
            return btn_Bullet.Get();
        case 2:
            return btn_Power.Get();
        case 3:
            return btn_Heath.Get();
        default:
            return nullptr;
    }
}

void BeforePlay::Start() {
    Time().SetTimeScale(1.0f);
    if (auto* b = btn_Bullet.Get()) b->AddListener(*this, &BeforePlay::OnClick_Bough1);
    if (auto* b = btn_Power.Get()) b->AddListener(*this, &BeforePlay::OnClick_Bough2);
    if (auto* b = btn_Heath.Get()) b->AddListener(*this, &BeforePlay::OnClick_Bough3);
}

void BeforePlay::OnEnable() {
    // The stored level is one below the shown one: a stored 4 reads LEVEL 5, and the start button
    // adds the same 1 to pick the scene.
    if (auto* l = text_Level.Get()) l->SetText("LEVEL " + std::to_string(Prefs().GetInt(Keys::Level) + 1));
    gold = Prefs().GetInt(Keys::GOLD);
    if (auto* l = text_Gold.Get()) l->SetText(gold);
    // A booster chosen before and never started is dropped.
    Prefs().SetInt(Keys::BoughtItem, Booster::None);
}

void BeforePlay::OnClick_Bough(int index) {
    screens::Click();
    if (count != 0) return;
    const int price = Price(index);
    engine::Button* button = BoosterButton(index);
    // A balance equal to the price is enough: 3000 buys item 1 and leaves 0.
    if (price == 0 || !button || gold < price) return;
    // Defeat reads this flag as a paid revive and clears it once used.
    if (index == Booster::Shield) LevelManager::CheckBuyHeath = 1;
    Prefs().SetInt(Keys::BoughtItem, index);
    if (auto* image = button->Object().GetComponent<engine::Image>()) image->color = engine::Color::White();
    if (engine::GameObject* badge = button->Object().FindChild(kBoughtBadge)) badge->SetActive(true);
    count = 1;
    gold -= price;
    if (auto* l = text_Gold.Get()) l->SetText(gold);
}

void BeforePlay::OnClick_StartBeforePlay() {
    CSPlugin::CloseBannerAd();
    CSPlugin::ShowInterstitialAd();
    screens::Click();
    sceneName = Scenes::Level(Prefs().GetInt(Keys::Level) + 1);
    Scenes().LoadScene(sceneName);
    // By now gold is reduced by the booster, or unchanged when none was bought.
    Prefs().SetInt(Keys::GOLD, gold);
    screens::SetMode(GameState::AdventureScene);
}

void BeforePlay::OnClick_BackBeforePlay() {
    screens::Click();
    if (engine::GameObject* p = panel_BeforePlay.Get()) p->SetActive(false);
}

void BeforePlay::OnClick_BackInGame() {
    screens::Click();
    Scenes().LoadScene(Scenes::MapLevel);
}
