#pragma once
// The pre-level shop: the chosen level, the coin balance and one booster for the next battle. It
// opens over the level map, and in a battle scene after a replay; its start button loads the level.

#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

/// A booster of the shop.
struct BoosterOffer {
    /// Item number, also the value stored under "BoughtItem".
    int item;
    int price;
};

/// The pre-level panel.
class BeforePlay : public engine::Behaviour<BeforePlay> {
public:
    /// The three boosters: more item drops, a power item at the start, a shield with a free revive.
    static constexpr BoosterOffer kBoosters[3] = {{1, 3000}, {2, 2000}, {3, 8000}};
    /// The price of booster `item` (1 to 3), 0 for any other.
    static int Price(int item);
    /// A booster button's child of this name, if any, is shown once that booster is bought.
    static constexpr std::string_view kBoughtBadge = "Bought";
    /// A booster card's price: the label kPriceLabel in the card's child kPriceRow.
    static constexpr std::string_view kPriceRow = "PriceRow";
    static constexpr std::string_view kPriceLabel = "Price";

    // Set by the scene, which binds the buttons too.
    engine::Ref<engine::Button> btn_Bullet;
    engine::Ref<engine::Button> btn_Power;
    engine::Ref<engine::Button> btn_Heath;
    engine::ObjectRef panel_BeforePlay;
    engine::Ref<engine::Label> text_Gold;
    engine::Ref<engine::Label> text_Level;

    // Kept by the code.
    /// The level scene the start button loads.
    std::string sceneName;
    /// 1 once a booster was bought in this scene load.
    int count = 0;
    /// The balance when the panel opened, less the booster bought.
    int gold = 0;

    /// Buys booster `index` (1 to 3) when the balance reaches it and none is bought yet.
    void OnClick_Bough(int index);
    /// Pays the booster and loads the level chosen under "Level".
    void OnClick_StartBeforePlay();
    /// Closes the panel over the level map.
    void OnClick_BackBeforePlay();
    /// Leaves a battle scene for the level map.
    void OnClick_BackInGame();

    /// The booster button of `item` (1 to 3), or null.
    engine::Button* BoosterButton(int item) const;

    void OnEnable() override;
    void Start() override;

private:
    /// Marks the boosters the working balance does not reach.
    void ShowPrices();
    engine::Color face_;  // a card's face before it is bought
    bool faceKept_ = false;
};
