/*
 * Each request is logged as text and its completion queued; the test later delivers completions
 * oldest first, with the answer it chooses. Signing in takes effect only on such a delivery.
 */
#include "support/fake_game_service.h"

namespace kes {

void FakeGameService::Authenticate(Completion done) {
    calls_.push_back("authenticate");
    Hold(true, std::move(done));
}

void FakeGameService::SignOut() {
    calls_.push_back("sign out");
    // Leaves queued requests alone, so a sign-in still pending can sign the player in again when
    // delivered.
    signedIn_ = false;
}

void FakeGameService::ReportScore(std::string_view leaderboard, int64_t score, Completion done) {
    calls_.push_back("score " + std::string(leaderboard) + " " + std::to_string(score));
    Hold(false, std::move(done));
}

void FakeGameService::UnlockAchievement(std::string_view achievement, Completion done) {
    calls_.push_back("unlock " + std::string(achievement));
    Hold(false, std::move(done));
}

void FakeGameService::IncrementAchievement(std::string_view achievement, int steps,
                                           Completion done) {
    calls_.push_back("increment " + std::string(achievement) + " " + std::to_string(steps));
    Hold(false, std::move(done));
}

std::optional<AchievementStatus> FakeGameService::GetAchievement(
    std::string_view achievement) const {
    // Signed out and unknown achievement give the same empty answer.
    if (!signedIn_) return std::nullopt;
    const auto it = achievements_.find(achievement);
    if (it == achievements_.end()) return std::nullopt;
    return it->second;
}

void FakeGameService::SetAchievement(std::string_view achievement, AchievementStatus status) {
    achievements_[std::string(achievement)] = status;
}

bool FakeGameService::CompleteNext(bool success) {
    if (pending_.empty()) return false;
    // Taken off the queue before it is called, so a completion may make new requests, which join
    // the end.
    Request r = std::move(pending_.front());
    pending_.pop_front();
    // Set before the callback, so the callback already sees the player as signed in.
    if (r.signIn && success) signedIn_ = true;
    if (r.done) r.done(success);
    return true;
}

void FakeGameService::CompleteAll(bool success) {
    // Only what was pending now: a completion that asks again waits for the next call.
    for (size_t n = pending_.size(); n > 0; --n) CompleteNext(success);
}

}  // namespace kes
