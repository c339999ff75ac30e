// The screens around the battles: the loading scene, the home screen, the level map, the back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/GameMaster.h"
#include "game/screens/SelectLevel.h"
#include "game/screens/UnhideChickenMain.h"
#include "game/services/CSPlugin.h"
#include "game/services/LeaderboardController.h"
#include "game/services/LocalGameServices.h"
#include "game/services/LocalShareBridge.h"
#include "game/sound/FXSound.h"
#include "platform/headless/RecordingPlatform.h"
#include "support/LockStepAds.h"
#include "tests/game/screens/ScreenRig.h"

namespace {

TEST(Loading, OpensTheHomeScreenAfterOneSecondWhateverScenesIDLoadHolds) {
    struct Case {
        int scenesIdLoad;  // -1: never written
        std::string_view expected;
        bool logged;
    };
    const int loadingIndex = 2 + Scenes::kLevelCount + 1;
    for (const Case& c : {Case{-1, "Main", false}, Case{1, "Map_Level", false},
                          Case{loadingIndex, "Main", true}, Case{99, "Main", true}, Case{-5, "Main", true}}) {
        ScreenWorld m;
        if (c.scenesIdLoad != -1) m.world.Prefs().SetInt(Keys::ScenesIDLoad, c.scenesIdLoad);
        m.Start("Loading");
        m.Frames(50);
        EXPECT_EQ(m.Scene(), "Loading") << "still loading before its second is up";
        m.Frames(12);
        EXPECT_EQ(m.Scene(), c.expected) << c.scenesIdLoad;
        EXPECT_EQ(m.world.Log().Contains("not a scene to go on to"), c.logged) << c.scenesIdLoad;
    }
}

TEST(Loading, TheProgressBarFillsOverTheWait) {
    ScreenWorld m;
    m.Start("Loading");
    const float early = m.Find("ProgressBar")->LocalScale().x;
    m.Frames(30);
    const float half = m.Find("ProgressBar")->LocalScale().x;
    EXPECT_LT(early, 0.1f);
    EXPECT_NEAR(half, 0.5f, 0.05f);
}

TEST(GameMaster, ASecondCopyDestroysItsOwnObjectAndTheFirstSurvives) {
    ScreenWorld m;
    m.Start("Loading");
    GameMaster* first = GameMaster::instance.Get();
    ASSERT_NE(first, nullptr);
    m.Frames(62);  // on to the home screen, which carries a copy of its own
    ASSERT_EQ(m.Scene(), "Main");
    EXPECT_EQ(GameMaster::instance.Get(), first);
    int copies = 0;
    for (engine::GameObject* root : m.world.Roots())
        if (root->Name() == "GameMaster") ++copies;
    EXPECT_EQ(copies, 1);
}

TEST(HomeScreen, TheEndlessModeOpensOnceLevelFourIsWon) {
    struct Case {
        int totalLevelDone;  // -1: missing
        bool open;
    };
    for (const Case& c : {Case{-1, false}, Case{3, false}, Case{4, true}, Case{5, true}, Case{23, true},
                          Case{500, true}, Case{-7, false}}) {
        ScreenWorld m;
        if (c.totalLevelDone != -1) m.world.Prefs().SetInt(Keys::TotalLevelDone, c.totalLevelDone);
        m.Start("Main");
        EXPECT_EQ(m.Button("EndlessBtn").interactable, c.open) << c.totalLevelDone;
        EXPECT_EQ(m.Shown("UnlockGameObj"), !c.open) << c.totalLevelDone;
        auto* home = m.world.FindObjectOfType<UnhideChickenMain>();
        EXPECT_GE(home->checklevelUnlock, 0);
        EXPECT_LE(home->checklevelUnlock, 23);
    }
}

TEST(HomeScreen, TheChickensFlyInOneByOneEachWithItsSound) {
    ScreenWorld m;
    StartScene(m.world, "Main");  // the scene is built; its start runs in the next frame
    auto* home = m.world.FindObjectOfType<UnhideChickenMain>();
    ASSERT_EQ(home->chicken.size(), 5u);
    engine::AudioSource* fx = FXSound::THIS->fxSound.Get();
    const int before = fx->OneShotCount();
    std::vector<double> soundAt, shownAt;
    int shown = 0;
    double t = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const int sounds = fx->OneShotCount();
        m.world.Frame(0.01);
        if (frame > 0) t += 0.01;  // the first frame only starts the screen
        for (int s = sounds; s < fx->OneShotCount(); ++s) soundAt.push_back(t);
        int now = 0;
        for (const engine::ObjectRef& c : home->chicken) now += c.Get() && c->ActiveSelf();
        for (; shown < now; ++shown) shownAt.push_back(t);
    }
    EXPECT_EQ(fx->OneShotCount() - before, 5);
    ASSERT_EQ(soundAt.size(), 5u);
    ASSERT_EQ(shownAt.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(soundAt[std::size_t(i)], 0.05 * i, 0.011) << i;
        EXPECT_NEAR(shownAt[std::size_t(i)], 0.05 * (i + 1), 0.011) << i;
    }
}

// The free-coin button's badge with the videos left sits on the button's corner, above its caption's
// letters (whatever the caption: "ACTIVE" reaches the button's right end), and within the screen.
TEST(HomeScreen, TheVideoCountBadgeLeavesTheCaptionReadable) {
    ScreenWorld m;
    m.Start("Main");
    m.Frames(40);
    const engine::GameObject& badge = *m.Find("CountNumAdsBadge");
    const engine::Label& caption = *m.Find("FreeCoinBtnText")->GetComponent<engine::Label>();
    const engine::Vector2 size = badge.GetComponent<engine::Image>()->size;
    const float badgeBottom = badge.Position().y - size.y / 2;
    const float lettersTop = caption.Object().Position().y + caption.fontSize / 2;
    EXPECT_GE(badgeBottom, lettersTop) << "the badge covers the top of the caption";
    EXPECT_LE(badge.Position().x + size.x / 2, engine::Camera::PlayRect().maxX);
}

TEST(HomeScreen, TheCoinLabelFollowsTheBalanceWithinAFrame) {
    ScreenWorld m;
    m.world.Prefs().SetInt(Keys::GOLD, 120);
    m.Start("Main");
    EXPECT_EQ(m.Text("GoldText"), "GOLD: 120");
    m.world.Prefs().SetInt(Keys::GOLD, 4500);
    m.Frames(1);
    EXPECT_EQ(m.Text("GoldText"), "GOLD: 4500");
}

// Each switch of the settings has an icon of its own, one the painters draw.
TEST(HomeScreen, EverySettingsSwitchHasItsOwnIcon) {
    ScreenWorld m;
    m.Start("Main");
    m.Press("btn_Setting");
    m.Frames(1);
    std::vector<std::string> icons;
    for (const char* row :
         {"btn_Music", "btn_Sound", "VibrateOnObj", "btn_HighContrast", "btn_ScreenShake"}) {
        const engine::GameObject* icon = m.Find(row)->Parent()->FindChild("Icon");
        ASSERT_NE(icon, nullptr) << row;
        icons.push_back(icon->GetComponent<engine::Image>()->sprite);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"icon.music", "icon.sound", "icon.vibrate", "icon.star",
                                               "icon.shake"}));
}

// The vibration switch is kept like the sound switches: off stays off at the next home screen and
// at the next start of the game.
TEST(HomeScreen, VibrationSwitchedOffStaysOff) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("vibrate-" + std::to_string(::getpid()) + ".prefs");
    std::filesystem::remove(file);
    engine::WorldConfig config;
    config.preferencesFile = file;
    {
        ScreenWorld m(-1, config);
        m.Start("Main");
        EXPECT_EQ(UnhideChickenMain::CheckVibrate, 1);  // on for a new player
        m.Press("btn_Setting");
        m.Frames(1);
        m.Press("VibrateOnObj");  // the switch shows on: pressing it turns vibration off
        m.Frames(1);
        EXPECT_EQ(UnhideChickenMain::CheckVibrate, 0);
        EXPECT_TRUE(m.Shown("VibrateOffObj"));
        EXPECT_FALSE(m.Shown("VibrateOnObj"));
        m.world.Scenes().LoadScene("Level1");
        m.Frames(2);
        m.world.Scenes().LoadScene("Main");
        m.Frames(2);
        EXPECT_EQ(UnhideChickenMain::CheckVibrate, 0);
    }
    ScreenWorld again(-1, config);
    again.Start("Main");
    EXPECT_EQ(UnhideChickenMain::CheckVibrate, 0);
    again.Press("btn_Setting");
    again.Frames(1);
    EXPECT_TRUE(again.Shown("VibrateOffObj"));
    again.Press("VibrateOffObj");
    EXPECT_EQ(UnhideChickenMain::CheckVibrate, 1);
    EXPECT_EQ(again.world.Prefs().GetInt(Keys::Vibrate), 1);
    std::filesystem::remove(file);
}

// Each press of the settings popup is one click: CLOSE carries the panel's close and the home
// screen's, and the back key presses it.
TEST(HomeScreen, ClosingTheSettingsPlaysOneClick) {
    for (bool byKey : {false, true}) {
        ScreenWorld m;
        m.Start("Main");
        m.Frames(180);  // the chickens have landed, each with its sound
        m.Press("btn_Setting");
        m.Frames(1);
        const engine::AudioSource& fx = *FXSound::THIS.Get()->fxSound;
        const int before = fx.OneShotCount();
        if (byKey)
            m.Back();
        else
            m.Press("btn_CloseSetting");
        EXPECT_EQ(fx.OneShotCount() - before, 1) << byKey;
        EXPECT_EQ(fx.LastOneShot(), FXSound::THIS.Get()->ButtonClick);
        m.Frames(1);
        EXPECT_FALSE(m.Shown("panel_Setting1"));
        EXPECT_EQ(m.Mode(), GameState::HomeScene);
    }
}

TEST(HomeScreen, ButtonsLeadToTheMapAndTheEndlessModeInTheirModes) {
    {
        ScreenWorld m;
        m.Start("Main");
        m.Press("btn_Play");
        EXPECT_EQ(m.Mode(), GameState::BeforeStart);
        m.Frames(1);
        EXPECT_EQ(m.Scene(), "Map_Level");
    }
    {
        ScreenWorld m(4);
        m.Start("Main");
        m.Press("EndlessBtn");
        m.Frames(1);
        EXPECT_EQ(m.Scene(), "Endless");
        EXPECT_EQ(m.Mode(), GameState::EndlessScene);
    }
}

TEST(HomeScreen, TheSettingsPopupSetsItsModeAndItsDisplaySwitchesAreSaved) {
    ScreenWorld m;
    m.Start("Main");
    m.Press("btn_Setting");
    m.Frames(1);
    EXPECT_EQ(m.Mode(), GameState::SettingPopup);
    EXPECT_TRUE(m.Shown("panel_Setting1"));
    EXPECT_FALSE(m.Shown("btn_Play")) << "the menu hides under the popup";
    m.Press("btn_HighContrast");
    m.Press("btn_ScreenShake");
    EXPECT_EQ(m.world.Prefs().GetInt("HighContrastBullets"), 1);
    EXPECT_EQ(m.world.Prefs().GetInt("ScreenShakeOff"), 1);
    EXPECT_EQ(m.Find("btn_HighContrast")->GetComponent<engine::Image>()->sprite, "switch.on");
    EXPECT_EQ(m.Find("btn_ScreenShake")->GetComponent<engine::Image>()->sprite, "switch.off");
    m.Press("btn_CloseSetting");
    m.Frames(1);
    EXPECT_EQ(m.Mode(), GameState::HomeScene);
    EXPECT_FALSE(m.Shown("panel_Setting1"));
    EXPECT_TRUE(m.Shown("btn_Play"));
}

// What the map shows for a given "TotalLevelDone".
TEST(LevelMap, OpensLevelsUpToTheFirstNotYetWon) {
    struct Case {
        int totalLevelDone;  // -1: missing
        int open;            // levels open, the last one selected
    };
    for (const Case& c : {Case{-1, 1}, Case{3, 4}, Case{5, 6}, Case{22, 23}, Case{23, 23}, Case{99, 23}}) {
        ScreenWorld m;
        if (c.totalLevelDone != -1) m.world.Prefs().SetInt(Keys::TotalLevelDone, c.totalLevelDone);
        m.Start("Map_Level");
        m.Frames(1);
        const int selected = c.open - 1;
        for (int i = 0; i < 23; ++i) {
            engine::Button& b = m.Button("btn_Level" + std::to_string(i + 1));
            EXPECT_EQ(b.interactable, i < c.open) << c.totalLevelDone << " level " << i + 1;
            EXPECT_EQ(b.Object().Child(0)->ActiveSelf(), i < c.open && i != selected)
                << c.totalLevelDone << " decoration " << i + 1;
            if (i < 22) {
                EXPECT_EQ(m.world.FindObjectOfType<SelectLevel>()->ConnectLV[std::size_t(i)]->ActiveSelf(),
                          i + 1 < c.open)
                    << c.totalLevelDone << " path " << i;
            }
        }
        EXPECT_EQ(m.Text("Selected"), std::to_string(c.open)) << c.totalLevelDone;
        const engine::Vector3 zone = m.Find("SaveZone")->Position();
        const engine::Vector3 button = m.Find("btn_Level" + std::to_string(c.open))->Position();
        EXPECT_NEAR(zone.x, button.x, 1e-4f);
        EXPECT_NEAR(zone.y, button.y, 1e-4f);
        EXPECT_TRUE(m.Find("ScrollView")->GetComponent<engine::ScrollView>()->inertia);
    }
}

// The map opens with the level to play next wholly in view under its header, at every progress and
// on screens from a short window to a tall phone (the view is laid out under the header).
TEST(LevelMap, OpensWithTheNextLevelInFullView) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1600}, std::pair{1000, 800}})
        for (int done = 0; done <= 23; ++done) {
            ScreenWorld m(done);
            m.world.Camera().SetScreenSize(width, height);
            m.Start("Map_Level");
            m.Frames(1);
            const engine::ScrollView& view = *m.Find("ScrollView")->GetComponent<engine::ScrollView>();
            const engine::Button& next = m.Button("btn_Level" + std::to_string(std::min(done + 1, 23)));
            const engine::Vector3 at = next.Object().Position();
            for (const float dy : {-next.size.y / 2, next.size.y / 2})
                EXPECT_TRUE(view.ContainsPoint({at.x, at.y + dy}))
                    << width << "x" << height << ", " << done << " won: level " << std::min(done + 1, 23)
                    << " at y " << at.y;
        }
}

// A tap on a level not yet open says so: the refusal sound and a short shake of the button, which
// comes to rest upright; nothing opens and nothing is stored.
TEST(LevelMap, ALockedLevelRefusesATapWithASoundAndAShake) {
    ScreenWorld m(1);
    m.Start("Map_Level");
    m.Frames(2);
    engine::Button& locked = m.Button("btn_Level3");
    ASSERT_FALSE(locked.interactable);
    const engine::Vector2 at = m.world.Camera().WorldToScreenPoint(locked.Object().Position());
    m.world.Input().PushPointerDown(at);
    m.Frames(1);
    m.world.Input().PushPointerUp(at);
    m.Frames(1);
    EXPECT_EQ(FXSound::THIS->fxSound->LastOneShot(), FXSound::THIS->DisActiveBtn);
    EXPECT_FALSE(m.Shown("panel_BeforePlay"));
    EXPECT_FALSE(m.world.Prefs().HasKey(Keys::Level));
    float turned = 0;
    for (int i = 0; i < 20; ++i, m.Frames(1))
        turned = std::max(turned, std::fabs(locked.Object().LocalRotation()));
    EXPECT_GT(turned, 5.0f) << "the button shakes";
    m.Frames(30);
    EXPECT_EQ(locked.Object().LocalRotation(), 0.0f) << "and comes to rest";
    m.world.Input().PushPointerDown(at);
    m.Frames(1);
    m.world.Input().PushPointerMove(at + engine::Vector2{0, 200});  // a drag is a scroll, not a tap
    m.Frames(1);
    m.world.Input().PushPointerUp(at + engine::Vector2{0, 200});
    FXSound::THIS->fxSound->PlayOneShot(FXSound::THIS->ButtonClick);
    m.Frames(1);
    EXPECT_EQ(FXSound::THIS->fxSound->LastOneShot(), FXSound::THIS->ButtonClick) << "no refusal after a drag";
}

TEST(LevelMap, ALevelPressStoresItsIndexAndOpensTheShopOverTheMap) {
    ScreenWorld m(5);
    m.Start("Map_Level");
    m.Press("btn_Level3");
    EXPECT_EQ(m.world.Prefs().GetInt(Keys::Level), 2);
    m.Frames(1);
    EXPECT_TRUE(m.Shown("panel_BeforePlay"));
    EXPECT_EQ(m.Text("text_Level"), "LEVEL 3");
    EXPECT_FALSE(m.Shown("EscapeGO"));
    EXPECT_EQ(m.Scene(), "Map_Level") << "the shop's start loads the level, not the map";

    // Back to the map: its selection starts again at the newest level, and its back key works.
    m.Back();
    EXPECT_FALSE(m.Shown("panel_BeforePlay"));
    EXPECT_TRUE(m.Shown("EscapeGO"));
    EXPECT_EQ(m.Text("Selected"), "6");
    EXPECT_EQ(m.world.Time().TimeScale(), 1.0f);

    // The shop's own back button brings the map back as well (the map shows the levels around the
    // newest, the sixth).
    m.Press("btn_Level5");
    m.Frames(1);
    m.Press("btn_Back");
    m.Frames(1);
    EXPECT_TRUE(m.Shown("btn_Level5"));
    EXPECT_TRUE(m.Shown("EscapeGO"));

    m.Press("btn_Level4");
    m.Frames(1);
    m.Press("btn_Start");
    m.Frames(1);
    EXPECT_EQ(m.Scene(), "Level4");
    EXPECT_EQ(m.Mode(), GameState::AdventureScene);
}

TEST(BackKey, EveryScreenGoesWhereAPlayerExpects) {
    {  // map -> home, the mode left as it was
        ScreenWorld m;
        m.Start("Map_Level");
        m.Back();
        m.Settle();
        EXPECT_EQ(m.Scene(), "Main");
        EXPECT_EQ(m.Mode(), GameState::BeforeStart);
    }
    {  // settings popup -> home screen, the popup's mode left
        ScreenWorld m;
        m.Start("Main");
        m.Press("btn_Setting");
        m.Frames(1);
        m.Back();
        EXPECT_FALSE(m.Shown("panel_Setting1"));
        EXPECT_TRUE(m.Shown("btn_Play"));
        EXPECT_FALSE(m.Shown("panel_Exit")) << "one back key, one step back";
        EXPECT_EQ(m.Mode(), GameState::HomeScene);
    }
    {  // the shop's booster help -> its cards; then the shop closes over the map; reopened, it
        // shows its cards with START again, whatever view it was left on
        ScreenWorld m(2);
        m.Start("Map_Level");
        m.Press("btn_Level2");
        m.Frames(1);
        m.Press("btn_Info");
        m.Frames(1);
        EXPECT_FALSE(m.Shown("btn_Start"));
        m.Back();
        EXPECT_TRUE(m.Shown("panel_BeforePlay"));
        EXPECT_TRUE(m.Shown("btn_Start"));
        m.Back();
        EXPECT_FALSE(m.Shown("panel_BeforePlay"));
        EXPECT_EQ(m.Scene(), "Map_Level");
        m.Press("btn_Level2");
        m.Frames(1);
        m.Press("btn_Info");
        m.Frames(1);
        m.Find("panel_BeforePlay")->SetActive(false);  // left on the help (a scene change, say)
        m.Press("btn_Level2");
        m.Frames(1);
        EXPECT_TRUE(m.Shown("btn_Start"));
        EXPECT_FALSE(m.Shown("btn_InfoBack"));
    }
    {  // home -> the quit confirmation; back again plays on; yes quits
        ScreenWorld m;
        m.Start("Main");
        m.Back();
        EXPECT_TRUE(m.Shown("panel_Exit"));
        EXPECT_FALSE(m.Shown("btn_Play"));
        m.Back();
        EXPECT_FALSE(m.Shown("panel_Exit"));
        EXPECT_TRUE(m.Shown("btn_Play"));
        EXPECT_FALSE(m.device.quitRequested);
        m.Back();
        m.Press("btn_Yes");
        EXPECT_TRUE(m.device.quitRequested);
    }
}

// The screens with the local game services and share bridge plugged in, pressed by real taps.
struct WithServices : ::testing::Test, ScreenWorld {
    // The process id keeps test processes that run at the same time out of each other's files.
    // SetUp still clears the folder, in case an earlier run with the same id left something.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexmoor-home-" + std::to_string(getpid()));
    std::unique_ptr<LocalGameServices> games;
    std::unique_ptr<LocalShareBridge> bridge;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        device.dataPath = dir;
        world.Platform().dataPath = dir;
        LocalGameServicesSettings boards;
        // The order here decides the row numbers in the overlay: LbScore2 is the levels won and
        // LbScore3 the coins.
        boards.boards = {{LeaderboardController::kHiscoreBoard, "BEST SCORE"},
                         {LeaderboardController::kUnlockmapBoard, "LEVELS WON"},
                         {LeaderboardController::kTotalcoinsBoard, "COINS"}};
        // A fixed time in place of the clock, so nothing in these tests depends on when they run.
        boards.now = [] { return std::string("2026-12-24 20:00"); };
        games = std::make_unique<LocalGameServices>(boards, &world.Log());
        world.Platform().gameServices = games.get();
        bridge = std::make_unique<LocalShareBridge>(world.Platform(), &world.Log());
        world.Platform().shareBridge = bridge.get();
    }
    void TearDown() override {
        // The platform holds plain pointers to objects this fixture owns. The fixture's members
        // are destroyed before its Menus base, so the world outlives both services and must not
        // keep pointing at them.
        world.Platform().gameServices = nullptr;
        world.Platform().shareBridge = nullptr;
        std::filesystem::remove_all(dir);
    }
    // The services get their turn before the world, so an overlay can deal with a back key ahead
    // of the scene beneath it. With Frames alone they would get no turn at all.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            games->Frame(world);
            bridge->Frame(world);
            world.Frame(kFrame);
        }
    }
    // A finger's tap on the named button where the layout put it: down in one frame, up in the next.
    void Tap(std::string_view name) {
        engine::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        // Pointer events take screen coordinates, while the layout gives world positions. The
        // point is worked out once, so the finger lifts where it went down even if the button has
        // moved in between.
        const engine::Vector2 at = world.Camera().WorldToScreenPoint(o->Position());
        world.Input().PushPointerDown(at);
        Step(1);
        world.Input().PushPointerUp(at);
        Step(1);
    }
};

TEST_F(WithServices, TheLeaderboardButtonReportsAndOpensTheBoardsAndTheirBackKeyClosesOnlyThem) {
    world.Prefs().SetInt(Keys::TotalLevelDone, 4);
    world.Prefs().SetInt(Keys::GOLD, 900);
    StartScene(world, "Main");
    Step(30);  // the scene starts and signs in, the chickens are in
    engine::AudioSource* fx = FXSound::THIS->fxSound.Get();
    // Counted after half a second, because the chickens' sounds go through the same source and
    // would otherwise be added to the click.
    const int sounds = fx->OneShotCount();
    Tap("btn_LeaderBoard");
    EXPECT_EQ(fx->OneShotCount() - sounds, 1) << "one press, one click";
    Step(1);
    ASSERT_TRUE(Shown("LeaderboardOverlay"));
    EXPECT_EQ(Text("LbScore2"), "4");
    EXPECT_EQ(Text("LbScore3"), "900");
    EXPECT_TRUE(world.Log().Contains("ShowLB_Android"));

    world.Input().PushBackKey();
    Step(2);
    EXPECT_FALSE(Shown("LeaderboardOverlay"));
    EXPECT_FALSE(Shown("panel_Exit")) << "one back key, one step back";
    EXPECT_TRUE(Shown("btn_Play"));
}

TEST_F(WithServices, TheShareButtonSendsTheBestScoreThroughTheShareSheet) {
    world.Prefs().SetInt(Keys::BestScoreAll, 345);
    StartScene(world, "Main");
    Step(2);
    Tap("btn_Share");
    EXPECT_TRUE(bridge->Sent().empty()) << "the share waits a second first";
    // Tap took two frames, so little of the second had passed at the check above. 65 more frames
    // are about 1.08 seconds, enough for the share to go out exactly once.
    Step(65);
    ASSERT_EQ(bridge->Sent().size(), 1u);
    const engine::Intent* intent = bridge->Sent()[0].Target();
    ASSERT_NE(intent, nullptr);
    EXPECT_NE(intent->Text(engine::Intent::EXTRA_TEXT).find("My Best Score| 345 | download"),
              std::string::npos);
    EXPECT_EQ(device.clipboard, intent->Text(engine::Intent::EXTRA_TEXT));
    EXPECT_EQ(intent->UriExtra(engine::Intent::EXTRA_STREAM).text,
              "file://" + (dir / "screenshot.png").string());
}

TEST_F(WithServices, TheLeaderboardOverThePausedBattleClosesOnTheBackKeyAndThePauseStays) {
    StartScene(world, "Level1");
    Step(3);
    Press("PauseBtn");
    Step(1);
    Press("btn_Quit");  // the leaderboard
    Step(1);
    ASSERT_TRUE(Shown("LeaderboardOverlay"));
    world.Input().PushBackKey();
    Step(2);
    EXPECT_FALSE(Shown("LeaderboardOverlay"));
    EXPECT_TRUE(Shown("panel_Pause")) << "one back key, one step back";
    // Closing the overlay must not restart the battle: the pause panel and a time scale of 0 both
    // have to survive it. Frames still run at that scale, which is how the overlay can open and
    // close here.
    EXPECT_EQ(world.Time().TimeScale(), 0.0f);
}

// Every window the game may be shown in: the reference window, a tall phone with a notch, a wide
// window. The home screen's buttons stay inside the safe area without covering each other, and the
// map keeps its header in view and level 1 on screen above the bottom edge.
// The advertisement banner along the bottom of the screen leaves every home button whole above it,
// and on the map (where a battle left for home leaves it up) the first level with its ring, in a
// short window and a tall one.
TEST(MenusFit, TheBannerCoversNoHomeButtonNorTheFirstLevel) {
    const struct {
        const char* scene;
        std::vector<const char*> objects;
    } screens[] = {{"Main",
                    {"btn_Play", "EndlessBtn", "btn_Setting", "btn_LeaderBoard", "btn_Share", "btn_Exit",
                     "dailyRewardBtn", "FreeCoinBtn", "btn_SpinWheel"}},
                   {"Map_Level", {"btn_Level1", "SaveZone"}}};
    for (const auto& screen : screens)
        for (const auto& [width, height] :
             {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{800, 900}}) {
            SCOPED_TRACE(std::string(screen.scene) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            LockStepAds ads;
            ads.MakeWorld({});
            ads.world->Camera().SetScreenSize(width, height);
            RegisterScenes(ads.world->Scenes());
            StartScene(*ads.world, screen.scene);
            ads.Seconds(1.5);  // the chickens are in, the banner has loaded
            CSPlugin::ShowBannerAd();
            ads.Frames(2);
            engine::GameObject* strip = ads.world->Find("AdBannerStrip");
            ASSERT_NE(strip, nullptr) << "the banner is up";
            const float top = strip->Position().y + strip->GetComponent<engine::Image>()->size.y / 2;
            for (const char* name : screen.objects) {
                const engine::GameObject* o = ads.world->Find(name);
                ASSERT_NE(o, nullptr) << name;
                const auto* button = o->GetComponent<engine::Button>();
                const float half = (button ? button->size.y : o->GetComponent<engine::Image>()->size.y) / 2;
                const float bottom = o->Position().y - half * o->LossyScale().y;
                EXPECT_GE(bottom, top) << name << " reaches under the banner";
            }
            ads.Close();
        }
}

TEST(MenusFit, EveryPortraitWindowShowsTheWholeMenuAndTheMap) {
    struct Case {
        int width, height;
        engine::ScreenInsets insets;
    };
    for (const Case& c : {Case{540, 960, {}}, Case{1080, 2400, {0, 110, 0, 60}}, Case{800, 900, {}},
                          Case{540, 960, {0, 70, 0, 40}}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        struct Box {
            std::string name;
            engine::Rect rect;
        };
        auto rectOf = [](const engine::GameObject& o, engine::Vector2 sz) {
            const engine::Vector3 p = o.Position();
            return engine::Rect{p.x - sz.x / 2, p.y - sz.y / 2, p.x + sz.x / 2, p.y + sz.y / 2};
        };
        auto inside = [](const engine::Rect& r, const engine::Rect& in) {
            constexpr float e = 1e-3f;
            return r.minX >= in.minX - e && r.maxX <= in.maxX + e && r.minY >= in.minY - e &&
                   r.maxY <= in.maxY + e;
        };
        {
            ScreenWorld m;
            m.world.Camera().SetScreenSize(c.width, c.height);
            m.world.Camera().SetSafeInsets(c.insets);
            m.Start("Main");
            m.Frames(40);  // the chickens are in
            const engine::Rect safe = m.world.Camera().SafeRect();
            std::vector<Box> buttons;
            for (const char* name : {"btn_Play", "EndlessBtn", "btn_Setting", "btn_LeaderBoard", "btn_Share",
                                     "btn_Exit", "dailyRewardBtn", "FreeCoinBtn", "btn_SpinWheel"}) {
                engine::Button& b = m.Button(name);
                buttons.push_back({name, rectOf(b.Object(), b.size)});
                EXPECT_TRUE(inside(buttons.back().rect, safe)) << size << " " << name;
            }
            buttons.push_back(
                {"GoldText", rectOf(*m.Find("Coins"), m.Find("Coins")->GetComponent<engine::Image>()->size)});
            EXPECT_TRUE(inside(buttons.back().rect, safe)) << size << " coins";
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    const engine::Rect& a = buttons[i].rect;
                    const engine::Rect& b = buttons[j].rect;
                    const bool apart =
                        a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY;
                    EXPECT_TRUE(apart) << size << " " << buttons[i].name << " covers " << buttons[j].name;
                }
        }
        {
            ScreenWorld m;
            m.world.Camera().SetScreenSize(c.width, c.height);
            m.world.Camera().SetSafeInsets(c.insets);
            m.Start("Map_Level");
            const engine::Rect safe = m.world.Camera().SafeRect();
            engine::Button& exit = m.Button("btn_Exit");
            EXPECT_TRUE(inside(rectOf(exit.Object(), exit.size), safe)) << size << " back button";
            auto* scroll = m.Find("ScrollView")->GetComponent<engine::ScrollView>();
            const engine::Rect view = rectOf(scroll->Object(), scroll->viewport);
            EXPECT_TRUE(inside(view, safe)) << size;
            engine::GameObject& header = *m.Find("Header");
            EXPECT_NEAR(view.maxY, rectOf(header, header.GetComponent<engine::Image>()->size).minY, 1e-3f)
                << size << " under the header";
            engine::Button& first = m.Button("btn_Level1");
            EXPECT_TRUE(inside(rectOf(first.Object(), first.size), view)) << size << " level 1 in sight";
        }
    }
}
}  // namespace
