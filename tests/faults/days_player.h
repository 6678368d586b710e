// A player who lives with the game over weeks of the device clock, only through what a finger
// reaches, the back key and the clock: short rounds now and then (played by PlayBot), the
// planets screen (taps on planets, which collect or open the dialog; upgrades whether the stars
// suffice or not; the dialog closed by its cross or the back key), the daily reward (claimed
// when due), the shop's daily page; the clock moved minutes, hours, days forward and now and
// then hours, a day or a week back, on any screen; and sometimes the game killed and started
// again. It checks what its own presses did (a tap collected exactly when more than 0.01 L had
// accrued, and started a new period; an upgrade paid its price exactly when the stars sufficed,
// the first level starting a period and a later one keeping it) and whether a screen it tries
// to leave lets it go.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "sim/play_bot.h"

namespace kes {

class Scene;
class Store;
struct GameScene;

namespace test {

// What the player did, summed over a run.
struct DaysActions {
    int rounds = 0, roundsCut = 0;     // rounds started; rounds ended by a relaunch
    int dailyOpens = 0, dailyDue = 0;  // daily panel opened; of those, with one due
    int planetTaps = 0, collections = 0, dialogs = 0;
    int upgrades = 0, refusals = 0;       // upgrade presses that raised a level, or not
    int crossCloses = 0, backCloses = 0;  // screens and dialogs left by their cross or back
    int shopDailyPages = 0;
    int drags = 0, carelessTaps = 0;  // drags of the planets list; taps anywhere
    int clockForward = 0, clockBack = 0, clockMovesOnSideScreen = 0;
    int relaunches = 0;
    int wrongOutcomes = 0;  // taps and upgrades that did not do what they must
    std::string firstWrong;
};

class DaysPlayer {
public:
    // A screen that will not let the player go for this long is stuck.
    static constexpr double kStuckLimit = 15;
    // A round longer than this is ended by killing the game.
    static constexpr double kLongestRound = 120;

    explicit DaysPlayer(uint64_t seed) : random_(seed), bot_(seed * 31 + 7) {}

    // One frame's decisions, before the frame runs: presses, the back key, clock moves. True
    // when the player kills the game now (the caller starts it again and calls Reset).
    bool Act(Scene& scene, const GameScene& game, Store& store, ManualClock& clock, double dt);
    // The game was started again: every plan is forgotten.
    void Reset();
    // True when a screen the player has been trying to leave does not let it go.
    bool Stuck() const { return stuck_; }
    // Whether the clock moved before the frame about to run.
    bool ClockMoved() const { return clockMoved_; }
    const DaysActions& Actions() const { return actions_; }
    const sim::BotActions& RoundActions() const { return bot_.Actions(); }

private:
    enum class Mode { Look, Round };

    void MoveClock(ManualClock& clock, bool sideScreen);
    void Menu(Scene& scene, const GameScene& game);
    void PlanetsScreen(Scene& scene, const GameScene& game, Store& store);
    void PlanetDialog(Scene& scene, const GameScene& game, Store& store);
    void Leave(Scene& scene, const char* cross);
    // A drag of the planets list over three frames, from `dragFrom_` by `dragBy_`.
    void Drag(Scene& scene);
    void CarelessTap(Scene& scene);
    void Judge(Scene& scene, const GameScene& game, const Store& store);
    void Wrong(const std::string& what);
    bool Chance(float p) { return random_.Range(0.0f, 1.0f) < p; }

    SeededRandom random_;
    sim::PlayBot bot_;
    DaysActions actions_;
    Mode mode_ = Mode::Look;
    double now_ = 0, lookAt_ = 0, roundSince_ = 0;
    double leavingSince_ = -1, lostSince_ = -1;
    bool stuck_ = false, clockMoved_ = false;
    int dragStep_ = 0;
    float dragBy_ = 0;
    // The last press whose outcome the next look judges.
    enum class Pending { None, PlanetTap, Upgrade } pending_ = Pending::None;
    std::string pendingPlanet_, pendingEnd_;
    int pendingLevel_ = 0, pendingStars_ = 0;
    bool pendingCollects_ = false;
    DateTime deviceNow_, pendingNow_;
    // When the upgrade or a planet's card was last pressed: the next upgrade waits out the press
    // guard, as a player who means it does (a double click is the end-to-end tests' business).
    double guardedPressAt_ = -1;
};

}  // namespace test
}  // namespace kes
