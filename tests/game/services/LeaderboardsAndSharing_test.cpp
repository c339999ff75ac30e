#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/Names.h"
#include "game/services/LeaderboardController.h"
#include "game/services/LocalGameServices.h"
#include "game/services/LocalShareBridge.h"
#include "game/services/ShareScreenShot.h"
#include "game/sound/FXSound.h"
#include "platform/headless/RecordingPlatform.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The process id keeps test processes running side by side out of each other's folders. Within one
// process the same name gives the same path again, so what an earlier test left there is removed
// first.
std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("vexmoor-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The order of the boards matters to the tests: the overlay's labels are numbered by row, so
// LbScore2 belongs to LEVELS WON and LbScore3 to COINS.
LocalGameServicesSettings Boards(bool signIn, std::filesystem::path file = {}) {
    LocalGameServicesSettings s;
    s.signInSucceeds = signIn;
    s.file = std::move(file);
    s.boards = {{LeaderboardController::kHiscoreBoard, "BEST SCORE"},
                {LeaderboardController::kUnlockmapBoard, "LEVELS WON"},
                {LeaderboardController::kTotalcoinsBoard, "COINS"}};
    // A fixed clock lets the "reported ..." label be compared as exact text.
    s.now = [] { return std::string("2026-12-24 20:00"); };
    return s;
}

// The world is declared before the services, so it is destroyed after them and the log they point
// to outlives them.
struct Services : ::testing::Test {
    engine::World world;
    std::unique_ptr<LocalGameServices> games;
    LeaderboardController* lb = nullptr;

    // Kept apart from the fixture's set-up so that a test can store preferences first, which the
    // report after the sign-in then reads.
    void Build(bool signIn, std::filesystem::path file = {}) {
        games = std::make_unique<LocalGameServices>(Boards(signIn, std::move(file)), &world.Log());
        world.Platform().gameServices = games.get();
        lb = &world.CreateObject("LeaderboardController").AddComponent<LeaderboardController>();
    }
    // The services go first, so a sign-in asked for during one world frame is answered in the next
    // pass: frame 1 asks, frame 2 logs the result.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (games) games->Frame(world);
            world.Frame(kFrame);
        }
    }
    // Goes through the input queue at the button's place on the screen instead of calling its
    // handler. A failed ASSERT here leaves this helper but not the calling test.
    void Press(std::string_view name) {
        engine::GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->GetComponent<engine::Button>(), nullptr) << name;
        const engine::Vector2 at = world.Camera().WorldToScreenPoint(o->Position());
        world.Input().PushPointerDown(at);
        world.Input().PushPointerUp(at);
        Frames(1);
    }
};

TEST_F(Services, ASuccessfulSignInReportsTheBestScoreOnTheMainThread) {
    world.Prefs().SetInt(Keys::BestScoreAll, 345);
    Build(true);
    Frames(1);  // the scene starts and asks for the sign-in
    EXPECT_FALSE(world.Log().Contains("Login"));
    Frames(1);
    EXPECT_TRUE(world.Log().Contains("Login Sucess"));
    EXPECT_EQ(games->Best(LeaderboardController::kHiscoreBoard), 345);
    // nullopt means that nothing was ever reported, unlike a best of 0: the sign-in reports the
    // best score and leaves this board alone.
    EXPECT_EQ(games->Best(LeaderboardController::kUnlockmapBoard), std::nullopt);
    EXPECT_EQ(lb->leaderboard_totalcoins, LeaderboardController::kTotalcoinsBoard);
}

TEST_F(Services, AFailedSignInSkipsEveryReportButTheScreenStillOpensAndTheBackKeyClosesIt) {
    world.Prefs().SetInt(Keys::GOLD, 50);
    Build(false);
    Frames(2);
    EXPECT_TRUE(world.Log().Contains("Login failed"));
    lb->ShowLeaderBoard();
    EXPECT_TRUE(world.Log().Contains("ShowLB_Android"));
    Frames(1);
    // The 50 coins were there to report, but without a sign-in no report is made, and the row
    // shows "-" instead of a number.
    EXPECT_EQ(games->Reports(), 0);
    ASSERT_NE(world.Find("LeaderboardOverlay"), nullptr);
    EXPECT_EQ(world.Find("LbScore3")->GetComponent<engine::Label>()->Text(), "-");
    world.Input().PushBackKey();
    Frames(1);
    EXPECT_EQ(world.Find("LeaderboardOverlay"), nullptr);
}

TEST_F(Services, EachPressReportsAllThreeAgainABoardKeepsItsBestAndTheFileKeepsThem) {
    const auto dir = FreshFolder("boards");
    const auto file = dir / "leaderboards.txt";
    Build(true, file);
    world.Prefs().SetInt(Keys::TotalLevelDone, 4);
    world.Prefs().SetInt(Keys::GOLD, 900);
    Frames(2);
    const int afterSignIn = games->Reports();  // "BestScoreAll" missing: 0 is reported
    EXPECT_EQ(games->Best(LeaderboardController::kHiscoreBoard), 0);
    lb->ShowLeaderBoard();
    world.Prefs().SetInt(Keys::GOLD, 120);
    lb->ShowLeaderBoard();
    // Two presses with three boards each make 6 reports, even where a value has not changed.
    EXPECT_EQ(games->Reports(), afterSignIn + 6);
    // The second press reported 120, which does not replace the 900 of the first.
    EXPECT_EQ(games->Best(LeaderboardController::kTotalcoinsBoard), 900);
    Frames(1);
    EXPECT_EQ(world.Find("LbScore2")->GetComponent<engine::Label>()->Text(), "4");
    EXPECT_EQ(world.Find("LbWhen3")->GetComponent<engine::Label>()->Text(), "reported 2026-12-24 20:00");
    Press("LbClose");
    EXPECT_EQ(world.Find("LeaderboardOverlay"), nullptr);

    // The next run reads the file once this one has let it go (one writer at a time).
    world.Platform().gameServices = nullptr;
    // The world lives on after this, so the platform's plain pointer is cleared before the object
    // behind it is destroyed.
    games.reset();
    LocalGameServices reopened(Boards(true, file));
    EXPECT_EQ(reopened.Best(LeaderboardController::kTotalcoinsBoard), 900);
    EXPECT_EQ(reopened.Best(LeaderboardController::kUnlockmapBoard), 4);
    std::filesystem::remove_all(dir);
}

// The share, with a capture that writes a marker file and notes whether the intent was sent yet.
struct Share : ::testing::Test {
    headless::RecordingPlatform device;
    engine::World world;
    std::filesystem::path dir = FreshFolder("share");
    // Declared after the world, so it is destroyed first, while the platform and log it was given
    // still exist.
    std::unique_ptr<LocalShareBridge> bridge;
    ShareScreenShot* share = nullptr;
    int captures = 0;
    bool capturedBeforeIntent = false;

    void SetUp() override {
        world.Platform().Use(device);
        world.Platform().dataPath = dir;
        bridge = std::make_unique<LocalShareBridge>(world.Platform(), &world.Log(),
                                                    [this](const std::filesystem::path& file, std::string&) {
                                                        ++captures;
                                                        // True only if the image is written before the
                                                        // intent goes out. It suits one share per test: at a
                                                        // second one the first intent would already be in
                                                        // the list.
                                                        capturedBeforeIntent = bridge->Sent().empty();
                                                        std::ofstream(file) << "frame";
                                                        return true;
                                                    });
        world.Platform().shareBridge = bridge.get();
        share = &world.CreateObject("Share").AddComponent<ShareScreenShot>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            bridge->Frame(world);
            world.Frame(kFrame);
        }
    }
};

TEST_F(Share, TheIntentCarriesTheExactTextTheImageAndTheChooserAndTheTextReachesTheClipboard) {
    world.Prefs().SetInt(Keys::BestScoreAll, 345);
    Frames(1);
    share->ButtonShare();
    EXPECT_TRUE(share->isProcessing);
    // Just over one second of game time, enough for the whole sequence to finish.
    Frames(61);
    ASSERT_EQ(bridge->Sent().size(), 1u);
    EXPECT_FALSE(share->isProcessing);
    // What is sent is the chooser, which carries the title; the intent with the text and the image
    // is its target.
    const engine::Intent& chooser = bridge->Sent()[0];
    EXPECT_EQ(chooser.Text(engine::Intent::EXTRA_TITLE), "YO! I Love This Game!");
    ASSERT_NE(chooser.Target(), nullptr);
    const engine::Intent& intent = *chooser.Target();
    const std::string text =
        "Join this exciting battle with me right now,my friends|Torvane-Vexmoor- |My Best Score| 345 | "
        "download ";
    EXPECT_EQ(intent.Action(), engine::Intent::ACTION_SEND);
    EXPECT_EQ(intent.Type(), "image/png");
    EXPECT_EQ(intent.Text(engine::Intent::EXTRA_TEXT), text);
    EXPECT_EQ(intent.Text(engine::Intent::EXTRA_SUBJECT), "Torvane-Vexmoor");
    EXPECT_EQ(intent.UriExtra(engine::Intent::EXTRA_STREAM).text,
              "file://" + (dir / "screenshot.png").string());
    EXPECT_EQ(device.clipboard, text);
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(capturedBeforeIntent);
    EXPECT_TRUE(std::filesystem::exists(dir / "screenshot.png"));
    Frames(1);
    EXPECT_NE(world.Find("ShareNotice"), nullptr);
    // The notice is gone within about 2.2 s (130 / 60).
    Frames(130);
    EXPECT_EQ(world.Find("ShareNotice"), nullptr);
}

TEST_F(Share, WhilePausedTheSequenceWaitsAndFurtherPressesOnlyRefreshTheScore) {
    Frames(1);
    // At scale 0 the frames still run but game time stands still, so the two waits of 120 frames
    // bring the sequence no further.
    world.Time().SetTimeScale(0);
    share->ButtonShare();
    EXPECT_EQ(share->shareScore, "0");  // no best score yet
    Frames(120);
    world.Prefs().SetInt(Keys::BestScoreAll, 80);
    share->ButtonShare();
    EXPECT_EQ(share->shareScore, "80");
    Frames(120);
    EXPECT_TRUE(bridge->Sent().empty());
    world.Time().SetTimeScale(1);
    Frames(62);
    // The second press at 80 started no sequence of its own. The text is put together when the
    // intent is made, so it holds 80 and not the 0 of the first press.
    ASSERT_EQ(bridge->Sent().size(), 1u);  // one sequence, with the score as last pressed
    EXPECT_NE(bridge->Sent()[0].Target()->Text(engine::Intent::EXTRA_TEXT).find("Score| 80 |"),
              std::string::npos);
    EXPECT_EQ(captures, 1);
}

// The bridge gets no capture function here, and its Frame is never called: the world's frames
// alone carry the sequence to the sending. A missing image does not stop the share.
TEST(ShareHeadless, WithoutACaptureTheShareIsSentAndTheMissingScreenshotLogged) {
    engine::World world;
    LocalShareBridge bridge(world.Platform(), &world.Log());
    world.Platform().shareBridge = &bridge;
    world.Platform().dataPath = std::filesystem::temp_directory_path();
    auto& share = world.CreateObject("Share").AddComponent<ShareScreenShot>();
    world.Frame(kFrame);
    share.ButtonShare();
    for (int i = 0; i < 70; ++i) world.Frame(kFrame);
    EXPECT_EQ(bridge.Sent().size(), 1u);
    EXPECT_TRUE(world.Log().Contains("Share: no screenshot written (nothing is drawn in this run)"));
}
}  // namespace
