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
}

void BeforePlay::OnEnable() {
    if (auto* l = text_Level.Get()) l->SetText("LEVEL " + std::to_string(Prefs().GetInt(Keys::Level) + 1));
    gold = Prefs().GetInt(Keys::GOLD);
    if (auto* l = text_Gold.Get()) l->SetText(gold);
    // A booster chosen before and never started is dropped, and the cards show it: none bought,
    // one may be chosen again.
    Prefs().SetInt(Keys::BoughtItem, Booster::None);
    count = 0;
    for (const BoosterOffer& offer : kBoosters)
        if (engine::Button* button = BoosterButton(offer.item))
            if (engine::GameObject* badge = button->Object().FindChild(kBoughtBadge)) badge->SetActive(false);
    ShowPrices();
}

void BeforePlay::ShowPrices() {
    // A booster the balance does not reach shows its price in red on a darker card, so it does not
    // look buyable; the one bought keeps its lit card.
    constexpr engine::Color kTooDear{1.0f, 0.35f, 0.3f, 1};
    constexpr engine::Color kPrice{1.0f, 0.82f, 0.25f, 1};
    for (const BoosterOffer& offer : kBoosters) {
        engine::Button* button = BoosterButton(offer.item);
        if (!button) continue;
        const bool affordable = gold >= offer.price;
        if (engine::GameObject* row = button->Object().FindChild(kPriceRow))
            if (engine::GameObject* price = row->FindChild(kPriceLabel))
                if (auto* label = price->GetComponent<engine::Label>())
                    label->color = affordable ? kPrice : kTooDear;
        if (engine::GameObject* badge = button->Object().FindChild(kBoughtBadge);
            badge && badge->ActiveSelf())
            continue;
        if (auto* image = button->Object().GetComponent<engine::Image>()) {
            if (!faceKept_) {
                face_ = image->color;
                faceKept_ = true;
            }
            image->color =
                affordable ? face_ : engine::Color{face_.r * 0.55f, face_.g * 0.55f, face_.b * 0.6f, 1};
        }
    }
}

void BeforePlay::OnClick_Bough(int index) {
    screens::Click();
    if (count != 0) return;
    const int price = Price(index);
    engine::Button* button = BoosterButton(index);
    if (price == 0 || !button || gold < price) return;
    Prefs().SetInt(Keys::BoughtItem, index);
    if (auto* image = button->Object().GetComponent<engine::Image>()) image->color = engine::Color::White();
    if (engine::GameObject* badge = button->Object().FindChild(kBoughtBadge)) badge->SetActive(true);
    count = 1;
    gold -= price;
    if (auto* l = text_Gold.Get()) l->SetText(gold);
    ShowPrices();
}

void BeforePlay::OnClick_StartBeforePlay() {
    CSPlugin::CloseBannerAd();
    CSPlugin::ShowInterstitialAd();
    screens::Click();
    sceneName = Scenes::Level(Prefs().GetInt(Keys::Level) + 1);
    Scenes().LoadScene(sceneName);
    Prefs().SetInt(Keys::GOLD, gold);
    // The shield's free revive is the player's once it is paid, here, not when it is chosen: a
    // choice dropped by leaving the shop gives none.
    if (Prefs().GetInt(Keys::BoughtItem) == Booster::Shield) LevelManager::CheckBuyHeath = 1;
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
