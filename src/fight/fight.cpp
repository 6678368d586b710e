#include "fight/fight.h"

#include "fight/power_up_system.h"
#include "flight/hrac.h"
#include "flight/links.h"
#include "flight/udalosti.h"
#include "platform/entity.h"

namespace kes {

void Fight::Increment() {
    ++pocet;
    if (pocet != cil_) return;
    StartRoutine(PoZniceni());
    Need<Hrac>(hrac).ModFight(false);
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

}  // namespace kes
