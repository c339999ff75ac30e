// The daily gift on the home screen: the claim button's captions against the stored next time, a
// claim that pays through the reward panel once, and the panel's sequence frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/rewards/DailyRewardController.h"
#include "game/rewards/DailyRewardController1.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/RewardTimer.h"
#include "game/rewards/RewardUIController.h"
#include "game/rewards/StoredTime.h"
#include "tests/game/rewards/HomeRewardRig.h"

namespace {

using engine::kTicksPerHour;
using engine::kTicksPerMinute;
using engine::kTicksPerSecond;
using engine::Ticks;
using Vexmoor::DailyRewardController;
using Vexmoor::RewardUIController;

constexpr const char* kGiftKey = "ZEPRA_NEXT_FREE_REWARD_TIME";

Ticks At(const char* iso) {
    return *engine::ParseIsoInstant(iso);
}

struct CaptionCase {
    const char* what;
    bool videos;
    const char* stored;  // the stored text; null: stored next time = now + span
    Ticks span;
    Ticks clockMove;  // the device clock moved by this much after the time was stored
    const char* caption;
    bool interactable;
};

TEST(DailyRewardUI, ClaimButtonCaptionFollowsTheStoredNextTime) {
    const CaptionCase cases[] = {
        {"first start, video ready", true, "", 0, 0, "CLAIM", true},
        {"first start, no video", false, "", 0, 0, "WAIT", false},
        {"exactly due", true, nullptr, 0, 0, "CLAIM", true},
        {"5 h 3 min 9.7 s", true, nullptr,
         5 * kTicksPerHour + 3 * kTicksPerMinute + 97 * kTicksPerSecond / 10, 0, "05:03:09", false},
        {"one tick short of due", true, nullptr, 1, 0, "00:00:00", false},
        {"1 day 2 h ahead: one interval", true, nullptr, 26 * kTicksPerHour, 0, "06:00:00", false},
        {"clock moved forward past it", true, nullptr, 2 * kTicksPerHour, 3 * kTicksPerHour, "CLAIM", true},
        {"clock moved back an hour", true, nullptr, 2 * kTicksPerHour, -kTicksPerHour, "03:00:00", false},
        {"due but no video", false, nullptr, -kTicksPerMinute, 0, "WAIT", false},
        {"not a number", true, "tomorrow", 0, 0, "CLAIM", true},
        {"beyond 64 bits", true, "99999999999999999999", 0, 0, "CLAIM", true},
        {"low bits past 9999", true, "-5", 0, 0, "CLAIM", true},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        HomeRewardRig rig;
        rig.clockRuns = false;
        rig.Build(c.videos, [&](engine::PreferenceStore& prefs) {
            prefs.SetString(
                kGiftKey, c.stored ? std::string(c.stored) : EncodeStoredTime(HomeRewardRig::kNow + c.span));
        });
        engine::WallClock::Game().Pin(HomeRewardRig::kNow + c.clockMove);
        rig.Frames(1);
        EXPECT_EQ(rig.Text("dailyRewardBtnText"), c.caption);
        EXPECT_EQ(rig.Interactable("dailyRewardBtn"), c.interactable);
    }
}

TEST(RewardTimers, ATimeMoreThanOneIntervalAheadIsStoredAsNowPlusOneInterval) {
    struct FarCase {
        const char* what;
        const char* key;
        Ticks interval;
        Ticks stored;  // the stored instant
        Ticks now;
    };
    constexpr Ticks kWeek = 7 * engine::kTicksPerDay;
    const FarCase cases[] = {
        {"gift, year 9999", kGiftKey, 6 * kTicksPerHour, engine::kMaxInstant, HomeRewardRig::kNow},
        {"gift, clock moved back a week after a claim", kGiftKey, 6 * kTicksPerHour,
         HomeRewardRig::kNow + 6 * kTicksPerHour, HomeRewardRig::kNow - kWeek},
        {"free coins, year 9999", "ZEPRA_NEXT_DAILY_REWARD_TIME", 24 * kTicksPerHour, engine::kMaxInstant,
         HomeRewardRig::kNow},
        {"free coins, clock moved back a week", "ZEPRA_NEXT_DAILY_REWARD_TIME", 24 * kTicksPerHour,
         HomeRewardRig::kNow + 24 * kTicksPerHour, HomeRewardRig::kNow - kWeek},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.what);
        HomeRewardRig rig;
        rig.clockRuns = false;
        rig.Build(true, [&](engine::PreferenceStore& prefs) {
            prefs.SetString(c.key, EncodeStoredTime(c.stored));
        });
        engine::WallClock::Game().Pin(c.now);
        rig.Frames(1);
        const Vexmoor::RewardTimer* timer =
            std::string_view(c.key) == kGiftKey
                ? static_cast<Vexmoor::RewardTimer*>(DailyRewardController::Instance())
                : Vexmoor::DailyRewardController1::Instance();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->TimeUntilReward(), c.interval);
        // Stored so, and saved: a restart reads the same wait.
        const auto stored = DecodeStoredTime(rig.world->Prefs().GetString(c.key));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->instant, c.now + c.interval);
        EXPECT_TRUE(stored->local);
        if (std::string_view(c.key) == kGiftKey) {
            EXPECT_EQ(rig.Text("dailyRewardBtnText"), engine::FormatCountdown(c.interval));
        }
    }
    // Within one interval the wait is kept as stored: a clock moved back an hour still waits longer.
    HomeRewardRig rig;
    rig.clockRuns = false;
    rig.Build(true, [](engine::PreferenceStore& prefs) {
        prefs.SetString(kGiftKey, EncodeStoredTime(HomeRewardRig::kNow + 5 * kTicksPerHour));
    });
    engine::WallClock::Game().Pin(HomeRewardRig::kNow - kTicksPerHour);
    rig.Frames(1);
    EXPECT_EQ(rig.Text("dailyRewardBtnText"), "06:00:00");
    EXPECT_EQ(DecodeStoredTime(rig.world->Prefs().GetString(kGiftKey))->instant,
              HomeRewardRig::kNow + 5 * kTicksPerHour);
}

TEST(DailyRewardUI, CountdownIsTheSpanBetweenInstantsWhateverTheOffsets) {
    // Stored 03:30 summer time, read at 00:59 winter time of the night the clocks go forward: 31
    // minutes, not an hour more or less.
    HomeRewardRig rig;
    rig.clockRuns = false;
    rig.Build(true, [](engine::PreferenceStore& prefs) {
        prefs.SetString(kGiftKey, EncodeStoredTime(At("2027-03-28T03:30:00+02:00")));
        engine::WallClock::Game().Pin(At("2027-03-28T00:59:00+00:00"));  // before the screen first reads it
    });
    engine::WallClock::Game().Pin(At("2027-03-28T00:59:00+00:00"));
    rig.Frames(1);
    EXPECT_EQ(rig.Text("dailyRewardBtnText"), "00:31:00");
}

TEST(DailyRewardUI, AnUnreadableTimeIsLoggedOnceAndReplacedAtTheNextClaim) {
    HomeRewardRig rig;
    rig.Build(true, [](engine::PreferenceStore& prefs) { prefs.SetString(kGiftKey, "12:00 tomorrow"); });
    rig.Frames(30);
    const auto& lines = rig.world->Log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(kGiftKey) != std::string::npos; }),
              1);
    ASSERT_EQ(rig.Text("dailyRewardBtnText"), "CLAIM");
    const Ticks claimedAt = engine::WallClock::Game().Now();
    rig.Tap("dailyRewardBtn");
    const auto stored = DecodeStoredTime(rig.world->Prefs().GetString(kGiftKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->local);
    // The tap's frame moved the clock on by one frame before the claim ran.
    EXPECT_NEAR(double(stored->instant - claimedAt), double(6 * kTicksPerHour), double(kTicksPerSecond / 30));
}

TEST(DailyRewardUI, AClaimPaysAMultipleOfFiveIntoGoldOnceAndStartsTheNextWait) {
    HomeRewardRig rig;
    rig.Build();
    ASSERT_EQ(rig.Text("dailyRewardBtnText"), "CLAIM");
    rig.Tap("dailyRewardBtn");
    EXPECT_FALSE(rig.Shown("dailyRewardBtn"));
    ASSERT_TRUE(rig.Shown("rewardUI"));
    EXPECT_TRUE(rig.Shown("rewardUIBG"));
    // A second claim while the first pays is impossible: the button is gone.
    std::vector<int> golds;
    ASSERT_TRUE(rig.Until([&] {
        golds.push_back(rig.Gold());
        return !rig.Shown("rewardUI");
    }));
    golds.erase(std::unique(golds.begin(), golds.end()), golds.end());
    ASSERT_EQ(golds.size(), 2u) << "GOLD changed more than once";
    const int paid = golds[1] - golds[0];
    EXPECT_EQ(paid % 5, 0);
    EXPECT_GE(paid, 20);
    EXPECT_LE(paid, 50);
    EXPECT_FALSE(rig.Shown("rewardUIBG"));
    ASSERT_TRUE(rig.Shown("dailyRewardBtn"));
    rig.Frames(1);
    // About 4.6 s after the claim, 6 hours minus those seconds remain.
    EXPECT_EQ(rig.Text("dailyRewardBtnText").substr(0, 6), "05:59:");
    EXPECT_FALSE(rig.Interactable("dailyRewardBtn"));
}

// The panel alone, opened as a screen opens it, for a known amount.
struct PanelRig : HomeRewardRig {
    RewardUIController* panel = nullptr;
    void Open() {
        Build();
        DailyRewardUI* screen = world->FindObjectOfType<DailyRewardUI>();
        ASSERT_NE(screen, nullptr);
        panel = screen->rewardUI->GetComponent<RewardUIController>();
        ASSERT_NE(panel, nullptr);
        screen->rewardUI->SetActive(true);
        screen->rewardUIBG->SetActive(true);
    }
};

// A reward given while another is shown (the daily gift claimed while free coins count) follows
// it on the same panel and is paid too; each is paid once, after its last figure.
TEST(RewardUIController, ThirtyFiveCoinsCountOneAFrameAndPayOnceAfterTheLastThenTheNextFollows) {
    PanelRig rig;
    rig.Open();
    const double opened = rig.world->Time().GameTime();
    rig.panel->Reward(35);
    rig.panel->Reward(50);  // waits for the first
    EXPECT_TRUE(rig.panel->isRewarding);

    std::vector<std::string> figures;  // each new figure, in order
    std::vector<int> golds;
    double firstEnd = 0, countEnd = 0;
    int frames = 0;
    while (rig.Shown("rewardUI") && frames++ < 900) {
        rig.Frames(1);
        if (rig.Shown("rewardText") && (figures.empty() || figures.back() != rig.Text("rewardText"))) {
            figures.push_back(rig.Text("rewardText"));
            if (figures.back() == "+35" && firstEnd == 0) firstEnd = rig.world->Time().GameTime();
            if (figures.back() == "+50") countEnd = rig.world->Time().GameTime();
        }
        golds.push_back(rig.Gold());
    }
    ASSERT_EQ(figures.size(), 85u);
    for (int i = 1; i <= 35; ++i) EXPECT_EQ(figures[std::size_t(i - 1)], "+" + std::to_string(i));
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(figures[std::size_t(34 + i)], "+" + std::to_string(i));
    golds.erase(std::unique(golds.begin(), golds.end()), golds.end());
    EXPECT_EQ(golds, (std::vector<int>{0, 35, 85}));
    // Shake (2 s) and grow (0.15 s) before each count; 0.2 + 1 s after the first, then the next
    // gift box; 0.2 + 1 + 1 s after the last to the close.
    EXPECT_GT(firstEnd - opened, 2.15);
    EXPECT_GT(countEnd - firstEnd, 1.2 + 2.15);
    EXPECT_NEAR(rig.world->Time().GameTime() - countEnd, 2.2 + HomeRewardRig::kFrame, 0.05);
    EXPECT_FALSE(rig.panel->isRewarding);
    EXPECT_FALSE(rig.Shown("rewardUIBG"));
}

TEST(RewardUIController, TheCloseButtonDuringTheSequenceHidesOnlyTheBackdrop) {
    PanelRig rig;
    rig.Open();
    int closed = 0;
    RewardUIController::RewardUIClosed.Subscribe([&] { ++closed; });
    rig.panel->Reward(20);
    rig.Seconds(0.5);
    rig.Tap("btn_CloseReward");
    EXPECT_FALSE(rig.Shown("rewardUIBG"));
    EXPECT_TRUE(rig.Shown("rewardUI"));
    ASSERT_TRUE(rig.Until([&] { return !rig.Shown("rewardUI"); }));
    EXPECT_EQ(rig.Gold(), 20);
    EXPECT_EQ(closed, 1);
}

TEST(RewardUIController, TheBurstAndTheFigurePlayAfterThePayout) {
    PanelRig rig;
    rig.Open();
    rig.panel->Reward(5);
    ASSERT_TRUE(rig.Until([&] { return rig.Shown("congratsText"); }));
    EXPECT_TRUE(rig.Shown("sunburst"));
    EXPECT_EQ(rig.Gold(), 5);
    rig.Frames(2);
    EXPECT_EQ(rig.Find("sunburst")->GetComponent<engine::Animator>()->CurrentState(), "Burst");
    EXPECT_EQ(rig.Find("reward")->GetComponent<engine::Animator>()->CurrentState(), "Pop");
}

TEST(RewardUIController, LeavingTheScreenBeforeThePayoutPaysAtOnceAndTheBackKeyChangesNothing) {
    {
        // The back key is the panel's, not the home screen's (no quit question over it), and it
        // does not close the panel while the gift is being paid: the reward pays.
        PanelRig rig;
        rig.Open();
        rig.panel->Reward(25);
        rig.Seconds(1);
        rig.world->Input().PushBackKey();
        rig.Frames(1);
        EXPECT_FALSE(rig.Shown("panel_Exit"));
        EXPECT_TRUE(rig.Shown("rewardUI"));
        ASSERT_TRUE(rig.Until([&] { return !rig.panel->isRewarding; }));
        EXPECT_EQ(rig.Gold(), 25);
        // Paid, it closes on the back key, and the next one asks whether to quit.
        rig.world->Input().PushBackKey();
        rig.Frames(1);
        EXPECT_FALSE(rig.Shown("rewardUI"));
        EXPECT_FALSE(rig.Shown("panel_Exit"));
        rig.world->Input().PushBackKey();
        rig.Frames(1);
        EXPECT_TRUE(rig.Shown("panel_Exit"));
    }
    {
        // Taken off the screen mid-count (as by a scene change), what it owed is paid at once,
        // with what waited behind it, and the panel is not left stuck "rewarding": it rewards
        // again next time.
        PanelRig rig;
        rig.Open();
        rig.panel->Reward(50);
        rig.panel->Reward(5);
        rig.Seconds(2.3);
        rig.panel->Object().SetActive(false);
        EXPECT_FALSE(rig.panel->isRewarding);
        EXPECT_EQ(rig.Gold(), 55);
        rig.Seconds(4);
        EXPECT_EQ(rig.Gold(), 55) << "once";
        rig.panel->Object().SetActive(true);
        rig.panel->Reward(10);
        ASSERT_TRUE(rig.Until([&] { return !rig.Shown("rewardUI"); }));
        EXPECT_EQ(rig.Gold(), 65);
    }
}

TEST(RewardTimers, AmountsAreUniformOverTheRangeRoundedDownToFives) {
    struct Range {
        const char* what;
        bool daily;
        int draws;
        std::map<int, double> expected;  // amount -> probability
    };
    const Range ranges[] = {
        {"daily gift 20..50",
         true,
         31000,
         {{20, 5 / 31.0},
          {25, 5 / 31.0},
          {30, 5 / 31.0},
          {35, 5 / 31.0},
          {40, 5 / 31.0},
          {45, 5 / 31.0},
          {50, 1 / 31.0}}},
        {"free coins 5..20", false, 16000, {{5, 5 / 16.0}, {10, 5 / 16.0}, {15, 5 / 16.0}, {20, 1 / 16.0}}},
    };
    HomeRewardRig rig;
    rig.Build();
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.what);
        const Vexmoor::RewardTimer* timer =
            r.daily ? static_cast<const Vexmoor::RewardTimer*>(DailyRewardController::Instance())
                    : Vexmoor::DailyRewardController1::Instance();
        ASSERT_NE(timer, nullptr);
        std::map<int, int> seen;
        for (int i = 0; i < r.draws; ++i) ++seen[timer->DrawRewardAmount()];
        EXPECT_EQ(seen.size(), r.expected.size());
        for (const auto& [amount, p] : r.expected) {
            const double mean = p * r.draws;
            const double sigma = std::sqrt(r.draws * p * (1 - p));
            EXPECT_NEAR(seen[amount], mean, 5 * sigma) << amount;
        }
    }
}

}  // namespace
