// The game service of the desktop build: the player is signed in at start, achievements and
// leaderboard bests live in the saved game under the key prefix "gs." (no key of the game has a
// dot, so the two never meet), written in the same per-frame transaction as the game's own
// keys, and its two screens are the game's own (the achievements list and the leaderboards,
// opened by ShowAchievements and ShowLeaderboards through TakeScreenRequest).
//
// Keys, per catalogue field name F: "gs.F.steps" (steps so far), "gs.F.unlocked" (flag),
// "gs.F.date" (when it unlocked) for achievements; "gs.F.best" and "gs.F.date" (when the best
// was set) for leaderboards.
//
// As a real service would, it refuses requests while signed out and for unknown identifiers,
// increments of no steps or of an achievement that is not counted in steps. A request is
// applied at once; its completion waits for DeliverPending (each frame, from LocalServices).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/game_service.h"
#include "services/service_catalogue.h"

namespace kes {

class Clock;
class Store;
struct GPGSIds;

class LocalGameService final : public GameService {
public:
    enum class Screen { None, Achievements, Leaderboards };

    LocalGameService(Store& store, const Clock* clock, const GPGSIds& ids);

    void Activate() override;
    void Authenticate(Completion done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportScore(std::string_view leaderboard, int64_t score, Completion done) override;
    void UnlockAchievement(std::string_view achievement, Completion done) override;
    void IncrementAchievement(std::string_view achievement, int steps, Completion done) override;
    std::optional<AchievementStatus> GetAchievement(std::string_view achievement) const override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;

    // Runs the completions of the requests made before this call, in order.
    void DeliverPending();
    // The screen asked for since the last call (None when none), forgotten once taken.
    Screen TakeScreenRequest();

    // What the screens show, by catalogue index (see service_catalogue.h).
    AchievementStatus Achievement(size_t index) const;
    // The date text the achievement unlocked on ("" while locked).
    std::string AchievementDate(size_t index) const;
    struct Best {
        bool set = false;
        int value = 0;
        std::string date;  // as stored: "MM/dd/yyyy HH:mm:ss"
    };
    Best LeaderboardBest(size_t index) const;

private:
    int FindAchievement(std::string_view id) const;
    int FindLeaderboard(std::string_view id) const;
    void Answer(Completion done, bool success);
    std::string Now() const;

    Store& store_;
    const Clock* clock_;
    std::vector<std::string> achievementIds_;  // by catalogue index
    std::vector<std::string> leaderboardIds_;
    bool signedIn_ = false;
    bool activated_ = false;
    Screen requested_ = Screen::None;
    std::vector<std::pair<Completion, bool>> pending_;
};

}  // namespace kes
