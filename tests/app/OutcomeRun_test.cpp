// A battle framed end to end, in one run as a player plays it: lost, revived after a rewarded video
// paid out on the network's thread, then won and recorded.

#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "app/FocusPause.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleStats.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/Defeat.h"
#include "game/screens/PlayScenes.h"
#include "game/screens/Victory.h"
#include "game/services/LocalAdNetwork.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct OutcomeRun : ::testing::Test {
    std::unique_ptr<LocalAdNetwork> net;  // made first, so it outlives the world
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        LocalAdSettings s;
        s.lockStep = true;
        s.videoSeconds = 3;
        net = std::make_unique<LocalAdNetwork>(s);
        engine::WorldConfig config;
        config.seed = 1;
        world = std::make_unique<engine::World>(config);
        world->Platform().adNetwork = net.get();
        RegisterScenes(world->Scenes());
        StartScene(*world, "Level1");
    }
    void TearDown() override {
        net->Silence();
        world.reset();
        net.reset();
    }
    void Frame() {
        net->Frame(*world, kFrame);
        world->Frame(kFrame);
    }
    bool Shown(std::string_view name) { return world->Find(name) != nullptr; }
    // Frames until `name` is shown, at most `limit`.
    bool RunUntilShown(std::string_view name, int limit, Autoplay* player = nullptr) {
        for (int i = 0; i < limit && !Shown(name); ++i) {
            if (player) player->Step(*world, kFrame);
            Frame();
        }
        return Shown(name);
    }
    // A tap on the named button, through the pointer.
    void Tap(std::string_view name) {
        engine::GameObject* o = world->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vector2 at = world->Camera().WorldToScreenPoint(o->Position());
        world->Input().PushPointerDown(at);
        Frame();
        world->Input().PushPointerUp(at);
        Frame();
    }
    GameManagerBehavior& Battle() { return *world->FindComponent<GameManagerBehavior>(Objects::GameManager); }
};

TEST_F(OutcomeRun, LostRevivedByAVideoThenWonAndRecorded) {
    for (int i = 0; i < 60 * 12; ++i) Frame();  // into the second wave
    // The ship is lost as an enemy's hit loses it.
    world->Find(Objects::PlayerIngame)->SetActive(false);
    Battle().Defeat();
    ASSERT_TRUE(RunUntilShown("panel_Defeat", 120));
    for (int i = 0; i < 120; ++i) Frame();  // the count-up, and the video loaded long ago
    ASSERT_TRUE(world->Find("btn_TakeHeath")->GetComponent<engine::Button>()->interactable);
    const int score = Battle().Score();

    Tap("btn_TakeHeath");
    EXPECT_EQ(Defeat::isTakeHeath, 1);
    // The video's screen covers the game: its time stands still, and the video pays at its end
    // while the ship is still lost under it.
    Frame();
    ASSERT_TRUE(Shown("AdOverlay"));
    const double covered = world->Time().GameTime();
    for (int i = 0; i < 60 * 4; ++i) Frame();
    EXPECT_EQ(net->GetCounts().rewardsPaid, 1);
    EXPECT_EQ(Defeat::isTakeHeath, 0) << "paid";
    EXPECT_EQ(world->Time().GameTime(), covered) << "time stands still under the video";
    EXPECT_FALSE(Shown(Objects::PlayerIngame)) << "no ship under the video's screen";
    EXPECT_EQ(BattleStats::revives, 0);
    // It comes back as the video closes, and the battle can be paused again.
    Tap("AdClose");
    EXPECT_FALSE(Shown("AdOverlay"));
    Frame();  // the first frame the game sees again
    ASSERT_TRUE(Shown(Objects::PlayerIngame)) << "the payout revives";
    EXPECT_FALSE(Shown("panel_Defeat"));
    EXPECT_EQ(BattleStats::revives, 1);
    EXPECT_FALSE(Battle().gameOver);
    EXPECT_EQ(Battle().Score(), score);
    EXPECT_GT(world->Time().GameTime(), covered);
    ASSERT_TRUE(Shown("PauseBtn")) << "the pause button is back";
    EXPECT_EQ(PauseForFocusLoss(*world), FocusPause::PauseButton);
    EXPECT_TRUE(Shown("panel_Pause"));
    const double paused = world->Time().GameTime();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(world->Time().GameTime(), paused);
    Tap("btn_Resume");

    Autoplay player;
    ASSERT_TRUE(RunUntilShown("panel_Victory", 60 * 120, &player)) << "won after the revive";
    const auto* victory = world->Find("panel_Victory")->GetComponent<Victory>();
    for (int i = 0; i < 60 * 20 && !victory->Complete(); ++i) Frame();
    ASSERT_TRUE(victory->Complete());
    const int S = Battle().Score(), T = Battle().TIME();
    EXPECT_GT(S, score);
    EXPECT_EQ(world->Prefs().GetInt(Keys::HighScore(1)), 2 * S - 10 * T);
    EXPECT_EQ(world->Prefs().GetInt(Keys::BestScoreAll), 2 * S - 10 * T);
    EXPECT_EQ(world->Prefs().GetInt(Keys::TotalLevelDone), 1);
    EXPECT_EQ(world->Prefs().GetInt(Keys::GOLD), GameManagerBehavior::CoinsEarn + S / 1000 * 10)
        << "only the coins picked up after the revive, and the score's bonus";
}

TEST_F(OutcomeRun, LosingTheFocusBringsUpThePausePanelAndOnlyThePlayerResumes) {
    for (int i = 0; i < 90; ++i) Frame();
    PauseForFocusLoss(*world);
    EXPECT_TRUE(Shown("panel_Pause"));
    EXPECT_EQ(PlayScenes::CheckPaused, 1);
    const double t = world->Time().GameTime();
    for (int i = 0; i < 120; ++i) Frame();
    PauseForFocusLoss(*world);  // lost again on the way back: still the one pause
    EXPECT_EQ(world->Time().GameTime(), t);
    Tap("btn_Resume");
    EXPECT_FALSE(Shown("panel_Pause"));
    EXPECT_EQ(PlayScenes::CheckPaused, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(world->Time().GameTime(), t);
}

}  // namespace
