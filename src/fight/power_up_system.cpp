#include "fight/power_up_system.h"

#include <string>

#include "fight/fight.h"
#include "fight/raketa.h"
#include "flight/hrac.h"
#include "flight/links.h"
#include "flight/udalosti.h"
#include "platform/anim/animator.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/counts.h"
#include "progress/saved_keys.h"

namespace kes {

void PowerUpSystem::Start() {
    startPowerUp_ = true;
    povoleno_ = true;
    if (Entity* fx = fastTravelEffect.Get()) fx->SetActive(false);
    Interactable(true);
}

void PowerUpSystem::Interactable(bool value) {
    if (Button* b = tlacitko.Get()) b->Interactable(value);
}

void PowerUpSystem::Otevrit() {
    if (otevreno) return;
    Interactable(true);
    const Store& store = GetStore();
    const int pocet = Get(store, startPowerUp_ ? keys::PocetWarpu : keys::PocetEMP);
    if (pocet < 1) return;
    ShowNumber(pocetPowerUpu, pocet);
    otevreno = true;
    if (Entity* dialog = powerUpDialog.Get()) dialog->SetActive(true);
    if (Image* i = ikona.Get()) i->SetSprite(startPowerUp_ ? warpImage : empImage);
    if (Text* t = typPowerUpu.Get()) t->String(startPowerUp_ ? "WARP START" : "EMP");
    if (Animator* a = powerUpDialogAnim.Get()) {
        a->SetBool("Clsoe", false);
        a->SetBool("Open", true);
    }
}

void PowerUpSystem::Zavrit() {
    Interactable(false);
    otevreno = false;
    Animator* a = powerUpDialogAnim.Get();
    if (a && a->IsActiveAndEnabled()) {
        a->SetBool("Open", false);
        a->SetBool("Clsoe", true);
    }
}

void PowerUpSystem::Tlacitko() {
    if (!povoleno_) return;
    Store& store = GetStore();
    auto& udalosti = Need<Udalosti>(manager);
    if (startPowerUp_) {
        // The streaks and the light at the view's edges are left out with reduced motion.
        if (Entity* fx = fastTravelEffect.Get()) fx->SetActive(!ReducedMotion::IsOn(GetScene()));
        Interactable(false);
        udalosti.PowerUpStart(true);
        udalosti.Tap();
        Set(store, keys::PocetWarpu, SubCount(Get(store, keys::PocetWarpu), 1));
        StartRoutine(Obnova());
        Zavrit();
        return;
    }
    Interactable(false);
    udalosti.Tlacitko(false);
    startPowerUp_ = true;
    Set(store, keys::PocetEMP, SubCount(Get(store, keys::PocetEMP), 1));
    const auto ships = GetScene().FindAllWithTag("EnemyShipRodic");
    // One missile a ship; a fight has one to three, and any other count launches none (the
    // power-up is spent all the same).
    if (!ships.empty() && ships.size() <= 3) {
        if (Entity* sablona = raketa.Get()) {
            for (Entity* ship : ships) {
                Entity& missile = GetScene().Instantiate(*sablona, GetEntity().Position());
                if (auto* r = missile.GetComponent<Raketa>()) r->Target(ship);
            }
        }
    }
    StartRoutine(KonecRaket());
    Zavrit();
}

// The gate stays closed while the missiles fly. However the last one ends (its hit, a lost
// target, anything), a fight that is not won by then goes on with shots: the gate opens again,
// unless a ship is seizing the rocket. A crash ends this routine with the rocket.
Routine PowerUpSystem::KonecRaket() {
    do {
        co_await NextFrame{};
    } while (GetScene().FindWithTag("raketa"));
    if (Need<Fight>(manager).PoZniceni1()) co_return;
    if (auto* rocket = GetEntity().GetComponent<Hrac>(); rocket && rocket->Pritah1()) co_return;
    Need<Udalosti>(manager).Tlacitko(true);
}

Routine PowerUpSystem::Obnova() {
    co_await WaitSeconds{2.0f};
    if (Entity* fx = fastTravelEffect.Get()) fx->SetActive(false);
}

void PowerUpSystem::Restart() {
    startPowerUp_ = true;
    Interactable(true);
}

}  // namespace kes
