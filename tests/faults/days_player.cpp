/*
 * Plays a seeded player frame by frame. Act adds up the time, and at random looks 0.15 to 0.9
 * seconds apart it may move the clock, ask for a kill or press something on the screen that is up.
 * A press on a planet or on UPGRADE leaves its expected result in the pending fields, and Judge
 * compares that with the store at the next look, before a new press. Expectations are built from
 * the store and clock as they stand before the frame, so Act must run ahead of it. During a round
 * PlayBot does the pressing, and looks only move the clock or kill.
 */
#include "faults/days_player.h"

#include <vector>

#include "content/world/game_scene.h"
#include "planets/planeta.h"
#include "planets/sprava_planet.h"
#include "platform/core/date_time.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/input.h"
#include "platform/ui/press_guard.h"
#include "progress/denni_odmeny.h"
#include "progress/period_end.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "support/finger.h"

namespace kes::test {

namespace {

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 24 * kHour;

// An empty reference counts as not shown, so callers need no test of their own.
bool Shows(const EntityRef& e) {
    return e && e->ActiveInHierarchy();
}

// One kind of clock move: seconds from lo to hi (negative: back), and how often it is picked.
struct ClockMove {
    // lo is the smaller number even for moves back: -6 hours comes before -1 hour, which keeps hi
    // - lo positive in MoveClock.
    int64_t lo, hi;
    int weight;
};
// Mostly forward, so weeks pass; now and then back by hours, a day or a week.
constexpr ClockMove kMoves[] = {
    {1 * kMinute, 50 * kMinute, 30}, {1 * kHour, 10 * kHour, 25}, {kDay, kDay, 15},
    {2 * kDay, 6 * kDay, 6},         {-6 * kHour, -kHour, 10},    {-kDay, -kDay, 5},
    {-7 * kDay, -7 * kDay, 2},
};

// A planet's stored period end as the frame about to run leaves it when nothing is pressed: one
// more than a day ahead (the clock was just set back) is brought back to a day from now.
std::string EndAfterFrame(const Store& store, const std::string& planet, DateTime now) {
    // Judge tells a collection by a changed end, so a correction made by the frame itself must not
    // look like one. Example: an end 20 hours ahead becomes 26 hours ahead when the clock goes
    // back 6 hours; the value expected after the frame is then now plus 24 hours. An end that does
    // not parse is returned unchanged.
    const std::string stored = store.GetString(keys::PlanetProduction(planet));
    const DateTime latest = now.AddSeconds(kPeriodSeconds);
    const auto end = ParseDateTime(stored);
    return end && *end > latest ? FormatDateTime(latest) : stored;
}

}  // namespace

// now_, the random sequence and the counts run on across a relaunch, so lookAt_ is set relative to
// now_. The first look comes half a second after the start.
void DaysPlayer::Reset() {
    bot_.Reset();
    mode_ = Mode::Look;
    lookAt_ = now_ + 0.5;
    leavingSince_ = lostSince_ = -1;
    stuck_ = false;
    // A press cut off by the kill is dropped without being judged.
    pending_ = Pending::None;
    dragStep_ = 0;
}

// Each call sends one frame's part of the gesture. With dragBy_ 300 the finger goes down at y 800,
// moves to 900 and 1000, then reaches 1100 and lifts there. PlanetsScreen makes the first call and
// Act the other three, one per frame, with no other press in between.
void DaysPlayer::Drag(Scene& scene) {
    constexpr Vec2 kFrom{360, 800};
    Input& input = Input::Of(scene);
    const float part = static_cast<float>(dragStep_) / 3;
    const Vec2 at{kFrom.x, kFrom.y + dragBy_ * part};
    if (dragStep_ == 0) {
        input.PushTouch({TouchPhase::Began, kFrom, 0});
    } else {
        input.PushTouch({TouchPhase::Moved, at, 0});
        // The last step sends the move and the lift together, at the same point, and dragStep_
        // then returns to 0, which tells Act that the drag is over.
        if (dragStep_ == 3) input.PushTouch({TouchPhase::Ended, at, 0});
    }
    dragStep_ = dragStep_ == 3 ? 0 : dragStep_ + 1;
}

void DaysPlayer::CarelessTap(Scene& scene) {
    ++actions_.carelessTaps;
    TouchAt(scene, {random_.Range(0.0f, 720.0f), random_.Range(0.0f, 1280.0f)});
}

// Picks an entry by weight, then a length within it. The weights add up to 93, so pick is 0 to 92
// and some entry always takes it. A pick of 60 becomes 30, then 5, then -10, and so selects the
// third entry, one day forward.
void DaysPlayer::MoveClock(ManualClock& clock, bool sideScreen) {
    int total = 0;
    for (const ClockMove& m : kMoves) total += m.weight;
    int pick = random_.Range(0, total - 1);
    for (const ClockMove& m : kMoves) {
        if ((pick -= m.weight) >= 0) continue;
        // Whole-day entries skip the random part and stay exact to the second. For -6 to -1 hours,
        // a draw of 0.5 gives -6 + 2.5, or 3.5 hours back.
        const int64_t s = m.lo == m.hi
                              ? m.lo
                              : m.lo + static_cast<int64_t>(random_.Range(0.0f, 1.0f) *
                                                            static_cast<float>(m.hi - m.lo));
        clock.Advance(s);
        // A press later in the same Act is predicted from deviceNow_, and the coming frame will
        // already see the moved clock.
        deviceNow_ = clock.Now();
        ++(s > 0 ? actions_.clockForward : actions_.clockBack);
        actions_.clockMovesOnSideScreen += sideScreen;
        clockMoved_ = true;
        return;
    }
}

bool DaysPlayer::Act(Scene& scene, const GameScene& game, Store& store, ManualClock& clock,
                     double dt) {
    now_ += dt;
    clockMoved_ = false;
    deviceNow_ = clock.Now();
    auto& ui = *game.manager->GetComponent<UI>();
    // The screens that lie beside the menu. With one of them up the player knows where it is, so
    // the lost timer does not run.
    const bool side = ui.VPlanets() || ui.VDailyReward() || ui.vShopu || ui.VLab();

    if (mode_ == Mode::Round) {
        // The first second does not count, so a menu still up just after the START press is not
        // taken for the end of the round.
        if (ui.VMenu() && now_ - roundSince_ > 1) {
            mode_ = Mode::Look;
            lookAt_ = now_ + random_.Range(0.2f, 1.0f);
        } else if (now_ - roundSince_ > kLongestRound) {
            ++actions_.roundsCut;
            return true;
        } else {
            bot_.Act(scene, game, store);
        }
    }
    if (dragStep_ > 0) {
        Drag(scene);
        return false;
    }
    if (now_ < lookAt_) return false;
    // Set before anything is chosen, so a look that presses nothing also waits for its next turn.
    // The wait runs during rounds as well, which is how clock moves and kills reach them.
    lookAt_ = now_ + random_.Range(0.15f, 0.9f);

    // A move here cannot spoil the judging below: no frame has run since it, so the store still
    // holds what the last press left.
    if (Chance(0.12f)) MoveClock(clock, side);
    if (Chance(0.004f)) return true;
    if (mode_ == Mode::Round) return false;

    Judge(scene, game, store);
    // Trying to leave a screen, or on none the player knows, for too long: stuck.
    if (ui.VMenu() && !side) {
        leavingSince_ = lostSince_ = -1;
    } else if (!side) {
        // Only the first look on an unknown screen starts the timer; later looks let it run.
        // leavingSince_ is left alone here and on side screens, so it measures from the first
        // attempt to leave until the menu is seen.
        if (lostSince_ < 0) lostSince_ = now_;
    } else {
        lostSince_ = -1;
    }
    if ((leavingSince_ >= 0 && now_ - leavingSince_ > kStuckLimit) ||
        (lostSince_ >= 0 && now_ - lostSince_ > kStuckLimit)) {
        stuck_ = true;
        return false;
    }

    auto* sprava = game.manager->GetComponent<SpravaPlanet>();
    if (ui.VDailyReward()) {
        if (leavingSince_ >= 0 || Chance(0.4f))
            Leave(scene, "DenniOdmeny.Close");
        else if (Chance(0.1f))
            CarelessTap(scene);
    } else if (ui.VPlanets()) {
        if (Shows(sprava->dialog))
            PlanetDialog(scene, game, store);
        else
            PlanetsScreen(scene, game, store);
    } else if (ui.vShopu) {
        // Once leaving has begun, the page presses are ruled out and each look tries to leave.
        // Before that, page 3 gets 0.4 of the looks, page 1 gets 0.6 * 0.3 = 0.18, leaving 0.42 *
        // 0.5 = 0.21, and the rest do nothing.
        if (leavingSince_ < 0 && Chance(0.4f)) {
            if (FingerPress(scene, "ShopMenu.Strana(3)")) ++actions_.shopDailyPages;
        } else if (leavingSince_ < 0 && Chance(0.3f)) {
            FingerPress(scene, "ShopMenu.Strana(1)");
        } else if (leavingSince_ >= 0 || Chance(0.5f)) {
            Leave(scene, "UI.ShopDoMenu");
        }
    } else if (ui.VLab()) {
        Leave(scene, "UI.CloseLaboratory");
    } else if (ui.VMenu()) {
        Menu(scene, game);
    }
    return false;
}

// Later attempts keep the first start time; restarting it would stop kStuckLimit from ever being
// reached. When the cross is not chosen or cannot be pressed, the back key is used, so each call
// makes an attempt. The counts are of attempts, not of screens seen to close.
void DaysPlayer::Leave(Scene& scene, const char* cross) {
    if (leavingSince_ < 0) leavingSince_ = now_;
    if (Chance(0.5f) && FingerPress(scene, cross)) {
        ++actions_.crossCloses;
        return;
    }
    Input::Of(scene).PushBack();
    ++actions_.backCloses;
}

void DaysPlayer::Menu(Scene& scene, const GameScene& game) {
    // These two dialogs are tried before the roll, and closing one uses up the look.
    if (FingerPress(scene, "UI.StarterPackClose")) return;
    if (FingerPress(scene, "UI.ZavritQuitDialog")) return;
    // One roll shares out the look: 0.30 planets, 0.30 daily reward, 0.08 shop, 0.14 a round, 0.03
    // the back key, and the remaining 0.15 nothing.
    const float roll = random_.Range(0.0f, 1.0f);
    if (roll < 0.30f) {
        FingerPress(scene, "UI.Planets");
    } else if (roll < 0.60f) {
        // Asked before the press, so that the press cannot change the answer.
        const bool due = game.manager->GetComponent<DenniOdmeny>()->Pripraveno();
        if (FingerPress(scene, "UI.DailyReward")) {
            ++actions_.dailyOpens;
            actions_.dailyDue += due;
        }
    } else if (roll < 0.68f) {
        FingerPress(scene, "UI.ShopButton");
    } else if (roll < 0.82f) {
        if (FingerPress(scene, "UI.StartGame")) {
            ++actions_.rounds;
            mode_ = Mode::Round;
            roundSince_ = now_;
            bot_.Reset();
        }
    } else if (roll < 0.85f) {
        Input::Of(scene).PushBack();  // the quit dialog, cancelled at the next look
    }
}

void DaysPlayer::PlanetsScreen(Scene& scene, const GameScene&, Store& store) {
    // The choices come one after another, so each chance applies to what the earlier ones left:
    // 0.1 drags, 0.9 * 0.05 = 0.045 careless taps, then 0.6 of the rest planets. While leaving,
    // all three are skipped and Leave follows at once.
    if (leavingSince_ < 0 && Chance(0.1f)) {
        ++actions_.drags;
        dragBy_ = (Chance(0.5f) ? 1.0f : -1.0f) * random_.Range(150.0f, 700.0f);
        Drag(scene);
        return;
    }
    if (leavingSince_ < 0 && Chance(0.05f)) {
        CarelessTap(scene);
        return;
    }
    if (leavingSince_ < 0 && Chance(0.6f)) {
        // A planet the finger reaches without scrolling.
        std::vector<int> reachable;
        const int count = Get(store, keys::PocetPlanet);
        for (int k = 1; k <= count; ++k)
            if (ReachablePoint(scene, "Planeta.Tlacitko(" + std::to_string(k) + ")"))
                reachable.push_back(k);
        if (!reachable.empty()) {
            const int k = reachable[static_cast<size_t>(
                random_.Range(0, static_cast<int>(reachable.size()) - 1))];
            // The expectation is filled in before the press, but pending_ is set only if the press
            // lands, so a missed press is never judged.
            pendingPlanet_ = store.GetString(keys::PlanetName(k));
            pendingNow_ = deviceNow_;
            pendingEnd_ = EndAfterFrame(store, pendingPlanet_, pendingNow_);
            // What the tap must do: collect what has accrued once it is above 0.01 L.
            const int level = Get(store, IntKey{keys::PlanetLevel(pendingPlanet_)});
            const DateTime end = ReadDateTimeOr(pendingEnd_, deviceNow_);
            // The threshold grows with the level: at level 3 more than 0.03 must have accrued. A
            // planet at level 0 owes the dialog whatever its stored end.
            pendingCollects_ = level >= 1 && Planeta::Vynos(level, end, deviceNow_) >
                                                 0.01f * static_cast<float>(level);
            if (FingerPress(scene, "Planeta.Tlacitko(" + std::to_string(k) + ")")) {
                ++actions_.planetTaps;
                pending_ = Pending::PlanetTap;
                // The dialog it may open holds its UPGRADE for the rest of the gesture.
                guardedPressAt_ = now_;
            }
            return;
        }
    }
    if (leavingSince_ >= 0 || Chance(0.35f)) Leave(scene, "UI.ClosePlanets");
}

void DaysPlayer::PlanetDialog(Scene& scene, const GameScene& game, Store& store) {
    // A little past the guard, so a frame's rounding never decides.
    constexpr double kPatience = PressGuard::kSeconds + 0.05;
    // Returning leaves the choice to a later look. An UPGRADE press sets the same time, so two
    // upgrades in a row are spaced as well.
    if (guardedPressAt_ >= 0 && now_ - guardedPressAt_ < kPatience) return;
    if (leavingSince_ < 0 && Chance(0.5f)) {
        // The dialog entity carries the planet's name, which is the key to its level and period
        // end in the store.
        pendingPlanet_ = game.manager->GetComponent<SpravaPlanet>()->dialog->Name();
        pendingLevel_ = store.GetInt(keys::PlanetLevel(pendingPlanet_));
        pendingStars_ = Get(store, keys::stars);
        pendingNow_ = deviceNow_;
        pendingEnd_ = EndAfterFrame(store, pendingPlanet_, pendingNow_);
        if (FingerPress(scene, "SpravaPlanet.Upgrade")) {
            pending_ = Pending::Upgrade;
            guardedPressAt_ = now_;
        }
        return;
    }
    Leave(scene, "SpravaPlanet.Close");
    // Closing the dialog is not leaving the planets screen.
    leavingSince_ = -1;
}

// Takes the pending press and clears it first, so each press is judged once. Act calls this before
// choosing a new press, which would overwrite the pending fields.
void DaysPlayer::Judge(Scene& scene, const GameScene& game, const Store& store) {
    (void)scene;
    const Pending pending = pending_;
    pending_ = Pending::None;
    const std::string end = store.GetString(keys::PlanetProduction(pendingPlanet_));
    // A period started by the press ends a day after the clock of its frame.
    const std::string dayAhead = FormatDateTime(pendingNow_.AddSeconds(kPeriodSeconds));
    if (pending == Pending::PlanetTap) {
        const bool dialog = Shows(game.manager->GetComponent<SpravaPlanet>()->dialog);
        const bool collected = !dialog && end != pendingEnd_;
        actions_.dialogs += dialog;
        actions_.collections += collected;
        // A tap must do exactly one of two things. If neither happened, the first test catches an
        // owed collection and the second an owed dialog, since both sides are then false.
        if (collected != pendingCollects_ || dialog == pendingCollects_ ||
            (collected && end != dayAhead))
            Wrong("tap on " + pendingPlanet_ +
                  (pendingCollects_ ? " owed a collection" : " owed the dialog") +
                  (dialog      ? ", opened the dialog"
                   : collected ? ", collected"
                               : ", did neither") +
                  ", period end " + pendingEnd_ + " -> " + end);
    } else if (pending == Pending::Upgrade) {
        const int level = store.GetInt(keys::PlanetLevel(pendingPlanet_));
        const int stars = Get(store, keys::stars);
        const int64_t price = SpravaPlanet::Cena(pendingLevel_);
        // Stars equal to the price are enough, and the upgrade then leaves 0. A refusal must leave
        // level, stars and period end untouched.
        const bool can = pendingStars_ >= price;
        can ? ++actions_.upgrades : ++actions_.refusals;
        // The first level starts a period; a later one keeps the period running.
        const bool right =
            can ? level == pendingLevel_ + 1 && stars == pendingStars_ - price &&
                      (pendingLevel_ == 0 ? end == dayAhead : end == pendingEnd_)
                : level == pendingLevel_ && stars == pendingStars_ && end == pendingEnd_;
        if (!right)
            Wrong("upgrade of " + pendingPlanet_ + " level " + std::to_string(pendingLevel_) +
                  " -> " + std::to_string(level) + " with " + std::to_string(pendingStars_) +
                  " stars -> " + std::to_string(stars) + ", price " + std::to_string(price) +
                  ", period end " + pendingEnd_ + " -> " + end);
    }
}

void DaysPlayer::Wrong(const std::string& what) {
    // Every wrong outcome is counted, but only the first text is kept, as later ones may follow
    // from it.
    if (actions_.wrongOutcomes++ == 0) actions_.firstWrong = what;
}

}  // namespace kes::test
