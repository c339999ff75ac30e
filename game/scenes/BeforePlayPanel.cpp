/*
 * Builds the booster shop as one popup holding two sibling views, the cards and the explanations,
 * of which one is active at the start. BuildBeforePlayPanel creates the popup, then the shop
 * component, and fills that component's references as the widgets appear. Button presses go to two
 * components on the panel root: BeforePlay handles buying, leaving and starting, while
 * BeforePlayControl swaps the views. Both must exist before the buttons that name them as
 * listeners, so the build order matters.
 */
#include "game/scenes/BeforePlayPanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/BeforePlay.h"
#include "game/screens/BeforePlayAnimation1.h"
#include "game/screens/BeforePlayControl.h"
#include "game/screens/EscapeEventBack.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Label;
using engine::Ref;
using engine::TextAlign;
using engine::Vector2;
using engine::World;

namespace {
// Over the outcome panels, which open it.
constexpr int kOrder = 40;
// A booster card before it is bought: dimmed; buying lights it up full white.
constexpr Color kUnbought{0.62f, 0.64f, 0.72f, 1};
// Three cards and the two 0.18 gaps between them take 3 * 1.76 + 2 * 0.18 = 5.64 units, which fits
// the popup's width of 6.2. Widening a card or adding a fourth means widening the popup too.
constexpr Vector2 kCard{1.76f, 2.5f};

// Texts of one booster, shared by both views: the title and icon appear in each, the detail only
// on the card and the longer text only in the explanation. The members are views, so they must
// point at text that outlives the build, as the literals below do.
struct Card {
    std::string_view name;
    std::string_view title;
    std::string_view detail;
    std::string_view icon;
    std::string_view about;
};

// The order must match BeforePlay::kBoosters: the builder pairs card and price by index, so
// swapping two entries here alone would put the wrong price on a card.
constexpr Card kCards[3] = {
    {"btn_Bullet", "ITEMS", "more drops", "item.gun0", "gun items drop far more often"},
    {"btn_Power", "POWER", "power start", "item.power", "a power item falls at the start"},
    {"btn_Heath", "SHIELD", "+ free revive", "shield", "start shielded; one free revive"},
};

// A line of text across a card, `fromTop` below its top edge.
Label& CardText(World& world, GameObject& card, std::string_view name, std::string_view text, float size,
                Color color, float fromTop) {
    Label& l = ui::AddLabel(world, card, name, text, size, color);
    // The anchors span the card's top edge, so the text is centred across the card whatever its
    // width. Y grows upwards, hence the minus: a fromTop of 1.42 puts the line's middle 1.42 below
    // the edge.
    ui::Layout(l.Object()).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 0.5f}).SetOffset({0, -fromTop});
    return l;
}

// A booster card: icon, name, what it does, its price, and a badge shown once bought.
Button& AddCard(World& world, GameObject& row, const Card& card, int price) {
    Button& b = ui::AddButton(world, row, card.name, kCard, {}, "button", kUnbought);
    GameObject& o = b.Object();
    engine::Image& icon = ui::AddImage(world, o, "Icon", {0.85f, 0.85f}, {}, card.icon);
    ui::Layout(icon.Object()).Dock({0.5f, 1}, {0, -0.28f});
    CardText(world, o, "Name", card.title, 0.27f, ui::palette::Text, 1.42f).bold = true;
    CardText(world, o, "Detail", card.detail, 0.17f, ui::palette::Text, 1.8f);
    // The names of this row, its price label and the badge come from BeforePlay's constants, so
    // builder and shop agree on them; a literal here could drift apart from the shop's.
    engine::HorizontalStack& cost = ui::AddButtonRow(world, o, BeforePlay::kPriceRow, 0.08f, 0.4f);
    ui::Layout(cost.Object()).Dock({0.5f, 0}, {0, 0.16f});
    ui::AddImage(world, cost.Object(), "CoinIcon", {0.3f, 0.3f}, {}, "icon.coin");
    Label& amount = ui::AddLabel(world, cost.Object(), BeforePlay::kPriceLabel, std::to_string(price), 0.24f,
                                 ui::palette::Gold, TextAlign::Left, 0.8f);
    amount.bold = true;
    amount.outlineColor = {0, 0, 0, 0.6f};
    engine::Image& badge = ui::AddImage(world, o, BeforePlay::kBoughtBadge, {1.5f, 0.42f}, ui::palette::Go);
    badge.sortingOrder += 2;  // over the icon it overhangs
    ui::Layout(badge.Object()).Dock({0.5f, 1}, {0, 0.14f});
    Label& bought = ui::AddLabel(world, badge.Object(), "Caption", "BOUGHT", 0.2f);
    bought.bold = true;
    ui::Layout(bought.Object()).Stretch();
    badge.Object().SetActive(false);
    return b;
}

// The view that tells what each booster does, with a button back to the cards.
void AddAboutView(World& world, GameObject& info, BeforePlayControl& views) {
    for (const Card& card : kCards) {
        GameObject& row = ui::AddBox(world, info, "About", {0, 0.95f});
        engine::Image& icon = ui::AddImage(world, row, "Icon", {0.7f, 0.7f}, {}, card.icon);
        ui::Layout(icon.Object()).Dock({0, 0.5f}, {0.1f, 0});
        Label& name = ui::AddLabel(world, row, "Name", card.title, 0.26f, ui::palette::Gold, TextAlign::Left);
        name.bold = true;
        // With stretched anchors the size is added to the row's width: -1.0 makes the text one
        // unit narrower, and the 0.5 offset moves it right by half of that. The text thus starts
        // 1.0 in from the left, past the icon, and ends at the row's right edge.
        ui::Layout(name.Object())
            .SetAnchors({0, 0.5f}, {1, 0.5f})
            .SetSize({-1.0f, 0.4f})
            .SetOffset({0.5f, 0.18f});
        Label& about =
            ui::AddLabel(world, row, "Text", card.about, 0.17f, ui::palette::Text, TextAlign::Left);
        ui::Layout(about.Object())
            .SetAnchors({0, 0.5f}, {1, 0.5f})
            .SetSize({-1.0f, 0.3f})
            .SetOffset({0.5f, -0.2f});
    }
    engine::HorizontalStack& buttons = ui::AddButtonRow(world, info, "Buttons", 0.3f, 0.9f);
    Button& ok = ui::AddActionButton(world, buttons.Object(), "btn_InfoBack", {2.4f, 0.9f}, "OK", "icon.back",
                                     ui::palette::Quiet);
    ok.AddListener(views, &BeforePlayControl::BP_ShowBeforePanel);
    // The back key here goes back to the cards, not out of the shop.
    auto& back = info.AddComponent<EscapeEventBack>();
    back.backButton = Ref<Button>(&ok);
    // One above the panel's own order, 41 against 40, so this handler ranks over the panel's while
    // the explanations are open.
    back.order = kOrder + 1;
}

}  // namespace

BeforePlayPanel BuildBeforePlayPanel(World& world, GameObject& canvas, BeforePlayBack back) {
    ui::Popup popup =
        ui::AddPopup(world, canvas, "panel_BeforePlay", "READY?", {6.2f, 8.7f}, ui::palette::Accent, kOrder);
    ui::AddTitleIcons(world, popup, "icon.star");
    GameObject& panel = *popup.root;
    auto& shop = panel.AddComponent<BeforePlay>();
    shop.panel_BeforePlay = &panel;

    // The start view: level, balance, boosters, start. The other view tells what the boosters do.
    GameObject& main = ui::AddColumn(world, *popup.body, "BeforePlayObj", 0.2f).Object();
    GameObject& info = ui::AddColumn(world, *popup.body, "ShopObj", 0.2f).Object();
    Label& level = ui::AddLabel(world, main, "text_Level", "LEVEL 1", 0.6f, ui::palette::Gold);
    level.bold = true;
    level.outlineColor = {0, 0, 0, 0.7f};
    shop.text_Level = Ref<Label>(&level);
    ui::Figure gold =
        ui::AddCountedFigure(world, main, "text_Gold", "COINS", 0.38f, ui::palette::Gold, true, "icon.coin");
    shop.text_Gold = Ref<Label>(gold.value);
    ui::AddLabel(world, main, "BoostersCaption", "PICK ONE BOOSTER", 0.24f, ui::palette::Accent);

    engine::HorizontalStack& cards = ui::AddButtonRow(world, main, "Boosters", 0.18f, kCard.y);
    // Index 0 to 2 picks the card text and the price together, while the field on the left is
    // fixed, so all three have to name the same booster.
    shop.btn_Bullet = Ref<Button>(&AddCard(world, cards.Object(), kCards[0], BeforePlay::kBoosters[0].price));
    shop.btn_Power = Ref<Button>(&AddCard(world, cards.Object(), kCards[1], BeforePlay::kBoosters[1].price));
    shop.btn_Heath = Ref<Button>(&AddCard(world, cards.Object(), kCards[2], BeforePlay::kBoosters[2].price));
    // Runs after the three button references are set, because the button of each offer is looked
    // up through the shop. One handler serves all the cards, told apart by the item bound to each.
    for (const BoosterOffer& offer : BeforePlay::kBoosters)
        shop.BoosterButton(offer.item)->AddListener(shop, &BeforePlay::OnClick_Bough, offer.item);

    engine::HorizontalStack& buttons = ui::AddButtonRow(world, main, "Buttons", 0.3f, 1.0f);
    Button& leave = ui::AddActionButton(world, buttons.Object(), "btn_Back", {1.0f, 1.0f}, {}, "icon.back",
                                        ui::palette::Quiet);
    // Only the handler differs between the two uses; the button's name and look stay the same, so
    // scripts can press it in either scene.
    leave.AddListener(shop, back == BeforePlayBack::ClosePanel ? &BeforePlay::OnClick_BackBeforePlay
                                                               : &BeforePlay::OnClick_BackInGame);
    Button& start = ui::AddActionButton(world, buttons.Object(), "btn_Start", {3.8f, 1.0f}, "START",
                                        "icon.play", ui::palette::Go);
    start.AddListener(shop, &BeforePlay::OnClick_StartBeforePlay);

    // Added before the explanations are built, as their OK button needs this component as its
    // listener.
    auto& views = panel.AddComponent<BeforePlayControl>();
    views.BeforePlayObj = &main;
    views.ShopObj = &info;
    engine::HorizontalStack& more = ui::AddButtonRow(world, main, "InfoRow", 0.3f, 0.6f);
    ui::AddActionButton(world, more.Object(), "btn_Info", {3.6f, 0.6f}, "ABOUT BOOSTERS", {},
                        ui::palette::Quiet)
        .AddListener(views, &BeforePlayControl::BP_ShowShop);
    AddAboutView(world, info, views);
    // Hidden once it is complete, so the panel first opens on the cards.
    info.SetActive(false);

    // With ClosePanel no handler is added here, which leaves the back key to the one the scene
    // supplies; adding one in both cases would give the panel two.
    if (back == BeforePlayBack::LeaveToMap) {
        auto& key = panel.AddComponent<EscapeEventBack>();
        key.backButton = Ref<Button>(&leave);
        key.order = kOrder;
    }
    // The trigger "Running" pops the panel open again.
    ui::AddReopenTrigger(popup, AnimParams::Running);
    panel.AddComponent<BeforePlayAnimation1>().BeforeStartAnimator = Ref<engine::Animator>(popup.animator);
    // The order goes back to the caller so that its own back-key handler can rank level with the
    // panel, and still below the explanations' handler.
    return {&panel, &shop, kOrder};
}
