/*
 * Plays the part of an online game service on top of the saved game. The constructor lines up the
 * identifiers with the catalogues, so a request's identifier becomes an index, and the index gives
 * the catalogue row and its store keys. Requests change the store immediately and queue their
 * answers through Answer, while the Show methods only note a screen for TakeScreenRequest to
 * collect. The reading methods rebuild each status from the store, so no second copy of the
 * progress has to be kept in step.
 */
#include "services/local_game_service.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "services/gpgs_ids.h"

namespace kes {
namespace {

constexpr std::string_view kPrefix = "gs.";

// Joins the parts with dots: "leaderboard_level" and "best" give "gs.leaderboard_level.best".
// Saved progress is found by these exact texts, so changing the format or a catalogue field name
// would lose it.
std::string Key(std::string_view field, std::string_view what) {
    std::string key(kPrefix);
    key += field;
    key += '.';
    key += what;
    return key;
}

}  // namespace

LocalGameService::LocalGameService(Store& store, const Clock* clock, const GPGSIds& ids)
    : store_(store), clock_(clock) {
    for (const AchievementEntry& a : AchievementCatalogue()) {
        // A catalogue field that the identifiers do not know is kept under its own name, so both
        // lists have one entry per catalogue row and their positions match.
        const std::string* id = ids.Find(a.field);
        achievementIds_.push_back(id ? *id : std::string(a.field));
    }
    for (const LeaderboardEntry& l : LeaderboardCatalogue()) {
        const std::string* id = ids.Find(l.field);
        leaderboardIds_.push_back(id ? *id : std::string(l.field));
    }
}

void LocalGameService::Activate() {
    if (activated_) return;
    activated_ = true;
    LogDebug(
        "game service: the local one; achievements and leaderboards are kept in the saved "
        "game under \"",
        kPrefix, "\"");
}

void LocalGameService::Authenticate(Completion done) {
    // The local player is always there; the answer comes later, as a real sign-in's does.
    signedIn_ = true;
    Answer(std::move(done), true);
}

void LocalGameService::SignOut() {
    signedIn_ = false;
}

// Returns the catalogue index, or -1 for an unknown identifier; if two rows shared an identifier,
// the first would win.
int LocalGameService::FindAchievement(std::string_view id) const {
    for (size_t i = 0; i < achievementIds_.size(); ++i)
        if (achievementIds_[i] == id) return static_cast<int>(i);
    return -1;
}

int LocalGameService::FindLeaderboard(std::string_view id) const {
    for (size_t i = 0; i < leaderboardIds_.size(); ++i)
        if (leaderboardIds_[i] == id) return static_cast<int>(i);
    return -1;
}

void LocalGameService::Answer(Completion done, bool success) {
    pending_.emplace_back(std::move(done), success);
}

std::string LocalGameService::Now() const {
    return clock_ ? FormatDateTime(clock_->Now()) : std::string();
}

void LocalGameService::ReportScore(std::string_view leaderboard, int64_t score, Completion done) {
    // Being signed out is folded into the "not found" index, so one test refuses both cases.
    const int i = signedIn_ ? FindLeaderboard(leaderboard) : -1;
    if (i < 0) {
        Answer(std::move(done), false);
        return;
    }
    // Keys use the catalogue's field name and not the service identifier, so saved bests do not
    // depend on the identifiers in the build.
    const auto field = LeaderboardCatalogue()[static_cast<size_t>(i)].field;
    // The store keeps an int, so a larger score is held at the limit: 3000000000 is saved as
    // 2147483647 and does not wrap round.
    const int value = static_cast<int>(std::clamp<int64_t>(
        score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const Best best = LeaderboardBest(static_cast<size_t>(i));
    // An unset board takes any score, even a negative one. After that only a higher score replaces
    // it: with 120 saved, another 120 keeps the old date. A score that is not better is still
    // answered with success.
    if (!best.set || value > best.value) {
        store_.SetInt(Key(field, "best"), value);
        store_.SetString(Key(field, "date"), Now());
    }
    Answer(std::move(done), true);
}

void LocalGameService::UnlockAchievement(std::string_view achievement, Completion done) {
    const int i = signedIn_ ? FindAchievement(achievement) : -1;
    if (i < 0) {
        Answer(std::move(done), false);
        return;
    }
    const AchievementEntry& a = AchievementCatalogue()[static_cast<size_t>(i)];
    // A repeated unlock writes nothing, so the date of the first one stays, yet it is still
    // answered with success.
    if (store_.GetInt(Key(a.field, "unlocked")) == 0) {
        store_.SetInt(Key(a.field, "unlocked"), 1);
        store_.SetString(Key(a.field, "date"), Now());
        // Fills the step count too, so that it agrees with the unlocked flag.
        if (a.totalSteps > 0) store_.SetInt(Key(a.field, "steps"), a.totalSteps);
    }
    Answer(std::move(done), true);
}

void LocalGameService::IncrementAchievement(std::string_view achievement, int steps,
                                            Completion done) {
    const int i = signedIn_ ? FindAchievement(achievement) : -1;
    const AchievementEntry* a = i < 0 ? nullptr : &AchievementCatalogue()[static_cast<size_t>(i)];
    if (!a || a->totalSteps == 0 || steps <= 0) {
        Answer(std::move(done), false);
        return;
    }
    const AchievementStatus now = Achievement(static_cast<size_t>(i));
    if (!now.unlocked) {
        // Added in 64 bits so a large step count cannot overflow, then capped at the total: 45
        // steps plus 10 of a total of 50 saves 50 and unlocks.
        const int64_t reached = std::min<int64_t>(int64_t{now.currentSteps} + steps, a->totalSteps);
        store_.SetInt(Key(a->field, "steps"), static_cast<int>(reached));
        if (reached >= a->totalSteps) {
            store_.SetInt(Key(a->field, "unlocked"), 1);
            store_.SetString(Key(a->field, "date"), Now());
        }
    }
    Answer(std::move(done), true);
}

std::optional<AchievementStatus> LocalGameService::GetAchievement(
    std::string_view achievement) const {
    const int i = signedIn_ ? FindAchievement(achievement) : -1;
    if (i < 0) return std::nullopt;
    return Achievement(static_cast<size_t>(i));
}

void LocalGameService::ShowLeaderboards() {
    // Ignored while signed out; a second request before the first is taken replaces it.
    if (signedIn_) requested_ = Screen::Leaderboards;
}

void LocalGameService::ShowAchievements() {
    if (signedIn_) requested_ = Screen::Achievements;
}

void LocalGameService::DeliverPending() {
    // Completions asked for while these run wait for the next call.
    std::vector<std::pair<Completion, bool>> due;
    due.swap(pending_);
    for (auto& [done, success] : due)
        if (done) done(success);
}

LocalGameService::Screen LocalGameService::TakeScreenRequest() {
    return std::exchange(requested_, Screen::None);
}

AchievementStatus LocalGameService::Achievement(size_t index) const {
    const AchievementEntry& a = AchievementCatalogue()[index];
    AchievementStatus s;
    s.unlocked = store_.GetInt(Key(a.field, "unlocked")) != 0;
    s.incremental = a.totalSteps > 0;
    if (s.incremental) {
        s.totalSteps = a.totalSteps;
        // An edited count still shows as a bar between empty and full.
        s.currentSteps = std::clamp(store_.GetInt(Key(a.field, "steps")), 0, a.totalSteps);
        // The flag outranks the count: an unlocked achievement shows full even if fewer steps are
        // saved.
        if (s.unlocked) s.currentSteps = a.totalSteps;
    }
    return s;
}

std::string LocalGameService::AchievementDate(size_t index) const {
    const AchievementEntry& a = AchievementCatalogue()[index];
    // The flag decides here as well, so a date saved without it is not shown.
    return store_.GetInt(Key(a.field, "unlocked")) != 0 ? store_.GetString(Key(a.field, "date"))
                                                        : std::string();
}

LocalGameService::Best LocalGameService::LeaderboardBest(size_t index) const {
    const auto field = LeaderboardCatalogue()[index].field;
    Best b;
    b.date = store_.GetString(Key(field, "date"));
    b.value = store_.GetInt(Key(field, "best"));
    // There is no separate "set" key: a date or a value other than 0 shows that a score was saved.
    // A best of 0 therefore counts only with its date, which Now leaves empty when there is no
    // clock.
    b.set = !b.date.empty() || b.value != 0;
    return b;
}

}  // namespace kes
