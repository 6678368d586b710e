/*
 * Boils each frame of a played game down to a Sample and compares it with the sample of the frame
 * before, so most figures and several checks rest on what changed between the two. Reset has to
 * come before the first Frame of each launched game; Frame then samples, works out whether the
 * rocket rests, runs the tally and the checks, and stores the sample last. Results add up in the
 * caller's Seen, which can outlive the watcher and gather many games.
 */
#include "faults/play_watcher.h"

#include <algorithm>
#include <cstdio>

#include "content/world/game_scene.h"
#include "course/generovani_objektu.h"
#include "fight/fight.h"
#include "flight/hrac.h"
#include "flight/udalosti.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes::test {

namespace {
// Dereferences without a test: the entity and its component must both exist.
template <class T>
T& On(Entity* e) {
    return *e->GetComponent<T>();
}
bool Shows(const EntityRef& e) {
    return e && e->ActiveInHierarchy();
}
std::string Change(int from, int to) {
    return std::to_string(from) + " -> " + std::to_string(to);
}
}  // namespace

// Counts repeats too, so it can exceed the number of lines in firstFailures.
int Seen::FailureCount() const {
    int n = 0;
    for (const auto& [what, count] : failures) n += count;
    return n;
}

PlayWatcher::Sample PlayWatcher::Take(Scene& scene, const GameScene& game, const Store& store) {
    Sample s;
    Entity& rocket = *game.rocket;
    auto& ui = On<UI>(game.manager);
    auto& udalosti = On<Udalosti>(game.manager);
    auto& fight = On<Fight>(game.manager);
    auto& hrac = *rocket.GetComponent<Hrac>();
    s.time = scene.Time();
    s.menu = ui.VMenu();
    s.gameOver = ui.GameOver();
    s.active = rocket.ActiveSelf();
    s.position = rocket.Position();
    s.velocity = rocket.GetComponent<Rigidbody2D>()->Velocity();
    s.score = On<Score>(game.manager).GetScore();
    s.best = store.GetInt("bestScore");
    s.gate = udalosti.Tlacitko();
    s.seized = hrac.Pritah1();
    s.pulled = hrac.pritah2;
    s.fightMode = hrac.ModFight();
    s.won = fight.PoZniceni1();
    s.missed = fight.Minul1();
    s.warp = udalosti.PowerUpStart();
    s.planet = On<GenerovaniObjektu>(game.manager).GenerovatPlanetu();
    // The second-chance dialog and the engine sound may be absent; either then reads as false.
    s.lastChance = ui.LastChanceUI && ui.LastChanceUI->ActiveSelf();
    s.gameOverScreen = Shows(ui.gameOverScreen);
    s.gamePlay = Shows(ui.gamePlay);
    const AudioSource* motor = On<Nastaveni>(game.manager).motory.Get();
    s.motor = motor && motor->IsPlaying();
    s.ships = scene.FindAllWithTag("EnemyShipRodic").size();
    s.shots = scene.FindAllWithTag("Projektil").size();
    s.missiles = scene.FindAllWithTag("raketa").size();
    s.bonus = scene.FindAllWithTag("bonusCoin").size();
    s.entities = scene.LiveEntityCount();
    return s;
}

void PlayWatcher::Reset(Scene& scene) {
    // last_ still holds the game before, so the next frame must not be compared with it.
    first_ = true;
    // Also makes Stuck() false again; otherwise the caller would relaunch after every frame.
    closedRest_ = 0;
    restFrames_ = 0;
    counted_ = false;
    base_ = scene.LiveEntityCount();
    seen_.baseEntities = std::max(seen_.baseEntities, base_);
}

void PlayWatcher::Frame(Scene& scene, const GameScene& game, const Store& store, double frameTime) {
    const Sample s = Take(scene, game, store);
    // Set before the checks, because Fail stamps its message with it.
    now_ = s.time;
    seen_.gameSeconds += frameTime;
    seen_.bestScore = std::max(seen_.bestScore, s.best);
    if (!first_) {
        // Both tests are needed: a rocket that is moved while its velocity is zero does not rest.
        still_ = s.active && s.velocity == Vec2{} && s.position == last_.position;
        Tally(s);
        Gate(s, frameTime);
        Engine(s);
        ScoreAndBest(s);
        Screens(s);
    }
    first_ = false;
    last_ = s;
}

// Each comparison adds 1 only on the frame where a state flips: ship counts of 0, 2, 2, 1, 0 make
// one fight.
void PlayWatcher::Tally(const Sample& s) {
    const Sample& l = last_;
    seen_.rounds += l.menu && !s.menu;
    // A rocket switched off by the return to the menu is no crash.
    seen_.crashes += l.active && !s.active && !s.menu;
    seen_.resumes += !l.active && s.active && !s.menu;
    seen_.secondChances += !l.lastChance && s.lastChance;
    seen_.fights += l.ships == 0 && s.ships > 0;
    seen_.fightsWon += !l.won && s.won;
    seen_.misses += !l.missed && s.missed;
    seen_.emps += l.missiles == 0 && s.missiles > 0;
    seen_.warps += !l.warp && s.warp;
    seen_.planets += !l.planet && s.planet;
    const bool bonusLaid = l.bonus == 0 && s.bonus > 0;
    seen_.bonuses += bonusLaid;
    // A bonus laid at score 10 counts here, one at 0 or 7 does not.
    seen_.bonusFights += bonusLaid && s.score > 0 && s.score % 5 == 0;
    seen_.peakEntities = std::max(seen_.peakEntities, s.entities);
}

// The tap gate of a resting rocket in a running round.
void PlayWatcher::Gate(const Sample& s, double dt) {
    const bool inRound = !s.menu && !s.gameOver && s.active;
    // One frame with the gate open, the rocket moving or the round over drops the whole wait back
    // to 0.
    closedRest_ = inRound && still_ && !s.gate ? closedRest_ + dt : 0;
    if (closedRest_ == 0) gateReported_ = false;
    // A wait of exactly kGateLimit still passes. The sum keeps growing after the report, which
    // lets Stuck() reach its own limit.
    if (closedRest_ <= kGateLimit || gateReported_) return;
    gateReported_ = true;
    Fail("tap gate closed while the rocket rests",
         "score " + std::to_string(s.score) + ", seized " + std::to_string(s.seized) + ", pulled " +
             std::to_string(s.pulled) + ", fight mode " + std::to_string(s.fightMode) + ", ships " +
             std::to_string(s.ships) + ", missiles " + std::to_string(s.missiles));
}

// The engine hum of a rocket that is not flying.
void PlayWatcher::Engine(const Sample& s) {
    restFrames_ = !s.active || s.menu || s.gameOver || still_ ? restFrames_ + 1 : 0;
    // The first resting frame is let off, so the sound may stop one frame after the rocket does.
    const bool hum = s.motor && restFrames_ >= 2;
    if (hum && !humReported_)
        Fail("engine sound plays while the rocket rests", s.menu      ? "in the menu"
                                                          : !s.active ? "after a crash"
                                                                      : "at rest");
    humReported_ = hum;
}

// A point comes off only as the take-back of the point the current launch counted, once, and
// the saved best goes down only with that point.
void PlayWatcher::ScoreAndBest(const Sample& s) {
    const Sample& l = last_;
    if (s.score < 0) Fail("score below 0", std::to_string(s.score));
    // Returning here also leaves the best unchecked on this one frame.
    if (s.menu && !l.menu) {
        counted_ = false;  // back in the menu the score starts again from 0
        return;
    }
    if (s.score < l.score) {
        // With counted_ set, 6 -> 5 passes and 6 -> 4 fails; a second drop fails too, since
        // counted_ is cleared below.
        if (l.score - s.score != 1 || !counted_)
            Fail("a point taken back that no launch counted", Change(l.score, s.score));
        if (s.best < l.best && (l.best - s.best != 1 || !counted_))
            Fail("saved best went down", Change(l.best, s.best));
        counted_ = false;
    } else if (s.best < l.best) {
        Fail("saved best went down", Change(l.best, s.best));
    }
    const bool launched = s.active && s.velocity != Vec2{} && l.velocity == Vec2{};
    // A launch without a point gives up the right to take back an earlier one.
    if (launched) counted_ = s.score > l.score;
    // Covers a point that arrives on a later frame than its launch.
    if (s.score > l.score) counted_ = true;
}

// Screens of the round over the menu; shots at an empty course; the entity count.
void PlayWatcher::Screens(const Sample& s) {
    // The game-play screen may linger for the frame on which the menu appears; the game-over
    // screen may not.
    const bool overMenu = s.menu && (s.gameOverScreen || (s.gamePlay && last_.menu));
    if (overMenu && !overMenuReported_) Fail("a screen of the round shows over the menu", "");
    overMenuReported_ = overMenu;
    // Both frames must lack ships, so a shot appearing as the last ship vanishes is accepted.
    if (s.shots > last_.shots && s.ships == 0 && last_.ships == 0)
        Fail("a shot fired with no ship on the course", "score " + std::to_string(s.score));
    // From a base of 100, the 351st live entity fails, once per watcher even across Reset.
    if (s.entities > base_ + kEntityAllowance && !entitiesReported_) {
        entitiesReported_ = true;
        Fail("entities unbounded", std::to_string(s.entities) + " live");
    }
}

// The text in what is the map key, so it must stay the same for one kind of failure; changing
// values belong in detail. The limit of three is shared by every watcher that writes to the same
// Seen.
void PlayWatcher::Fail(const std::string& what, const std::string& detail) {
    // Every failure counts; the first few of each kind are told in full.
    if (++seen_.failures[what] > 3) return;
    char where[64];
    std::snprintf(where, sizeof where,
                  "seed %llu, %.1f s: ", static_cast<unsigned long long>(seed_), now_);
    seen_.firstFailures.push_back(where + what + (detail.empty() ? "" : " (" + detail + ")"));
}

}  // namespace kes::test
