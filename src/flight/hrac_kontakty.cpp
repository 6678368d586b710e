// The rocket's contacts and the round's start, continue and restart.
#include <cmath>

#include "course/generovani_objektu.h"
#include "fight/fight.h"
#include "flight/bg.h"
#include "flight/hrac.h"
#include "flight/line.h"
#include "flight/links.h"
#include "flight/round_rules.h"
#include "flight/udalosti.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {
// The rocket rests nose up at 45 degrees; the tutorial waits until it stands within this band.
constexpr float kRestAngle = 45.0f;
// Three degrees either side of kRestAngle, both ends included.
constexpr float kTutorialBandLow = 42.0f;
constexpr float kTutorialBandHigh = 48.0f;
}  // namespace

// The copy is an entity of its own with its own timer, so an explosion started just before Zniceni
// plays on after the rocket is deactivated. An unset template shows nothing.
void Hrac::Efekt(const EntityRef& sablona, float zivot) {
    Entity* t = sablona.Get();
    if (!t) return;
    Entity& copy = GetScene().Instantiate(*t, GetEntity().Position());
    GetScene().Destroy(copy, zivot);
}

void Hrac::Zniceni() {
    auto& nastaveni = Need<Nastaveni>(gameManager);
    nastaveni.Vibruj();
    // The flight's own stop step dies with the rocket, so its engine sound is stopped here.
    nastaveni.StopniZvukovyEfektMotoru();
    // This also ends the routines running on the rocket. It comes before GameOver, so code called
    // from there finds the rocket already out of the round, which is what KonecPritahu tests for.
    GetEntity().SetActive(false);
    Need<Udalosti>(gameManager).GameOver();
}

void Hrac::TriggerEnter(Collider2D& coll) {
    Entity& other = coll.GetEntity();
    const std::string& tag = other.Tag();
    if (tag == "Prekazka") {
        Efekt(particle, rules::kExplosionLife);
        Efekt(vlna, rules::kShockWaveLife);
        Zniceni();
        Need<Udalosti>(gameManager).VratBod();
        Need<UI>(gameManager).GameOverUI();
        // DobaLetu would have settled the dust, but it ended when Zniceni deactivated the rocket,
        // so both layers are stopped here.
        NastavRychlostParticle(0);
        NastavRychlostParticle2(0);
    } else if (tag == "Star") {
        Need<Odmeny>(gameManager).SetStar();
        Need<Nastaveni>(gameManager).ZvukovyEfekt(3);
        Efekt(starParticle, rules::kPickupLife);
        GetScene().Destroy(other);
    } else if (tag == "NextBG") {
        // PozadiMinuto flips the same flag for a trigger passed without contact, so the two panels
        // keep taking turns whichever way the trigger was crossed.
        pozadiZmena = !pozadiZmena;
        Need<BG>(gameManager).ZmenPoziciGradientu(pozadiZmena);
    } else if (tag == "EnemyProjektil") {
        // Clears every shot in flight, not just the one that hit.
        for (Entity* shot : GetScene().FindAllWithTag("EnemyProjektil")) GetScene().Destroy(*shot);
        Efekt(particle, rules::kExplosionLife);
        Zniceni();
        Need<UI>(gameManager).GameOverUI();
    } else if (tag == "EnemyShipRodic") {
        // Update pulls the rocket for as long as pritah2 is set, so the seizure is ended before
        // the rocket can become active again.
        pritah2 = false;
        pritah1_ = false;
        Zniceni();
        Need<UI>(gameManager).GameOverUI();
    }
}

// A flight cut short by a crash leaves its velocity on the body (an inactive body keeps it), and
// both ways back into a round expect the rocket to rest.
void Hrac::Zastavit() {
    if (fyzikaHrace) fyzikaHrace->Velocity({0, 0});
}

void Hrac::RestartGame() {
    Zastavit();
    Need<Nastaveni>(gameManager).StopniZvukovyEfektMotoru();
    pritah1_ = false;
    pritah2 = false;
    if (trail) trail->SetActive(false);
    // Matches the background's start layout, gradient below: the next trigger flips this to true
    // and lifts the gradient first. Any other value would move the upper panel.
    pozadiZmena = false;
    // The aim must not turn the rocket while it is being put back; NewGame switches this on again
    // for an ordinary round.
    miridloScript->rotaceHrace = false;
    GetEntity().Rotation(0);
    GetEntity().SetActive(true);
    if (Camera* cam = Camera::Main(GetScene())) cam->GetEntity().Position({0, 0, 0});
    GetEntity().Position({0, 0, 0});
    Need<Score>(gameManager).SetScore(0);
    auto& generator = Need<GenerovaniObjektu>(gameManager);
    generator.RestartPrekazek();
    generator.ObnoveniPozic();
    GetEntity().Rotation(kRestAngle);
}

void Hrac::Continue() {
    // The count goes in before it is raised: the first continue of a round passes 1, the second 2.
    // A refusal leaves it unchanged, so asking again passes the same number.
    if (!Need<Odmeny>(gameManager).Continue(pocetPokracovani_)) return;
    ++pocetPokracovani_;
    ContinueStart();
}

void Hrac::ContinueStart() {
    if (trail) trail->SetActive(true);
    GetEntity().SetActive(true);
    miridloScript->Spusten(true);
    miridloScript->rotaceHrace = true;
    // Let stored this point when the last flight began, so the rocket returns to where it launched
    // rather than to where it crashed. Shots fired in a fight do not move it.
    GetEntity().Position(aktualniPozice_);
    Zastavit();
    Need<UI>(gameManager).Continue();
    // Zniceni does not touch modFight_, so a crash in fight mode comes back to the fight and a
    // crash in flight to the course.
    if (modFight_)
        Need<Fight>(gameManager).Restart();
    else
        Need<GenerovaniObjektu>(gameManager).RestartScore();
    Need<GenerovaniObjektu>(gameManager).ObnoveniPozic();
    if (vlnaEfekt) vlnaEfekt->Play();
}

void Hrac::NewGame() {
    if (!novaHra) return;
    pocetPokracovani_ = 1;
    pritah1_ = false;
    pritah2 = false;
    Need<Udalosti>(gameManager).BodLetu(false);
    Need<Odmeny>(gameManager).AktualizaceHodnot(0);
    auto& generator = Need<GenerovaniObjektu>(gameManager);
    if (Get(GetStore(), keys::Tu) != 0) {
        generator.Generovat();
        miridloScript->Spusten(true);
        miridloScript->rotaceHrace = true;
    } else {
        // First round ever: the aim stands still, nearly straight ahead, over one fixed obstacle.
        miridloScript->Aktivni(true);
        miridloScript->Spusten(false);
        miridloScript->Aktivni(true);
        miridloScript->Hodnota(45);
        StartRoutine(TutorialCor());
        generator.GenerovatTutorialPrekazku();
    }
    Need<Fight>(gameManager).Minul1(false);
    if (trail) trail->SetActive(true);
    novaHra = false;
    StartRoutine(RestartBool());
}

Routine Hrac::TutorialCor() {
    for (;;) {
        // fmod keeps the sign of the angle, so both directions are brought into 0 to 360 first:
        // 405 becomes 45, and -315 becomes 45 after the added turn.
        float angle = std::fmod(GetEntity().Rotation(), 360.0f);
        if (angle < 0) angle += 360.0f;
        // The angle is sampled once a frame and could step over an exact 45, hence a band.
        if (angle >= kTutorialBandLow && angle <= kTutorialBandHigh) break;
        co_await NextFrame{};
    }
    // The gate opens together with the hints, once the rocket stands right; the launch in Tap
    // hides both hints again.
    Need<Udalosti>(gameManager).Tlacitko(true);
    if (tutorialLine) tutorialLine->SetActive(true);
    if (tap) tap->SetActive(true);
}

Routine Hrac::RestartBool() {
    co_await WaitSeconds{0.5f};
    novaHra = true;
}

}  // namespace kes
