#include "game/scenes/HomeScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/scenes/Background.h"
#include "game/scenes/GameTitle.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PrizeWheelPanel.h"
#include "game/scenes/RewardButtons.h"
#include "game/scenes/RewardPanel.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/EscapeEvent.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/Exit.h"
#include "game/screens/GameMaster.h"
#include "game/screens/Main.h"
#include "game/screens/UnhideChickenMain.h"
#include "game/services/ShareScreenShot.h"

using engine::Button;
using engine::GameObject;
using engine::Label;
using engine::Ref;
using engine::Vector2;
using engine::World;

namespace {
constexpr int kPopupOrder = 50;
constexpr Vector2 kBigButton{4.2f, 1.15f};
constexpr Vector2 kRoundButton{1.0f, 1.0f};
constexpr Vector2 kRewardButton{2.2f, 0.75f};
constexpr Vector2 kCoinBalance{4.0f, 0.58f};

// The menu hangs from the middle of the screen: the chickens fly over the play area's world, so the
// title they circle stays where they are in any window; taller windows only add room above and below.
constexpr float kTitleY = 3.45f;
// The top of ADVENTURE, a little above the middle, and the gap between rows: close enough that WHEEL,
// the lowest, stays clear of the advertisement banner along the bottom of the screen.
constexpr float kButtonsTop = 1.1f;
constexpr float kRowGap = 0.28f;

struct ChickenSpot {
    float x, y, size;
    std::string_view look;
};
// Around the title, as if the flock had just come down on the menu.
constexpr ChickenSpot kChickens[] = {
    {-2.5f, 4.1f, 0.95f, "chicken.red"},    {2.55f, 4.25f, 0.9f, "chicken.blue"},
    {-1.3f, 2.55f, 0.7f, "chicken.yellow"}, {1.45f, 2.5f, 0.72f, "chicken.green"},
    {1.55f, 5.15f, 0.8f, "chicken"},
};

// The chickens: world objects (they fly over the background, under the menu), hidden until their
// turn; each flies in from its own side of the screen, slowing down as it lands, then bobs on its own.
void AddChickens(World& world, UnhideChickenMain& home) {
    namespace clips = engine::clips;
    constexpr float kArrive = 0.5f;
    int i = 0;
    for (const ChickenSpot& spot : kChickens) {
        GameObject& c = world.CreateObject("chicken" + std::to_string(i));
        c.SetPosition({spot.x, spot.y, 0});
        c.AddComponent<engine::Look>(spot.look, spot.size);
        auto& anim = c.AddComponent<engine::Animator>();
        const float period = 2.0f + 0.3f * float(i);
        const int bob =
            anim.AddState("fly", clips::MakeClip("fly", period, true, {clips::Sway(period, 0.2f, 0.18f)}));
        // From beyond the nearer side edge and a little above, most of the way in the first two thirds.
        const engine::Vector3 from{(spot.x < 0 ? -4.5f : 4.5f) - spot.x, 1.6f, 0};
        anim.defaultState = anim.AddState(
            "arrive",
            clips::MakeClip(
                "arrive", kArrive, false,
                {clips::Track(engine::AnimTarget::LocalPosition,
                              {clips::OffsetKey(0, from), clips::OffsetKey(kArrive * 0.65f, from * 0.08f),
                               clips::OffsetKey(kArrive, {})})}),
            bob);
        c.SetActive(false);
        home.chicken.emplace_back(&c);
        ++i;
    }
}

// The balance, top left of the screen, as in the battle's HUD; room for seven digits.
void AddCoinBalance(World& world, GameObject& menu, UnhideChickenMain& home) {
    engine::Image& back = ui::AddImage(world, menu, "Coins", kCoinBalance, {0.02f, 0.03f, 0.1f, 0.55f});
    back.cornerRadius = 0.31f;
    ui::Layout(back.Object()).Dock({0, 1}, {0.2f, -0.25f});
    back.Object()
        .AddComponent<engine::HorizontalStack>(0.12f)
        .SetPadding({0.1f, 0, 0.1f, 0})
        .SetCrossAlign(engine::Align::Center);
    ui::AddImage(world, back.Object(), "CoinIcon", {0.46f, 0.46f}, {}, "icon.coin");
    Label& gold = ui::AddLabel(world, back.Object(), "GoldText", "GOLD: 0", 0.27f, ui::palette::Gold,
                               engine::TextAlign::Left, kCoinBalance.x - 0.78f);
    gold.bold = true;
    gold.outlineColor = {0, 0, 0, 0.7f};
    home.GoldText = Ref<Label>(&gold);
}

// ENDLESS, with its lock and what opens it while fewer than four levels are won. The lock lies over
// the button rather than in it: a locked button dims what it carries, and the lock must stay bright.
Button& AddEndlessButton(World& world, GameObject& column, Main& main, UnhideChickenMain& home) {
    GameObject& slot = ui::AddBox(world, column, "EndlessSlot", {kBigButton.x, 1.0f});
    Button& endless =
        ui::AddActionButton(world, slot, HomeNames::Endless, {kBigButton.x, 1.0f}, "ENDLESS", "icon.star");
    ui::Layout(endless.Object()).Stretch();
    endless.AddListener(main, &Main::OnClick_StartEndless);
    home.EndlessBtn = Ref<Button>(&endless);
    GameObject& lock = ui::AddBox(world, slot, "UnlockGameObj", {});
    ui::Layout(lock).Stretch();
    engine::Image& lockIcon = ui::AddImage(world, lock, "LockIcon", {0.62f, 0.62f}, {}, "icon.lock");
    lockIcon.sortingOrder = endless.Object().GetComponent<engine::Image>()->sortingOrder + 3;
    ui::Layout(lockIcon.Object()).Dock({1, 1}, {0, 0.12f});
    Label& note = ui::AddLabel(world, lock, "LockNote", "WIN LEVEL 4 TO OPEN", 0.2f, ui::palette::Text);
    // Under the button, in the gap the column leaves before the next row.
    ui::Layout(note.Object())
        .SetAnchors({0.5f, 0})
        .SetPivot({0.5f, 1})
        .SetSize({4.2f, 0.34f})
        .SetOffset({0, -0.06f});
    home.UnlockGameObj = &lock;
    return endless;
}

// A round button with an icon alone, for the row under the big buttons.
Button& AddRoundButton(World& world, GameObject& row, std::string_view name, std::string_view icon) {
    return ui::AddActionButton(world, row, name, kRoundButton, {}, icon, ui::palette::Quiet);
}

// A reward place: a button the reward screens take over. Each place is built by its own function
// below, so a reward screen replaces exactly one of them.
Button& AddRewardPlace(World& world, GameObject& row, std::string_view name, std::string_view caption,
                       std::string_view icon) {
    return ui::AddActionButton(world, row, name, kRewardButton, caption, icon, ui::palette::Reward);
}

void AddDailyGift(World& world, GameObject& row, const RewardPanel& panel) {
    BuildDailyRewardButton(world, row, kRewardButton, panel);
}

void AddFreeCoins(World& world, GameObject& row, Main& main, const RewardPanel& panel) {
    BuildFreeCoinButton(world, row, kRewardButton, panel).AddListener(main, &Main::OnClick_FreeCoins);
}

// The prize wheel's button and its panel (`SpinWheelObj`), which hides the menu while it is up.
void AddSpinWheel(World& world, GameObject& canvas, GameObject& menu, GameObject& row,
                  UnhideChickenMain& home) {
    AddRewardPlace(world, row, "btn_SpinWheel", "WHEEL", "icon.coin")
        .AddListener(home, &UnhideChickenMain::OpenSpinWheel);
    PrizeWheelPanel wheel = BuildPrizeWheelPanel(world, canvas, menu, kPopupOrder);
    wheel.close->AddListener(home, &UnhideChickenMain::CloseSpinWheel);
    home.SpinWheelObj = wheel.panel;
}

// The quit confirmation the home screen's back key shows.
void AddExitPanel(World& world, GameObject& canvas, GameObject& menu, EscapeEvent& back) {
    ui::Popup popup = ui::AddPopup(world, canvas, "panel_Exit", "QUIT?", {5.6f, ui::kFitContent},
                                   ui::palette::Danger, kPopupOrder + 20);
    ui::AddLabel(world, *popup.body, "Question", "Leave the game now?", 0.32f);
    engine::HorizontalStack& buttons = ui::AddButtonRow(world, *popup.body, "Buttons", 0.3f, 0.9f);
    // Captions alone: the answers read at a glance, and "PLAY ON" needs the whole width.
    Button& yes = ui::AddActionButton(world, buttons.Object(), "btn_Yes", {2.3f, 0.9f}, "QUIT", {},
                                      ui::palette::Danger);
    Button& no =
        ui::AddActionButton(world, buttons.Object(), "btn_No", {2.3f, 0.9f}, "PLAY ON", {}, ui::palette::Go);
    ui::AddBox(world, *popup.body, "Space", {0, 0.25f});  // a little room under the answers
    GameObject& panel = *popup.root;
    auto& exit = panel.AddComponent<Exit>();
    yes.AddListener(exit, &Exit::OnClick_Yes);
    no.AddListener(exit, &Exit::OnClick_No);
    exit.panel_Exit = &panel;
    exit.GameObjectMain = &menu;
    // The back key on the confirmation plays on.
    auto& esc = panel.AddComponent<EscapeEventBack>();
    esc.Map_GameObject = &menu;
    esc.Panel = &panel;
    esc.backButton = Ref<Button>(&no);
    esc.order = kPopupOrder + 20;
    back.dialog_load = &panel;
    back.leaveTheApplication = true;
}

void AddSettings(World& world, GameObject& canvas, GameObject& menu, Main& main, UnhideChickenMain& home) {
    SettingsPopup popup = BuildSettingsPopup(world, canvas, menu, kPopupOrder);
    main.panel_Setting1 = popup.panel;
    main.panel_Setting2 = popup.body;
    popup.close->AddListener(main, &Main::OnClick_CloseSetting);
    home.VibrateOnObj = popup.vibrateOn;
    home.VibrateOffObj = popup.vibrateOff;
    popup.vibrateOn->GetComponent<Button>()->AddListener(home, &UnhideChickenMain::VibrateOff);
    popup.vibrateOff->GetComponent<Button>()->AddListener(home, &UnhideChickenMain::VibrateOn);
}
}  // namespace

void BuildHomeScene(World& world) {
    AddPersistentObjects(world);
    world.CreateObject("GameMaster").AddComponent<GameMaster>();
    AddBackground(world);

    GameObject& controller = world.CreateObject("HomeController");
    auto& main = controller.AddComponent<Main>();
    auto& home = controller.AddComponent<UnhideChickenMain>();
    AddChickens(world, home);

    GameObject& canvas = ui::MakeFullScreenCanvas(world, "Canvas");
    GameObject& menu = ui::AddBox(world, canvas, "GameObjectMain", {});
    ui::Layout(menu).Stretch();
    AddCoinBalance(world, menu, home);
    AddGameTitle(world, menu, kTitleY);

    // The buttons, top to bottom: the two modes, the round buttons, the reward places.
    engine::VerticalStack& column = ui::AddColumn(world, menu, "MenuButtons", kRowGap, kBigButton.x);
    column.SetCrossAlign(engine::Align::Center).SetStretchChildren(false);
    ui::Layout(column.Object()).SetAnchors({0.5f, 0.5f}).SetPivot({0.5f, 1}).SetOffset({0, kButtonsTop});

    Button& play = ui::AddActionButton(world, column.Object(), HomeNames::Play, kBigButton, "ADVENTURE",
                                       "icon.play", ui::palette::Go);
    play.AddListener(main, &Main::OnClick_Start);
    AddEndlessButton(world, column.Object(), main, home);

    // A taller row than its buttons: room for the lock's note above and a breath before the rewards.
    GameObject& round =
        ui::AddButtonRow(world, column.Object(), "RoundButtons", 0.3f, kRoundButton.y + 0.3f).Object();
    AddRoundButton(world, round, HomeNames::Setting, "icon.music").AddListener(main, &Main::OnClick_Setting);
    // ShowLB plays the click itself; Main's click-only handler beside it would click twice.
    AddRoundButton(world, round, HomeNames::LeaderBoard, "icon.leaderboard")
        .AddListener(home, &UnhideChickenMain::ShowLB);
    Button& share = AddRoundButton(world, round, HomeNames::Share, "icon.share");
    share.AddListener(share.Object().AddComponent<ShareScreenShot>(), &ShareScreenShot::ButtonShare);
    GameObject& escape = world.CreateObject("EscapeGO", &menu);
    auto& back = escape.AddComponent<EscapeEvent>();
    AddRoundButton(world, round, "btn_Exit", "icon.close").AddListener(back, &EscapeEvent::OnClick);

    GameObject& rewards =
        ui::AddButtonRow(world, column.Object(), "RewardButtons", 0.3f, kRewardButton.y).Object();
    AddRewardKeepers(world);
    const RewardPanel rewardPanel = BuildRewardPanel(world, canvas, kPopupOrder);
    AddDailyGift(world, rewards, rewardPanel);
    AddFreeCoins(world, rewards, main, rewardPanel);
    GameObject& wheelRow =
        ui::AddButtonRow(world, column.Object(), "WheelButtons", 0.3f, kRewardButton.y).Object();
    AddSpinWheel(world, canvas, menu, wheelRow, home);

    AddSettings(world, canvas, menu, main, home);
    AddExitPanel(world, canvas, menu, back);
}
