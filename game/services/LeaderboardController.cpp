/*
 * Signs in at start and copies three stored preferences to their leaderboards. The reports share
 * one path, Report, which reads the value at the moment of the call. A successful sign-in sends
 * only the best score; the other two go out when the leaderboard screen is opened.
 */
#include "game/services/LeaderboardController.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/Names.h"

void LeaderboardController::Awake() {
    instance.KeepFirst(*this);
}

engine::GameServices* LeaderboardController::Services() const {
    return Platform().gameServices;
}

void LeaderboardController::Start() {
    if (Instance() != this) return;  // a second copy, destroyed at the end of this frame
    // Assigned before LogIn, because a successful sign-in reports to leaderboard_hiscore straight
    // away.
    leaderboard_hiscore = kHiscoreBoard;
    leaderboard_unlockmap = kUnlockmapBoard;
    leaderboard_totalcoins = kTotalcoinsBoard;
    if (engine::GameServices* services = Services()) services->Activate();
    LogIn();
}

void LeaderboardController::LogIn() {
    engine::GameServices* services = Services();
    if (!services) return;
    // No retry on failure: the next attempt is the next start of the game.
    services->Authenticate([ref = engine::Ref<LeaderboardController>(this)](bool success) {
        LeaderboardController* self = ref.Get();
        if (!self) return;
        if (success) {
            self->Log().Write("Login Sucess");
            self->OnAddScoreToLeaderBorad();
        } else {
            self->Log().Write("Login failed");
        }
    });
}

void LeaderboardController::ShowLeaderBoard() {
    ShowLeaderBoard_Android();
}

void LeaderboardController::ShowLeaderBoard_Android() {
    OnAddScoreToLeaderBorad();
    OnAddUnlockmapToLeaderBorad();
    OnAddTotalToLeaderBorad();
    if (engine::GameServices* services = Services()) services->ShowLeaderboardUI();
    Log().Write("ShowLB_Android");
}

void LeaderboardController::Report(std::string_view key, const std::string& board) {
    engine::GameServices* services = Services();
    // Skips the report while signed out. The value stays in the preferences, so a later call can
    // still send it.
    if (!services || !services->IsAuthenticated()) return;
    // A key never written reads as 0, and that 0 is reported.
    const std::int64_t score = Prefs().GetInt(key, 0);
    services->ReportScore(score, board, [](bool) {});
}

void LeaderboardController::OnAddScoreToLeaderBorad() {
    Report(Keys::BestScoreAll, leaderboard_hiscore);
}
void LeaderboardController::OnAddUnlockmapToLeaderBorad() {
    Report(Keys::TotalLevelDone, leaderboard_unlockmap);
}
void LeaderboardController::OnAddTotalToLeaderBorad() {
    Report(Keys::GOLD, leaderboard_totalcoins);
}
