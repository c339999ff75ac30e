/*
 * Keeps sign-in state and best scores, and answers callers through callbacks queued in due_.
 * Authenticate and ReportScore only queue their callbacks; Frame runs them and then opens the
 * leaderboard if it was asked for. A score counts only after Activate and after the Frame that
 * completed a successful sign-in. Best and When read back from the same store that ReportScore
 * writes.
 */
#include "game/services/LocalGameServices.h"

#include <charconv>
#include <ctime>
#include <utility>

#include "game/services/LeaderboardOverlay.h"

namespace {
std::string LocalTime() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", std::localtime(&now));
    return stamp;
}
// Scores are 64-bit; the store keeps them as decimal text.
std::string ScoreKey(std::string_view board) {
    return std::string(board) + ".best";
}
std::string WhenKey(std::string_view board) {
    return std::string(board) + ".when";
}
}  // namespace

LocalGameServices::LocalGameServices(LocalGameServicesSettings settings, engine::Log* log)
    : settings_(std::move(settings)), store_(settings_.file, log) {
    if (!settings_.now) settings_.now = LocalTime;
}

void LocalGameServices::Authenticate(std::function<void(bool)> callback) {
    // The outcome is fixed now, but authenticated_ changes only when Frame runs the call, just
    // before the callback hears of it.
    const bool ok = settings_.signInSucceeds;
    due_.push_back([this, ok, callback = std::move(callback)] {
        authenticated_ = ok;
        if (callback) callback(ok);
    });
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view board,
                                    std::function<void(bool)> callback) {
    // Decided at the time of the call: a report made right after Authenticate, before the next
    // Frame, is refused and its callback gets false.
    const bool accepted = activated_ && authenticated_;
    if (accepted) {
        ++reports_;
        const std::optional<std::int64_t> best = Best(board);
        // With a best of 500, another 500 changes nothing and keeps the earlier time, while 501
        // replaces both. Either way the report is accepted.
        if (!best || score > *best) {  // a board keeps the best value reported
            store_.SetString(ScoreKey(board), std::to_string(score));
            store_.SetString(WhenKey(board), settings_.now());
            store_.Save();
        }
    }
    if (callback) due_.push_back([accepted, callback = std::move(callback)] { callback(accepted); });
}

std::optional<std::int64_t> LocalGameServices::Best(std::string_view board) const {
    const std::string text = store_.GetString(ScoreKey(board));
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops early and an out-of-range value sets ec, and
    // both count as no score.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LocalGameServices::When(std::string_view board) const {
    return store_.GetString(WhenKey(board));
}

void LocalGameServices::Frame(engine::World& world) {
    std::vector<std::function<void()>> due;
    due.swap(due_);  // a callback's own calls wait for the next frame
    for (auto& call : due) call();
    // Tested after the callbacks, so one that asks for the leaderboard gets it in this same frame.
    if (showAsked_) {
        showAsked_ = false;
        LeaderboardOverlay::Show(world, *this);
    }
}
