// One simulated player living with the real game over days of the device clock, only through
// what a finger reaches and the back key: each session opens the game, claims the daily reward
// when one is due, watches the menu's rewarded videos if the profile does, collects from the
// planets, buys in the laboratory and the shop by pressing their buttons, and plays its rounds
// with PlayBot. Between sessions the device clock moves on. It reads the store only to write
// down what happened (balances, levels, what is owned), never to change it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/world/game_scene.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "runner/script_device.h"
#include "sim/player_log.h"

namespace kes::sim {

class SimPlayer {
public:
    // Where every player's clock starts: a Monday morning.
    static DateTime StartTime();
    // A round longer than this (in game seconds) is ended by closing the game.
    static constexpr double kLongestRound = 900;

    SimPlayer(int index, const Profile& profile, uint64_t seed);
    ~SimPlayer();
    SimPlayer(const SimPlayer&) = delete;
    SimPlayer& operator=(const SimPlayer&) = delete;

    // Plays `days` days and returns what happened.
    PlayerLog Play(int days);
    // The device's store before Play(), as a saved game the player comes back to.
    Store& SavedGame() { return store_; }
    // Called after every frame with the store and the control pressed for it (empty when the
    // frame follows no press of the player's own), so a test can see what moved a count.
    using FrameWatcher = std::function<void(const Store&, const std::string& press)>;
    void Watch(FrameWatcher watcher) { watcher_ = std::move(watcher); }

private:
    struct Prices;

    void Launch();
    void Close();
    void Frame();
    void Wait(double seconds);
    bool Press(std::string_view name, double settle = 0.35);
    void Back(double settle = 0.35);
    void Settle();
    void Session(int day);
    void ClaimDaily();
    void WatchVideos();
    void VisitPlanets();
    void Shop();
    bool BuyInLab(bool coin, bool xp);
    bool BuyShip(int item);
    void PlayRound();
    // What the next purchase costs and whether it is affordable, from what the screens show.
    Prices ReadPrices();
    bool AnythingAffordable();
    void Observe();
    void Bought(const std::string& what);
    void Reach(const std::string& goal, bool reached);
    DayRow Row(int day) const;
    int Stars() const;

    int index_;
    Profile profile_;
    SeededRandom decisions_, gameRandom_;
    uint64_t botSeed_;
    ManualClock clock_;
    MemoryStore store_;
    ScriptDevice device_{true};
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<HeadlessDriver> driver_;
    GameScene game_;

    PlayerLog log_;
    int day_ = 0, rounds_ = 0;
    double playSeconds_ = 0, clockCarry_ = 0;
    int lastStars_ = 0;
    long long starsEarned_ = 0;
    int planetUpgrades_ = 0, materializer_ = 0, videos_ = 0;
    FrameWatcher watcher_;
    std::string pressed_;
    // Nothing affordable since this much play (-1 while something is), and the last purchase.
    double wallSince_ = -1;
    int wallDay_ = 0;
    std::string lastPurchase_ = "start", wallAfter_;
    std::vector<std::string> reached_;
};

}  // namespace kes::sim
