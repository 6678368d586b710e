// Achievement checks: each game event that counts toward an achievement is reported to the game
// service at the moment it happens, by the component that owns the event. The game keeps no
// achievement state of its own; the service holds it, and a report it refuses (or one sent while
// the player is signed out) is simply lost. Only the round count and the sphere look at the
// sign-in first. Every check does nothing in a scene without a game service. Each report goes
// under the identifier the scene gives in `ids`; a scene that gives none reports each
// achievement and leaderboard under its own name.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "progress/gpgs_ids.h"

namespace kes {

class GameService;

class Uspechy : public ComponentBase<Uspechy> {
public:
    // The round's score changed to `score`: exactly 20, 40, 80, 120 or 420 unlocks that stage's
    // achievement (a bonus that jumps past one does not).
    void KontrolaSkore(int score);
    // Stars went through the wallet: `penize` spent, negative for stars gained. Only stars
    // really spent count toward the four spending achievements; a gain reports nothing.
    void KontrolaPenez(int penize);
    // A ship the shop builds was completed.
    void KontrolaLodiStavba();
    // A daily reward was claimed on the ship track, on day `pocet` (1 to 15): that many steps.
    void KontrolaDni(int pocet);
    // The course generator placed `planety` planets. Reports them to the two planet
    // achievements and keeps the count they make in pocetPlanet; the saved "PocetPlanet" is the
    // planet list's to write.
    void KontrolaPlanet(int planety);
    // An enemy ship was destroyed.
    void KontrolaUFO();
    // A fight stage with its first, lone enemy ship was laid out.
    void PrvniKontakt();
    // A round started from the menu (once per start): counts toward the three round
    // achievements, only while signed in.
    void SpusteniHry();
    // Back in the menu: while signed in, unlocks the sphere once the service reports the eight
    // achievements it crowns unlocked.
    void Sphere();

    // The planet count as of the last KontrolaPlanet.
    int pocetPlanet = 0;
    // The identifiers to report under, or nullptr for their names; the scene sets it to a table
    // that lives as long as the scene.
    const GPGSIds* ids = nullptr;

private:
    const GPGSIds& Ids() const;
    GameService* Sluzba() const;
    void Odemknout(const std::string& id) const;
    void Pridat(const std::string& id, int kroky) const;
};

}  // namespace kes
