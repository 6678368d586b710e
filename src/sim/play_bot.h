// A bot that plays the real game as a player would, only through what a press reaches: the
// menu's PLAY, taps on the game screen, the power-up button, the back key, and the game-over
// screen's continue and menu. It looks at the screen (the aim, the shapes of the obstacles, the
// ships) to time some taps well and taps at any moment otherwise, so it passes stages, misses
// shots and crashes. How often it waits for a clear aim, how long and how closely it looks is
// its skill. It never changes the game's state behind its back, with one exception the fault
// tests ask for (BotSkill::stockUp): buying robots, EMPs and warp starts by writing their counts
// to the store while it sits in the menu, so their long runs never lack them. The simulator's
// players never take it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace kes {

class Scene;
class Store;
struct GameScene;

namespace sim {

// What the bot did, summed over a run.
struct BotActions {
    int taps = 0;           // taps on the game screen (ignored ones included)
    int wellTimed = 0;      // taps made once the aim looked clear or on a ship
    int continues = 0;      // continue presses
    int warpPresses = 0;    // warp start presses
    int empPresses = 0;     // EMP presses
    int backKeys = 0;       // back key presses
    int quickBacks = 0;     // back presses within moments of a crash, before its screen
    int menuReturns = 0;    // presses of MENU (on the game-over screen or the dialog)
    int plays = 0;          // presses of PLAY
    int menuContinues = 0;  // continue presses made while the main menu showed
};

// What the bot's eye makes of one obstacle part: a circle or a convex outline, in the world.
struct Outline {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;
};

// How well the bot times its taps. The defaults are the fault tests' bot.
struct BotSkill {
    float careful = 0.6f;     // share of taps that wait for a clear aim first
    float patienceLo = 1.5f;  // how long a careful tap waits at most, in seconds
    float patienceHi = 4.0f;
    float reaction = 0.08f;    // the longest delay between seeing the aim clear and the tap
    float clearance = 0.15f;   // how far from the obstacles the eye wants the path
    float carelessLo = 0.05f;  // when a careless tap comes, in seconds
    float carelessHi = 1.5f;
    bool stockUp = true;  // the fault tests' shortcut (see above)
};

class PlayBot {
public:
    explicit PlayBot(uint64_t seed, BotSkill skill = {}) : random_(seed), skill_(skill) {}

    // One frame's decisions; call before the frame runs.
    void Act(Scene& scene, const GameScene& game, Store& store);
    // Forgets every plan (the game was started again).
    void Reset();
    // Whether a flight of displacement d from `from`, one second long, keeps `clearance` away
    // from every obstacle if each goes on moving as it moved over the last frame.
    bool PathLooksClear(Vec2 from, Vec2 d, float clearance) const;
    const BotActions& Actions() const { return actions_; }

private:
    enum class Plan { None, Careless, Careful };

    void Menu(Scene& scene, Store& store);
    void RoundOver(Scene& scene, const GameScene& game, const Store& store);
    void Round(Scene& scene, const GameScene& game);
    void PowerUp(Scene& scene, const GameScene& game);
    void Tap(Scene& scene, const GameScene& game, bool wellTimed);
    bool Chance(float p) { return random_.Range(0.0f, 1.0f) < p; }
    double Later(float lo, float hi) { return now_ + random_.Range(lo, hi); }

    SeededRandom random_;
    BotSkill skill_;
    BotActions actions_;
    // The obstacles now and one frame ago, so the eye sees how they move.
    std::unordered_map<uint64_t, Outline> seenNow_, seen_;
    double now_ = 0;

    // Menu and game over.
    double menuActAt_ = -1;
    bool roundOverSeen_ = false;
    double roundOverActAt_ = -1;
    bool quickBack_ = false;
    bool backPressed_ = false;
    int continuesThisRound_ = 0;
    bool determined_ = false;

    // The round.
    Plan plan_ = Plan::None;
    bool wellTimed_ = false;
    double tapAt_ = -1;
    double giveUpAt_ = -1;
    double nextPlanAt_ = 0;
    bool offerSeen_ = false;
    double powerUpAt_ = -1;
};

}  // namespace sim
}  // namespace kes
