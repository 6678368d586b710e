#include "flight/udalosti.h"

#include "course/generovani_objektu.h"
#include "fight/fight.h"
#include "fight/power_up_system.h"
#include "flight/hrac.h"
#include "flight/links.h"
#include "flight/nastaveni_kamery.h"
#include "flight/round_rules.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "progress/economy.h"
#include "progress/saved_keys.h"
#include "progress/score.h"

namespace kes {

namespace {
// Where the new-planet dialog waits, off screen, between showings.
constexpr Vec3 kDialogParked{0, 348, 0};
}  // namespace

void Udalosti::Zoom(float size) {
    if (Camera* cam = Camera::Main(GetScene()))
        if (auto* rig = cam->GetEntity().GetComponent<NastaveniKamery>()) rig->SetZmena(size);
}

void Udalosti::NastavMod(bool mod) {
    Need<Hrac>(hrac).ModFight(mod);
}

void Udalosti::Tap() {
    if (!tlacitko_) {
        tlacitko_ = false;
        return;
    }
    Hrac& rocket = Need<Hrac>(hrac);
    const int s = Need<Score>(GetEntity()).GetScore();
    if (s == 1) {
        if (auto* power = hrac->GetComponent<PowerUpSystem>()) {
            power->StartPowerUp(true);
            power->Otevrit();
        }
    } else {
        // A fight only where its ships were laid out: the coin bonus can take a fight stage's
        // place, and then the tap flies.
        rocket.ModFight(rules::IsFightStage(s) && GetScene().FindWithTag("EnemyShipRodic"));
    }
    if (powerUpStart_)
        rocket.TapPowerUp();
    else
        rocket.Tap();
    if (rocket.ModFight())
        StartRoutine(OsetreniStlaceni_Fight());
    else
        Let();
    if (s % 11 == 0 && rules::FightCyclePosition(s) != 0)
        Need<GenerovaniObjektu>(GetEntity()).GenerovatScoreBonus(true);
    tlacitko_ = false;
}

void Udalosti::Let() {
    auto& generator = Need<GenerovaniObjektu>(GetEntity());
    auto& score = Need<Score>(GetEntity());
    const int s = score.GetScore();
    const int r = rules::FightCyclePosition(s);
    bool planeta = false;
    // A planet never takes a stage next to a fight (a fight's own, the one after it, the one
    // before the next) or at multiples of 12; the first one comes soon (1 in 5), later ones are
    // rare (1 in 100).
    if (r != 0 && r != 1 && r != rules::kFightEvery - 1 && s % 12 != 0) {
        const EconomyTable::Planets& odds = Economy().planets;
        const int n = Get(GetStore(), keys::PocetPlanet) == 0 ? odds.firstOneIn : odds.laterOneIn;
        planeta = GetRandom().Range(0, n) == 1;
    }
    if (planeta) {
        tlacitko_ = false;
        generator.GenerovatPlanetu(true);
    } else {
        score.SetScore('+');
    }
    bodLetu_ = !planeta;
    Zoom(rules::kZoomFlying);
    generator.GenerovatScore(Need<Hrac>(hrac).GetVyslednaPozice());
    if (powerUpStart_)
        StartRoutine(OsetreniStlaceniPowerUpStart());
    else
        StartRoutine(OsetreniStlaceni());
}

Routine Udalosti::OsetreniStlaceni() {
    co_await WaitSeconds{rules::kFlightSeconds};
    auto& generator = Need<GenerovaniObjektu>(GetEntity());
    if (generator.GenerovatPlanetu()) {
        tlacitko_ = false;
        if (novaPlaneta) novaPlaneta->SetActive(true);
        if (novaPlanetaAnimace) novaPlanetaAnimace->SetBool("Planeta", true);
        StartRoutine(NovaPlanetaDialog());
    } else {
        tlacitko_ = true;
        OfferWarpStart();
    }
    generator.Generovat();
    generator.ObnoveniPozic();
    Zoom(rules::kZoomResting);
}

// The warp start is offered while the rocket rests after its first point, from this landing
// until the next tap (whose launch withdraws it). Offered at the tap itself, as the round's own
// check at score 1 does, the same tap's launch would withdraw it at once.
void Udalosti::OfferWarpStart() {
    if (Need<Score>(GetEntity()).GetScore() != 1 || powerUpStart_) return;
    if (auto* power = hrac->GetComponent<PowerUpSystem>()) {
        power->StartPowerUp(true);
        power->Otevrit();
    }
}

Routine Udalosti::NovaPlanetaDialog() {
    co_await WaitSeconds{2.0f};
    if (novaPlanetaAnimace) {
        novaPlanetaAnimace->SetBool("Planeta", false);
        novaPlanetaAnimace->SetBool("Zpet", true);
    }
    co_await WaitSeconds{1.0f};
    if (novaPlanetaAnimace) novaPlanetaAnimace->SetBool("Zpet", false);
    if (novaPlaneta) {
        novaPlaneta->LocalPosition(kDialogParked);
        novaPlaneta->SetActive(false);
    }
    tlacitko_ = true;
}

Routine Udalosti::OsetreniStlaceniPowerUpStart() {
    tlacitko_ = false;
    co_await WaitSeconds{1.0f};
    auto& generator = Need<GenerovaniObjektu>(GetEntity());
    generator.Generovat();
    generator.ObnoveniPozic();
    co_await WaitSeconds{1.0f};
    Random& random = GetRandom();
    int k = random.Range(2, 10);
    while (rules::IsFightStage(k)) k = random.Range(2, 10);
    Need<Score>(GetEntity()).SetScore(k);
    generator.GenerovatScore(Need<Hrac>(hrac).GetVyslednaPozice());
    generator.Generovat();
    generator.ObnoveniPozic();
    Zoom(rules::kZoomResting);
    co_await WaitSeconds{0.3f};
    tlacitko_ = true;
}

Routine Udalosti::OsetreniStlaceni_Fight() {
    co_await WaitSeconds{0.4f};
    Hrac& rocket = Need<Hrac>(hrac);
    rocket.AktualniPozice(hrac->Position());
    if (!rocket.Pritah1() && !Need<Fight>(GetEntity()).PoZniceni1()) tlacitko_ = true;
}

void Udalosti::GameOver() {
    tlacitko_ = false;
    StopAllRoutines();
    Zoom(rules::kZoomResting);
    // The discovery was to be laid out at the landing that will not come.
    Need<GenerovaniObjektu>(GetEntity()).GenerovatPlanetu(false);
}

void Udalosti::VratBod() {
    if (!bodLetu_) return;
    bodLetu_ = false;
    Need<Score>(GetEntity()).SetScore('-');
}

}  // namespace kes
