#pragma once
// A platform game-services client: sign-in of the local user, score reports to leaderboards and
// the platform's leaderboard screen.
//
// Threads: calls are made on the main thread. A client may run the callbacks on any thread; the
// game expects the sign-in callback on the main thread, so a client whose platform reports
// elsewhere moves it there first.

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

/// Sign-in and leaderboards.
class GameServices {
public:
    virtual ~GameServices() = default;
    /// Makes this client the provider of the game's social calls.
    virtual void Activate() = 0;
    /// Signs the local user in; `callback` runs once with the outcome.
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    /// True after a successful sign-in.
    virtual bool IsAuthenticated() const = 0;
    /// Submits `score` to the leaderboard `board`; `callback` gets whether it was accepted.
    virtual void ReportScore(std::int64_t score, std::string_view board,
                             std::function<void(bool)> callback) = 0;
    /// Opens the screen that lists every leaderboard of the game.
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace engine
