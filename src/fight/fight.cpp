#include "fight/fight.h"

#include "fight/enemy_ship.h"
#include "fight/power_up_system.h"
#include "flight/hrac.h"
#include "flight/links.h"
#include "flight/udalosti.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "settings/nastaveni.h"

namespace kes {

void Fight::Increment() {
    ++pocet;
    if (pocet != cil_) return;
    StartRoutine(PoZniceni());
    // Closed at once: a shot's routine (or the end of the EMP) may have opened it just before,
    // and a tap now would count the stage that the rocket's own launch counts in a second.
    Need<Udalosti>(GetEntity()).Tlacitko(false);
    Hrac& rocket = Need<Hrac>(hrac);
    rocket.ModFight(false);
    rocket.KonecPritahu();
    if (auto* power = hrac->GetComponent<PowerUpSystem>()) {
        power->Zavrit();
        power->Povoleno(false);
    }
    poZniceni1_ = true;
    pocet = 0;
    cil_ = 0;
}

// One second from the last hit to the rocket's own launch. The gate is closed twice on the way
// because a fight tap routine still waiting out its 0.4 s may open it meanwhile.
Routine Fight::PoZniceni() {
    co_await WaitSeconds{0.2f};
    if (auto* power = hrac->GetComponent<PowerUpSystem>()) power->Povoleno(false);
    Need<Udalosti>(GetEntity()).Tlacitko(false);
    co_await WaitSeconds{0.2f};
    Need<Udalosti>(GetEntity()).Tlacitko(false);
    co_await WaitSeconds{0.6f};
    Hrac& rocket = Need<Hrac>(hrac);
    rocket.ModFight(false);
    rocket.Tap();
    Need<Udalosti>(GetEntity()).Let();
    minul1_ = false;
    poZniceni1_ = false;
}

void Fight::Minul() {
    if (minul1_) return;
    const auto ships = GetScene().FindAllWithTag("EnemyShip");
    if (ships.empty()) return;
    lode.assign(ships.begin(), ships.end());
    nahoda = GetRandom().Range(0, static_cast<int>(lode.size()));
    if (auto* ship = lode[static_cast<size_t>(nahoda)]->GetComponent<EnemyShip>()) ship->Minul();
    if (auto* power = hrac->GetComponent<PowerUpSystem>()) power->Zavrit();
    minul1_ = true;
    StartRoutine(MinulDelay());
}

Routine Fight::MinulDelay() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(5);
    co_await WaitSeconds{0.45f};
    if (Entity* fx = particleMinul.Get()) fx->SetActive(true);
    co_await WaitSeconds{2.0f};
    if (Entity* fx = particleMinul.Get()) fx->SetActive(false);
}

void Fight::Restart() {
    minul1_ = false;
    if (Entity* fx = particleMinul.Get()) fx->SetActive(false);
    if (lode.empty() || nahoda < 0 || static_cast<size_t>(nahoda) >= lode.size()) return;
    if (Entity* chosen = lode[static_cast<size_t>(nahoda)].Get())
        if (auto* ship = chosen->GetComponent<EnemyShip>()) ship->Restart();
}

void Fight::ZniceniPowerUpem() {
    Need<Udalosti>(GetEntity()).Tlacitko(false);
}

}  // namespace kes
