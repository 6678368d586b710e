/*
 * Turns game events into unlocks or steps for the scene's game service. The public checks pick
 * identifiers through Ids() and send them through Odemknout or Pridat, which drop the report when
 * Sluzba() finds no service. Nothing here remembers what was sent, so a repeated event is reported
 * again.
 */
#include "progress/uspechy.h"

#include <array>
#include <string>

#include "platform/device/game_service.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"

namespace kes {

// The table of names is built once, on the first call. The ids pointer is tested at each call, so
// a table set later takes effect at once.
const GPGSIds& Uspechy::Ids() const {
    static const GPGSIds names = GPGSIds::Names();
    return ids ? *ids : names;
}

GameService* Uspechy::Sluzba() const {
    return GetScene().GetServices().games;
}

// No report's answer is used.
void Uspechy::Odemknout(const std::string& id) const {
    if (GameService* s = Sluzba()) s->UnlockAchievement(id, {});
}

void Uspechy::Pridat(const std::string& id, int kroky) const {
    if (GameService* s = Sluzba()) s->IncrementAchievement(id, kroky, {});
}

// Only exact values match, and a value reached twice is reported twice: a score that goes from 20
// back to 19 and up again unlocks stage 20 once more.
void Uspechy::KontrolaSkore(int score) {
    const GPGSIds& ids = Ids();
    switch (score) {
        case 20:
            Odemknout(ids.achievement_reach_stage_20);
            break;
        case 40:
            Odemknout(ids.achievement_reach_stage_40);
            break;
        case 80:
            Odemknout(ids.achievement_reach_stage_80);
            break;
        case 120:
            Odemknout(ids.achievement_reach_stage_120);
            break;
        case 420:
            Odemknout(ids.achievement_reach_stage_420);
            break;
        default:
            break;
    }
}

// Gains are booked through the wallet as negative spends; passing them on would take steps
// off the spending achievements, so only a real spend is reported.
void Uspechy::KontrolaPenez(int penize) {
    if (penize <= 0) return;
    const GPGSIds& ids = Ids();
    // Each achievement receives the full amount: spending 60 stars sends 60 steps to all four.
    for (const std::string* id :
         {&ids.achievement_spend_50_coins, &ids.achievement_spend_250_coins,
          &ids.achievement_spend_1000_coins, &ids.achievement_spend_5000_coins})
        Pridat(*id, penize);
}

void Uspechy::KontrolaLodiStavba() {
    Pridat(Ids().achievement_engineer, 1);
}

void Uspechy::KontrolaDni(int pocet) {
    Pridat(Ids().achievement_gamer, pocet);
}

void Uspechy::KontrolaPlanet(int planety) {
    // Counts from the saved number, not from the previous pocetPlanet: with 5 saved, two calls
    // with 2 both give 7 until the planet list saves its own count.
    pocetPlanet = Get(GetStore(), keys::PocetPlanet) + planety;
    Pridat(Ids().achievement_explorer, planety);
    Pridat(Ids().achievement_emperor, planety);
}

void Uspechy::KontrolaUFO() {
    // A client that fails here must not stop the ship's destruction.
    try {
        // Both reports share one try, so if the first throws, the second is not sent.
        Pridat(Ids().achievement_destroyer, 1);
        Pridat(Ids().achievement_space_cleaner, 1);
    } catch (...) {
    }
}

void Uspechy::PrvniKontakt() {
    Odemknout(Ids().achievement_first_contact);
}

void Uspechy::SpusteniHry() {
    GameService* s = Sluzba();
    if (!s || !s->IsAuthenticated()) return;
    const GPGSIds& ids = Ids();
    for (const std::string* id :
         {&ids.achievement_beginner, &ids.achievement_advanced, &ids.achievement_master})
        Pridat(*id, 1);
}

void Uspechy::Sphere() {
    GameService* s = Sluzba();
    if (!s || !s->IsAuthenticated()) return;
    const GPGSIds& ids = Ids();
    // Asked in this order; the first that is not unlocked ends the check.
    const std::array<const std::string*, 8> crowned = {
        &ids.achievement_advanced,        &ids.achievement_destroyer,
        &ids.achievement_emperor,         &ids.achievement_explorer,
        &ids.achievement_first_contact,   &ids.achievement_master,
        &ids.achievement_reach_stage_420, &ids.achievement_spend_5000_coins};
    for (const std::string* id : crowned) {
        const auto status = s->GetAchievement(*id);
        // No status counts as not unlocked, so the sphere waits for a later check.
        if (!status || !status->unlocked) return;
    }
    // Reached only when all eight are unlocked, and sent again at each later check that finds them
    // so.
    Odemknout(ids.achievement_sphere);
}

}  // namespace kes
