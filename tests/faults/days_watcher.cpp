/*
 * Checks the saved progress after each frame, against fixed limits, against the values of the
 * frame before, and against what the menu button, the planets alert and the planet cards show.
 * Reset takes the starting values from the store and must come before the first Frame and again
 * after each relaunch. Frame then runs the checks for counts, the daily track and planets, which
 * store the new values for the next comparison. Failures and totals go into a DaysSeen that
 * outlives the watcher and is shared by all seeds.
 */
#include "faults/days_watcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/world/game_scene.h"
#include "planets/planeta.h"
#include "platform/anim/animator.h"
#include "platform/core/date_time.h"
#include "platform/core/text_format.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "progress/period_end.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"

namespace kes::test {

namespace {

constexpr int kSlots = 5;

// Planets are named "1j", "2j", ... with no gap; the count of those named.
int NamedPlanets(const Store& store) {
    // Stops at the first empty name, so with names 1, 2 and 4 the result is 2. The stored count is
    // not consulted, which lets Planets check one against the other.
    int n = 0;
    while (!store.GetString(keys::PlanetName(n + 1)).empty()) ++n;
    return n;
}

}  // namespace

int DaysSeen::FailureCount() const {
    int n = 0;
    for (const auto& [what, count] : failures) n += count;
    return n;
}

// what is the key under which failures are counted, so it must be fixed wording; changing values
// belong in detail, or each value would become a kind of its own. A fault lasting 60 frames gives
// a count of 60 and one line. The line is kept for the first case of a kind across all seeds, for
// 20 kinds at most.
void DaysWatcher::Fail(const std::string& what, const std::string& detail) {
    if (seen_.failures[what]++ == 0 && seen_.firstFailures.size() < 20) {
        char head[96];
        std::snprintf(head, sizeof head,
                      "seed %llu at %.2f s: ", static_cast<unsigned long long>(seed_), time_);
        seen_.firstFailures.push_back(head + what + ": " + detail);
    }
}

// Called after the launch, so whatever the launch itself changed becomes the starting point and is
// not taken for a claim or a loss. time_ runs on, so reported times count from the watcher's first
// frame, not from the relaunch.
void DaysWatcher::Reset(const Store& store, DateTime) {
    lastDat_ = store.GetString("dat");
    lastStars_ = store.GetInt("stars");
    lastDays_ = store.GetInt("pocetDni");
    lastSlot_ = store.GetInt("odmeny");
    lastShips_ = store.GetInt("PocetDailyLodi");
    lastPlanets_ = store.GetInt("PocetPlanet");
    lastLevel_ = store.GetInt("lvlXP");
    lastXp_ = store.GetFloat("XPcka");
    // A new launch gets its full allowance of lag again.
    alertWrongFor_ = endAheadFor_ = 0;
    cardApartFrames_ = 0;
}

void DaysWatcher::Frame(Scene& scene, const GameScene& game, const Store& store, DateTime now,
                        double frameTime, bool clockMoved) {
    time_ += frameTime;
    seen_.gameSeconds += frameTime;
    Counts(store);
    // Must be set before Daily, which skips the button check on a frame after a clock move.
    clockMoved_ = clockMoved;
    Daily(game, store, now);
    Planets(scene, game, store, now, frameTime);
}

void DaysWatcher::Counts(const Store& store) {
    for (const char* key : {"stars", "AurusPocet", "AntimonPocet", "lvlXP", "zakladni", "mini",
                            "PocetPlanet", "PocetDailyLodi"})
        if (const int v = store.GetInt(key); v < 0)
            Fail("negative count", key + (" " + std::to_string(v)));
    // Experience restarts within each level, so the pair is compared level first: 3/500 to 4/20 is
    // a gain, while 3/500 to 3/480 is a loss.
    const float xp = store.GetFloat("XPcka");
    const int level = store.GetInt("lvlXP");
    // NaN is not below 0 by comparison, so it needs the isfinite test.
    if (!std::isfinite(xp) || xp < 0) Fail("experience not a finite count", std::to_string(xp));
    // Experience is never spent: neither the level nor the experience within it goes down.
    if (level < lastLevel_ || (level == lastLevel_ && xp < lastXp_))
        Fail("experience went down", std::to_string(lastLevel_) + "/" + std::to_string(lastXp_) +
                                         " -> " + std::to_string(level) + "/" + std::to_string(xp));
    // Stored even after a failure, so one drop is reported once and not on every later frame.
    lastLevel_ = level;
    lastXp_ = xp;
    for (int n = 1; n <= NamedPlanets(store); ++n) {
        const std::string name = store.GetString(keys::PlanetName(n));
        if (const int l = store.GetInt(keys::PlanetLevel(name)); l < 0)
            Fail("negative planet level", name + " " + std::to_string(l));
    }
}

// Limits come first, then the button, then what changed since the last frame. A changed due time
// together with a changed slot is a claim. A changed slot or day with the old due time is a
// failure. A due time that changes alone is no claim, and only the day-ahead limit applies to it.
void DaysWatcher::Daily(const GameScene& game, const Store& store, DateTime now) {
    const int days = store.GetInt("pocetDni"), slot = store.GetInt("odmeny");
    const int ships = store.GetInt("PocetDailyLodi"), stars = store.GetInt("stars");
    if (days < 0 || days > DenniOdmeny::kDny) Fail("daily day out of range", std::to_string(days));
    if (slot < 0 || slot > kSlots) Fail("daily slot out of range", std::to_string(slot));
    int flags = 0;
    for (int k = 1; k <= 3; ++k) {
        const int d = store.GetInt(keys::DailyShip(k));
        if (d != 0 && d != 1) Fail("daily ship flag not 0 or 1", std::to_string(d));
        // The flags are added up separately so that the stored ship count can be compared with
        // them.
        flags += d;
        if (days >= DenniOdmeny::DenLodi(k) && d != 1)
            Fail("daily ship of a day reached not given", "ship " + std::to_string(k));
    }
    if (ships > 3 || ships != flags)
        Fail("daily ships counted apart from their flags",
             std::to_string(ships) + " counted, " + std::to_string(flags) + " flags");
    if (ships > lastShips_) seen_.ships += ships - lastShips_;

    const std::string dat = store.GetString("dat");
    // Exactly a day ahead is allowed, since a claim sets just that. No lag is granted: after a
    // clock move back, the due time must already be within a day at the end of that frame.
    if (const auto due = ParseDateTime(dat); due && due->SecondsSince(now) > kPeriodSeconds)
        Fail("daily due time more than a day ahead", dat + " at " + FormatDateTime(now));
    // The menu's button: "Daily Reward" while one is due, else the wait, which is at most a day.
    // (A claim or a clock move before the frame may show a frame late.)
    if (dat == lastDat_ && !clockMoved_) {
        const auto due = ParseDateTime(dat);
        // A due time that is missing or does not parse counts as due.
        const bool ready = !due || *due <= now;
        // Without a label the shown text is empty, which matches neither wording and so fails.
        const Text* label = game.manager->GetComponent<DenniOdmeny>()->text.Get();
        const std::string shown = label ? label->String() : "";
        // The wait is capped one second short of a day: right after a claim 86400 seconds remain,
        // and 86399 is what the button must show.
        const std::string wanted =
            ready
                ? "Daily Reward"
                : FormatTimeSpanHms(std::min<int64_t>(due->SecondsSince(now), kPeriodSeconds - 1));
        if (shown != wanted)
            Fail("daily button apart from the due time",
                 "\"" + shown + "\" for " + dat + " at " + FormatDateTime(now));
    }
    if (dat != lastDat_ && slot != lastSlot_) {
        // A claim: its day, slot and stars saved with its due time, in this frame.
        ++seen_.claims;
        // Slots run 1 to 5 and start over: 0 gives 1, 4 gives 5, and 5 gives 1. The result always
        // differs from the slot before, so a changed slot is a sure sign of a claim.
        const int typ = lastSlot_ % kSlots + 1;
        // Goes by the day before the claim. The claim that reaches the last day is therefore still
        // paid as an ordinary one, and the special reward needs a later fifth slot.
        const bool trackDone = lastDays_ >= DenniOdmeny::kDny;
        if (typ == kSlots && trackDone) ++seen_.specialRewards;
        const int paid =
            DenniOdmeny::Hvezdy(typ == kSlots && trackDone ? DenniOdmeny::kPosledni : typ);
        if (slot != typ)
            Fail("daily claim took the wrong slot",
                 std::to_string(lastSlot_) + " -> " + std::to_string(slot));
        // The day stops at kDny, while the slots go on turning.
        if (days != std::min(lastDays_ + 1, DenniOdmeny::kDny))
            Fail("daily claim moved the day track wrongly",
                 std::to_string(lastDays_) + " -> " + std::to_string(days));
        // The whole change in stars over the frame is compared, so the payment must be saved in
        // the same frame as the due time.
        if (stars - lastStars_ != paid)
            Fail("daily claim's stars not saved with it", "slot " + std::to_string(typ) + " paid " +
                                                              std::to_string(stars - lastStars_) +
                                                              ", owed " + std::to_string(paid));
        if (!ParseDateTime(dat) || *ParseDateTime(dat) != now.AddSeconds(kPeriodSeconds))
            Fail("daily claim's due time not a day from now", dat + " at " + FormatDateTime(now));
    } else if (dat == lastDat_ && (slot != lastSlot_ || days != lastDays_)) {
        Fail("daily track moved without a claim saved",
             "slot " + std::to_string(lastSlot_) + " -> " + std::to_string(slot) + ", day " +
                 std::to_string(lastDays_) + " -> " + std::to_string(days));
    }
    // Updated last, because every comparison above needs the values of the frame before.
    lastDat_ = dat;
    lastStars_ = stars;
    lastDays_ = days;
    lastSlot_ = slot;
    lastShips_ = ships;
}

// Compares the stored count with the names, then goes through the periods to find what the alert
// should show, and last compares each visible card with the store. Alert and period ends may lag
// by kScanLag seconds, cards by two frames.
void DaysWatcher::Planets(Scene& scene, const GameScene& game, const Store& store, DateTime now,
                          double frameTime) {
    const int named = NamedPlanets(store);
    const int count = store.GetInt("PocetPlanet");
    if (count != named)
        Fail("planet count apart from the planets named",
             std::to_string(count) + " counted, " + std::to_string(named) + " named");
    if (count > lastPlanets_) seen_.planetsFound += count - lastPlanets_;
    lastPlanets_ = count;

    bool finished = false, ahead = false;
    std::string aheadWhat;
    for (int n = 1; n <= named; ++n) {
        const std::string name = store.GetString(keys::PlanetName(n));
        // A planet below level 1 has no period running; its first upgrade starts one.
        if (store.GetInt(keys::PlanetLevel(name)) < 1) continue;
        const std::string text = store.GetString(keys::PlanetProduction(name));
        const auto end = ParseDateTime(text);
        // A missing or unreadable end counts as over, so it calls for the alert just as an expired
        // one does.
        if (!end || *end <= now) finished = true;
        if (end && end->SecondsSince(now) > kPeriodSeconds) {
            ahead = true;
            aheadWhat = name;
            aheadWhat += " ends " + text;
            aheadWhat += " at " + FormatDateTime(now);
        }
    }
    // Only an unbroken stretch counts: one frame without the condition sets the time back to 0.
    // Once past kScanLag, each further frame is another failure.
    endAheadFor_ = ahead ? endAheadFor_ + frameTime : 0;
    if (endAheadFor_ > kScanLag) Fail("planet's period end more than a day ahead", aheadWhat);

    const auto& ui = *game.manager->GetComponent<UI>();
    const Animator* alert = ui.upozorneniPlanety.Get();
    // A missing animator counts as an alert that is off.
    const bool shown = alert && alert->GetBool("UpozorneniPlanety");
    // One timer serves both directions, on without cause and off with cause; the message goes by
    // the state at the time of failing.
    alertWrongFor_ = shown != finished ? alertWrongFor_ + frameTime : 0;
    if (alertWrongFor_ > kScanLag)
        Fail(
            shown ? "planets alert on with no period over" : "planets alert off with a period over",
            "at " + FormatDateTime(now));

    // A card disagreeing with the store may show for the frame of a press; longer is a fault.
    int disagreeing = 0;
    std::string disagreement;
    for (Entity* e : scene.AllEntities()) {
        const auto* planeta = e->GetComponent<Planeta>();
        // Hidden cards are skipped, since only what the player can see has to agree with the
        // store.
        if (!planeta || !e->ActiveInHierarchy()) continue;
        const int level = store.GetInt(keys::PlanetLevel(planeta->Jmeno()));
        const Entity* body = planeta->body.Get();
        const Text* text = body && body->ActiveInHierarchy() ? body->GetComponent<Text>() : nullptr;
        if (level < 1 || !text) continue;
        const std::string& shownText = text->String();
        char* rest = nullptr;
        // Splits the shown text: "13.5 / 144" gives x 13.5 and capText "144", the cap of level 2.
        // If " /" does not follow the number, capText stays empty and the cap check below fails.
        const double x = std::strtod(shownText.c_str(), &rest);
        const std::string capText =
            rest && rest[0] == ' ' && rest[1] == '/' ? std::string(rest + 3) : "";
        // What the store says has accrued (an end more than a day ahead counts as a day).
        const std::string stored = store.GetString(keys::PlanetProduction(planeta->Jmeno()));
        const DateTime end = std::min(ReadDateTimeOr(stored, now), now.AddSeconds(kPeriodSeconds));
        // Built as text in the card's own format, so rounding is compared too. The cap is worked
        // out in 64 bits, so that a very high level cannot overflow it.
        const std::string owed = FloatText(Planeta::Vynos(level, end, now)) + " / " +
                                 std::to_string(int64_t{72} * level);
        if (shownText != owed) {
            ++disagreeing;
            disagreement = planeta->Jmeno() + " shows \"" + shownText + "\"";
            disagreement += ", its stored end " + stored;
            disagreement += " at " + FormatDateTime(now) + " owes \"" + owed + "\"";
        }
        // Reported at once, without the allowance for a late card, because these limits hold on
        // every frame. NaN would pass both comparisons, hence isfinite.
        if (!std::isfinite(x) || x < 0 || x > 72.0 * level ||
            capText != std::to_string(int64_t{72} * level))
            Fail("planet card outside 0 / cap", planeta->Jmeno() + " level " +
                                                    std::to_string(level) + " shows \"" +
                                                    shownText + "\"");
    }
    // Counts frames in a row with at least one card apart, whichever card it is. Two such frames
    // pass and the third fails.
    cardApartFrames_ = disagreeing > 0 ? cardApartFrames_ + 1 : 0;
    if (cardApartFrames_ > 2) Fail("planet card apart from its stored period", disagreement);
}

}  // namespace kes::test
