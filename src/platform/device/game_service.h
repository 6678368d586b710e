// The game-services client (sign-in, leaderboards, achievements and the service's own screens)
// as the game sees it. Each platform supplies one; the desktop build has a local service of
// its own, and tests a recording fake.
//
// Every completion runs later on the frame loop's thread, never inside the call that asked for
// it, so a caller may start a request in the middle of its own work without being re-entered.
// A completion may be empty; the request is made all the same.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kes {

// What the service reports about one achievement.
struct AchievementStatus {
    bool unlocked = false;
    bool incremental = false;
    int currentSteps = 0;  // incremental only
    int totalSteps = 0;    // incremental only
};

class GameService {
public:
    // true when the service accepted the request (or the player is now signed in).
    using Completion = std::function<void(bool success)>;

    virtual ~GameService() = default;

    // Configures and activates the client; once per launch, before any other request.
    virtual void Activate() = 0;
    // Asks the service to sign the local player in.
    virtual void Authenticate(Completion done) = 0;
    // Signs the local player out at once (the service's own settings offer it).
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;

    // Reports a score to a leaderboard; the service keeps the player's best.
    virtual void ReportScore(std::string_view leaderboard, int64_t score, Completion done) = 0;
    // Unlocks an achievement (an incremental one is completed).
    virtual void UnlockAchievement(std::string_view achievement, Completion done) = 0;
    // Adds steps to an incremental achievement; it unlocks when they reach its total.
    virtual void IncrementAchievement(std::string_view achievement, int steps, Completion done) = 0;
    // The state of an achievement as the client knows it now; nothing while signed out or for
    // an identifier the service does not know.
    virtual std::optional<AchievementStatus> GetAchievement(std::string_view achievement) const = 0;

    // Opens the service's screen of all leaderboards, or of the achievements.
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
};

}  // namespace kes
