#include "game/scenes/HomeScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/Background.h"
#include "game/scenes/PanelKit.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/EscapeEvent.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/Exit.h"
#include "game/screens/GameMaster.h"
#include "game/screens/Main.h"
#include "game/screens/UnhideChickenMain.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Label;
using engine::Ref;
using engine::World;
using namespace panelkit;

namespace {
constexpr int kMenuOrder = 10;
constexpr int kPopupOrder = 50;

struct ChickenSpot {
    float x, y, size;
    std::string_view look;
};
// Around the title, as if the flock had just come down on the menu.
constexpr ChickenSpot kChickens[] = {
    {-2.5f, 4.1f, 0.95f, "chicken.red"},    {2.55f, 4.25f, 0.9f, "chicken.blue"},
    {-1.3f, 2.55f, 0.7f, "chicken.yellow"}, {1.45f, 2.5f, 0.72f, "chicken.green"},
    {0.0f, 5.1f, 0.8f, "chicken"},
};

// The chickens: world objects (they fly over the background, under the menu), hidden until their
// turn, each bobbing on its own.
void AddChickens(World& world, UnhideChickenMain& home) {
    int i = 0;
    for (const ChickenSpot& spot : kChickens) {
        GameObject& c = world.CreateObject("chicken" + std::to_string(i));
        c.SetPosition({spot.x, spot.y, 0});
        c.AddComponent<engine::Look>(spot.look, spot.size);
        auto& anim = c.AddComponent<engine::Animator>();
        anim.defaultState = anim.AddState(
            "fly", engine::clips::MakeClip("fly", 2.0f + 0.3f * float(i), true,
                                           {engine::clips::Sway(2.0f + 0.3f * float(i), 0.2f, 0.18f)}));
        c.SetActive(false);
        home.chicken.emplace_back(&c);
        ++i;
    }
}

// A reward place of the home screen that the reward screens fill in later.
Button& RewardPlace(World& world, GameObject& parent, std::string_view name, engine::Vector3 at,
                    std::string_view caption, std::string_view icon) {
    Button& b = MakeAction(world, parent, name, at, {2.2f, 0.75f}, caption, icon, kOrange, kMenuOrder);
    return b;
}

void BuildExitPanel(World& world, GameObject& canvas, GameObject& menu, EscapeEvent& back) {
    GameObject& panel = MakeScreen(world, canvas, "panel_Exit", 4.2f, "QUIT?", ui::palette::Danger,
                                   "icon.close", kPopupOrder + 20);
    Text(world, panel, "Question", {0, 0.45f, 0}, "Leave the game now?", 0.32f, ui::palette::Text,
         kPopupOrder + 23);
    Button& yes = MakeAction(world, panel, "btn_Yes", {-1.3f, -0.8f, 0}, {2.2f, 0.9f}, "QUIT", "icon.close",
                             ui::palette::Danger, kPopupOrder + 20);
    Button& no = MakeAction(world, panel, "btn_No", {1.3f, -0.8f, 0}, {2.2f, 0.9f}, "PLAY ON", "icon.play",
                            kGreen, kPopupOrder + 20);
    auto& exit = panel.AddComponent<Exit>();
    exit.btn_Yes = Ref<Button>(&yes);
    exit.btn_No = Ref<Button>(&no);
    exit.panel_Exit = &panel;
    exit.GameObjectMain = &menu;
    // The back key on the confirmation plays on.
    auto& esc = panel.AddComponent<EscapeEventBack>();
    esc.Map_GameObject = &menu;
    esc.Panel = &panel;
    esc.backButton = Ref<Button>(&no);
    back.dialog_load = &panel;
    back.leaveTheApplication = true;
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

    GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    GameObject& menu = world.CreateObject("GameObjectMain", &canvas);

    // The balance, top left, as in the battle's HUD.
    GameObject& coins = world.CreateObject("Coins", &menu);
    coins.SetLocalPosition({-3.0f, 5.55f, 0});
    MakeIcon(world, coins, "CoinIcon", {0, 0, 0}, 0.46f, "icon.coin", kMenuOrder + 3);
    Label& gold = ui::MakeLabel(world, coins, "GoldText", {0.35f, 0, 0}, "GOLD: 0", 0.32f, ui::palette::Gold,
                                engine::TextAlign::Left);
    gold.bold = true;
    gold.outlineColor = {0, 0, 0, 0.7f};
    gold.sortingOrder = kMenuOrder + 3;
    home.GoldText = Ref<Label>(&gold);

    Label& title =
        Text(world, menu, "Title", {0, 3.45f, 0}, "VEXMOOR", 0.78f, ui::palette::Gold, kMenuOrder + 3, true);
    title.outlineColor = {0.35f, 0.08f, 0.0f, 0.95f};
    Text(world, menu, "Subtitle", {0, 2.55f - 0.9f, 0}, "THE CHICKENS ARE BACK", 0.26f, ui::palette::Accent,
         kMenuOrder + 3, true);

    Button& play = MakeAction(world, menu, HomeNames::Play, {0, 0.35f, 0}, {4.2f, 1.15f}, "ADVENTURE",
                              "icon.play", kGreen, kMenuOrder);
    play.AddListener(main, &Main::OnClick_Start);
    Button& endless = MakeAction(world, menu, HomeNames::Endless, {0, -1.05f, 0}, {4.2f, 1.0f}, "ENDLESS",
                                 "icon.star", ui::palette::ButtonFace, kMenuOrder);
    endless.AddListener(main, &Main::OnClick_StartEndless);
    home.EndlessBtn = Ref<Button>(&endless);
    GameObject& lock = world.CreateObject("UnlockGameObj", &endless.Object());
    MakeIcon(world, lock, "LockIcon", {1.75f, 0.3f, 0}, 0.62f, "icon.lock", kMenuOrder + 5);
    Text(world, lock, "LockNote", {0, -0.75f, 0}, "WIN LEVEL 4 TO OPEN", 0.2f, ui::palette::Text,
         kMenuOrder + 5);
    home.UnlockGameObj = &lock;

    // Settings, leaderboard and quit: round icon buttons in a row.
    Button& setting = MakeAction(world, menu, HomeNames::Setting, {-2.1f, -2.55f, 0}, {1.0f, 1.0f}, "",
                                 "icon.music", kSlate, kMenuOrder);
    setting.AddListener(main, &Main::OnClick_Setting);
    Button& board = MakeAction(world, menu, "btn_LeaderBoard", {-0.7f, -2.55f, 0}, {1.0f, 1.0f}, "",
                               "icon.leaderboard", kSlate, kMenuOrder);
    board.AddListener(main, &Main::OnClick_LeaderBoard);
    board.AddListener(home, &UnhideChickenMain::ShowLB);
    // SHARE: the share button goes at (0.7, -2.55) once sharing exists.
    GameObject& escape = world.CreateObject("EscapeGO", &menu);
    auto& back = escape.AddComponent<EscapeEvent>();
    Button& quit = MakeAction(world, menu, "btn_Exit", {2.1f, -2.55f, 0}, {1.0f, 1.0f}, "", "icon.close",
                              kSlate, kMenuOrder);
    quit.AddListener(back, &EscapeEvent::OnClick);

    // Reward places: the daily gift, free coins and the prize wheel are filled in by the reward
    // screens; until then the wheel panel opens and closes empty.
    RewardPlace(world, menu, "btn_DailyGift", {-1.25f, -3.9f, 0}, "GIFT", "icon.star");
    Button& freeCoins = RewardPlace(world, menu, "btn_FreeCoins", {1.25f, -3.9f, 0}, "FREE", "icon.coin");
    freeCoins.AddListener(main, &Main::OnClick_FreeCoins);
    Button& wheel = RewardPlace(world, menu, "btn_SpinWheel", {0, -4.95f, 0}, "WHEEL", "icon.coin");
    wheel.AddListener(home, &UnhideChickenMain::OpenSpinWheel);
    GameObject& wheelPanel = MakeScreen(world, canvas, "SpinWheelObj", 5.0f, "PRIZE WHEEL", ui::palette::Gold,
                                        "icon.star", kPopupOrder);
    Text(world, wheelPanel, "Note", {0, 0.3f, 0}, "The wheel is being built.", 0.28f, ui::palette::Text,
         kPopupOrder + 3);
    Button& closeWheel = MakeAction(world, wheelPanel, "btn_CloseWheel", {0, -1.3f, 0}, {2.4f, 0.9f}, "CLOSE",
                                    "icon.close", kSlate, kPopupOrder);
    closeWheel.AddListener(home, &UnhideChickenMain::CloseSpinWheel);
    home.SpinWheelObj = &wheelPanel;

    SettingsPopup popup = BuildSettingsPopup(world, canvas, menu, kPopupOrder);
    main.panel_Setting1 = popup.panel;
    main.panel_Setting2 = popup.body;
    popup.close->AddListener(main, &Main::OnClick_CloseSetting);
    home.VibrateOnObj = popup.vibrateOn;
    home.VibrateOffObj = popup.vibrateOff;
    popup.vibrateOn->GetComponent<Button>()->AddListener(home, &UnhideChickenMain::VibrateOff);
    popup.vibrateOff->GetComponent<Button>()->AddListener(home, &UnhideChickenMain::VibrateOn);

    BuildExitPanel(world, canvas, menu, back);
}
