// Watches a game played by the bot and checks after every frame what must hold whatever the
// player does: a resting rocket never waits long behind a closed tap gate, the engine is
// silent while the rocket rests, the score never drops below 0 nor by a point no launch
// counted, the saved best goes down only with that point, no screen of the round shows over
// the menu, no shot is fired at an empty course, and the entities stay bounded. It also counts
// what happened (crashes, fights, misses ...), for the run's figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kes {

class Scene;
struct GameScene;
class Store;

namespace test {

// What the watcher saw, summed over every game it watched.
struct Seen {
    double gameSeconds = 0;
    int rounds = 0, crashes = 0, resumes = 0, secondChances = 0, fights = 0, fightsWon = 0,
        misses = 0, emps = 0, warps = 0, planets = 0, bonuses = 0, bonusFights = 0, relaunches = 0,
        bestScore = 0;
    size_t baseEntities = 0, peakEntities = 0;
    std::map<std::string, int> failures;  // by invariant
    std::vector<std::string> firstFailures;
    int FailureCount() const;
};

class PlayWatcher {
public:
    // A resting rocket may wait behind a closed gate this long (the new-planet dialog takes
    // 3 s); past kStuckLimit the round is stuck for good.
    static constexpr double kGateLimit = 5.0;
    static constexpr double kStuckLimit = 20.0;
    // Live entities may grow this far past the count of a fresh game (stages, labels, stars,
    // effects, shots and missiles of a busy moment).
    static constexpr size_t kEntityAllowance = 250;

    PlayWatcher(uint64_t seed, Seen& seen) : seed_(seed), seen_(seen) {}

    // Starts over on a freshly launched game.
    void Reset(Scene& scene);
    // Checks the frame that has just run.
    void Frame(Scene& scene, const GameScene& game, const Store& store, double frameTime);
    // True when the round is stuck for good (the game should be started again).
    bool Stuck() const { return closedRest_ > kStuckLimit; }

private:
    // The state of the game after a frame, as far as the invariants need it.
    struct Sample {
        double time = 0;
        bool menu = true, gameOver = false, active = true;
        Vec3 position;
        Vec2 velocity;
        int score = 0, best = 0;
        bool gate = false, seized = false, pulled = false, fightMode = false;
        bool won = false, missed = false, warp = false, planet = false;
        bool lastChance = false, gameOverScreen = false, gamePlay = false, motor = false;
        size_t ships = 0, shots = 0, missiles = 0, bonus = 0, entities = 0;
    };
    static Sample Take(Scene& scene, const GameScene& game, const Store& store);

    void Tally(const Sample& s);
    void Gate(const Sample& s, double dt);
    void Engine(const Sample& s);
    void ScoreAndBest(const Sample& s);
    void Screens(const Sample& s);
    void Fail(const std::string& what, const std::string& detail);

    uint64_t seed_;
    Seen& seen_;
    Sample last_;
    double now_ = 0;
    bool first_ = true;
    bool still_ = false;
    double closedRest_ = 0;
    int restFrames_ = 0;
    bool counted_ = false;  // the point of the current launch may still be taken back
    size_t base_ = 0;
    bool gateReported_ = false, humReported_ = false, overMenuReported_ = false,
         entitiesReported_ = false;
};

}  // namespace test
}  // namespace kes
