#include "game/scenes/BeforePlayPanel.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/PanelKit.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/BeforePlay.h"
#include "game/screens/BeforePlayAnimation1.h"
#include "game/screens/BeforePlayControl.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Label;
using engine::Ref;
using engine::World;
using namespace panelkit;

namespace {
// Over the outcome panels, which open it.
constexpr int kOrder = 40;
// A booster card before it is bought: dimmed; buying lights it up full white.
constexpr Color kUnbought{0.62f, 0.64f, 0.72f, 1};

struct Card {
    std::string_view name;
    std::string_view title;
    std::string_view detail;
    std::string_view icon;
};

constexpr Card kCards[3] = {
    {"btn_Bullet", "ITEMS", "more drops", "item.gun0"},
    {"btn_Power", "POWER", "power start", "item.power"},
    {"btn_Heath", "SHIELD", "+ free revive", "shield"},
};

// A booster card: icon, name, what it does, its price, and a badge shown once bought.
Button& MakeCard(World& world, GameObject& parent, const Card& card, int price, float x) {
    constexpr engine::Vector2 size{1.82f, 2.5f};
    Button& b = ui::MakeButton(world, parent, card.name, {x, -0.15f, 0}, size, "", "button", kUnbought);
    auto& face = *b.Object().GetComponent<engine::Image>();
    face.sortingOrder = kOrder + 2;
    GameObject& o = b.Object();
    MakeIcon(world, o, "Icon", {0, 0.62f, 0}, 0.85f, card.icon, kOrder + 3);
    Text(world, o, "Name", {0, -0.05f, 0}, card.title, 0.27f, ui::palette::Text, kOrder + 3, true);
    Text(world, o, "Detail", {0, -0.4f, 0}, card.detail, 0.17f, ui::palette::Text, kOrder + 3);
    MakeIcon(world, o, "CoinIcon", {-0.5f, -0.86f, 0}, 0.3f, "icon.coin", kOrder + 3);
    Label& cost = Text(world, o, "Price", {0.12f, -0.86f, 0}, std::to_string(price), 0.24f, ui::palette::Gold,
                       kOrder + 3, true);
    cost.outlineColor = {0, 0, 0, 0.6f};
    engine::Image& badge =
        ui::MakePanel(world, o, BeforePlay::kBoughtBadge, {0, 1.12f, 0}, {1.55f, 0.42f}, kGreen);
    badge.sortingOrder = kOrder + 4;
    Text(world, badge.Object(), "Caption", {0, -0.01f, 0}, "BOUGHT", 0.2f, ui::palette::Text, kOrder + 5,
         true);
    badge.Object().SetActive(false);
    return b;
}

// A short pop as the panel opens (the trigger "Running" plays it again).
void AddPopAnimation(GameObject& panel) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "pop";
    clip->length = 0.18f;
    engine::AnimationTrack grow;
    grow.target = engine::AnimTarget::LocalScale;
    grow.keys = {{0.0f, {0.86f, 0.86f, 1}, {}}, {0.12f, {1.04f, 1.04f, 1}, {}}, {0.18f, {1, 1, 1}, {}}};
    clip->tracks = {std::move(grow)};
    auto& anim = panel.AddComponent<engine::Animator>();
    const int idle = anim.AddState("idle", nullptr);
    const int pop = anim.AddState("pop", clip, idle);
    anim.defaultState = pop;
    anim.AddTransition(-1, pop, std::string(AnimParams::Running), engine::AnimatorTransition::When::Trigger);
    panel.AddComponent<BeforePlayAnimation1>().BeforeStartAnimator = Ref<engine::Animator>(&anim);
}
}  // namespace

BeforePlayPanel BuildBeforePlayPanel(World& world, GameObject& canvas, BeforePlayBack back) {
    GameObject& panel = MakeScreen(world, canvas, "panel_BeforePlay", 8.0f, "READY?", ui::palette::Accent,
                                   "icon.star", kOrder);
    auto& shop = panel.AddComponent<BeforePlay>();
    shop.panel_BeforePlay = &panel;

    // The start view: level, balance, boosters, start. The other view tells what the boosters do.
    GameObject& main = world.CreateObject("BeforePlayObj", &panel);
    GameObject& info = world.CreateObject("ShopObj", &panel);
    shop.text_Level = Ref<Label>(&Text(world, main, "text_Level", {0, 2.55f, 0}, "LEVEL 1", 0.62f,
                                       ui::palette::Gold, kOrder + 3, true));
    shop.text_Level->outlineColor = {0, 0, 0, 0.7f};
    MakeIcon(world, main, "CoinIcon", {-0.75f, 1.88f, 0}, 0.44f, "icon.coin", kOrder + 3);
    Label& gold = ui::MakeLabel(world, main, "text_Gold", {-0.42f, 1.88f, 0}, "0", 0.4f, ui::palette::Gold,
                                engine::TextAlign::Left);
    gold.bold = true;
    gold.sortingOrder = kOrder + 3;
    shop.text_Gold = Ref<Label>(&gold);
    Text(world, main, "BoostersCaption", {0, 1.32f, 0}, "PICK ONE BOOSTER", 0.24f, ui::palette::Accent,
         kOrder + 3);
    Button* cards[3];
    for (int i = 0; i < 3; ++i)
        cards[i] = &MakeCard(world, main, kCards[i], BeforePlay::kBoosters[i].price, -2.0f + 2.0f * float(i));
    shop.btn_Bullet = Ref<Button>(cards[0]);
    shop.btn_Power = Ref<Button>(cards[1]);
    shop.btn_Heath = Ref<Button>(cards[2]);
    Button& start = MakeAction(world, main, "btn_Start", {0.45f, -2.15f, 0}, {3.6f, 1.0f}, "START",
                               "icon.play", kGreen, kOrder);
    start.AddListener(shop, &BeforePlay::OnClick_StartBeforePlay);
    shop.btn_Start = Ref<Button>(&start);
    Button& leave = MakeAction(world, main, "btn_Back", {-2.25f, -2.15f, 0}, {1.0f, 1.0f}, "", "icon.back",
                               kSlate, kOrder);
    leave.AddListener(shop, back == BeforePlayBack::ClosePanel ? &BeforePlay::OnClick_BackBeforePlay
                                                               : &BeforePlay::OnClick_BackInGame);
    shop.btn_Back = Ref<Button>(&leave);

    auto& views = panel.AddComponent<BeforePlayControl>();
    views.BeforePlayObj = &main;
    views.ShopObj = &info;
    Button& more = MakeAction(world, main, "btn_Info", {0, -3.1f, 0}, {3.6f, 0.6f}, "ABOUT BOOSTERS", "",
                              kSlate, kOrder);
    more.AddListener(views, &BeforePlayControl::BP_ShowShop);
    constexpr std::string_view kAbout[3] = {"gun items drop far more often",
                                            "a power item falls at the start",
                                            "start shielded; one free revive"};
    for (int i = 0; i < 3; ++i) {
        const float y = 1.8f - 1.15f * float(i);
        MakeIcon(world, info, "Icon", {-2.3f, y, 0}, 0.7f, kCards[i].icon, kOrder + 3);
        Label& name = ui::MakeLabel(world, info, "Name", {-1.75f, y + 0.16f, 0}, kCards[i].title, 0.26f,
                                    ui::palette::Gold, engine::TextAlign::Left);
        name.bold = true;
        name.sortingOrder = kOrder + 3;
        Label& about = ui::MakeLabel(world, info, "About", {-1.75f, y - 0.22f, 0}, kAbout[i], 0.16f,
                                     ui::palette::Text, engine::TextAlign::Left);
        about.sortingOrder = kOrder + 3;
    }
    Button& ok = MakeAction(world, info, "btn_InfoBack", {0, -2.0f, 0}, {2.4f, 0.9f}, "OK", "icon.back",
                            kSlate, kOrder);
    ok.AddListener(views, &BeforePlayControl::BP_ShowBeforePanel);
    info.SetActive(false);

    AddPopAnimation(panel);
    return {&panel, &shop};
}
