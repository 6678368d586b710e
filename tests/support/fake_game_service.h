// A game service that records every request and holds every completion until the test
// delivers it, so a test decides when (and with what answer) each request finishes.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/game_service.h"

namespace kes {

class FakeGameService final : public GameService {
public:
    void Activate() override { calls_.push_back("activate"); }
    // Signs in when its completion is delivered with success.
    void Authenticate(Completion done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportScore(std::string_view leaderboard, int64_t score, Completion done) override;
    void UnlockAchievement(std::string_view achievement, Completion done) override;
    void IncrementAchievement(std::string_view achievement, int steps, Completion done) override;
    // What SetAchievement stored, while signed in.
    std::optional<AchievementStatus> GetAchievement(std::string_view achievement) const override;
    void ShowLeaderboards() override { calls_.push_back("show leaderboards"); }
    void ShowAchievements() override { calls_.push_back("show achievements"); }

    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void SetAchievement(std::string_view achievement, AchievementStatus status);

    // Every request so far, e.g. "score <id> 12", "increment <id> 10", "unlock <id>"; reading
    // does not clear them.
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Requests whose completion has not been delivered yet.
    size_t Pending() const { return pending_.size(); }
    // Delivers the oldest completion (false when none is pending) or all of them.
    bool CompleteNext(bool success);
    void CompleteAll(bool success);

private:
    struct Request {
        bool signIn;
        Completion done;
    };
    void Hold(bool signIn, Completion done) { pending_.push_back({signIn, std::move(done)}); }

    bool signedIn_ = false;
    std::vector<std::string> calls_;
    std::deque<Request> pending_;
    std::map<std::string, AchievementStatus, std::less<>> achievements_;
};

}  // namespace kes
