#include "flight/hrac.h"

#include <vector>

#include "fight/power_up_system.h"
#include "flight/bg.h"
#include "flight/line.h"
#include "flight/links.h"
#include "flight/round_rules.h"
#include "flight/udalosti.h"
#include "platform/core/math.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {
// How fast the dust streams past while flying (near and far layer), and how soon after the stop
// it settles: the lag lets the eye register the landing before the background stops.
constexpr float kParallaxNear = 0.3f;
constexpr float kParallaxFar = 0.7f;
// With reduced motion the dust drifts past at this share of those speeds.
constexpr float kParallaxCalm = 0.3f;
constexpr float kSettleSeconds = 0.1f;
// Past the background trigger's middle by this much, the rocket has surely left it.
constexpr float kTriggerPassed = 1.0f;
// The beam pulls the seized rocket in at this many units per second.
constexpr float kPritahSpeed = 3.0f;
}  // namespace

void Hrac::Start() {
    miridloScript = GetEntity().GetComponent<Line>();
    fyzikaHrace = GetEntity().GetComponent<Rigidbody2D>();
}

void Hrac::Tap() {
    if (modFight_) {
        Vystrel();
    } else {
        Need<Nastaveni>(gameManager).ZvukovyEfektMotoru();
        if (tap && tap->ActiveSelf()) {
            tap->SetActive(false);
            if (tutorialLine) tutorialLine->SetActive(false);
        }
        if (auto* power = GetEntity().GetComponent<PowerUpSystem>()) {
            power->Povoleno(true);
            power->Zavrit();
        }
        Let();
        miridloScript->Spusten(false);
        NastavRychlostParticle(kParallaxNear);
        NastavRychlostParticle2(kParallaxFar);
        StartRoutine(DobaLetu());
    }
    if (!GetScene().FindWithTag("EnemyShipRodic")) modFight_ = false;
}

// Steps shared by both launches: stop following the aim, remember where the flight began, and
// send the rocket from the marker through itself.
void Hrac::Let() {
    miridloScript->rotaceHrace = false;
    aktualniPozice_ = GetEntity().Position();
    vyslednySmer = miridloScript->GetVector() + GetEntity().Position();
    fyzikaHrace->Velocity((vyslednySmer * rychlost).XY());
}

Routine Hrac::DobaLetu() {
    co_await WaitSeconds{rules::kFlightSeconds};
    Need<Nastaveni>(gameManager).StopniZvukovyEfektMotoru();
    fyzikaHrace->Velocity({0, 0});
    miridloScript->Spusten(true);
    miridloScript->rotaceHrace = true;
    co_await WaitSeconds{kSettleSeconds};
    NastavRychlostParticle(0);
    NastavRychlostParticle2(0);
}

void Hrac::TapPowerUp() {
    if (auto* circle = GetEntity().GetComponent<CircleCollider2D>()) circle->Enabled(false);
    if (auto* power = GetEntity().GetComponent<PowerUpSystem>()) power->Zavrit();
    Let();
    miridloScript->spusten = false;
    NastavRychlostParticle(kParallaxNear);
    NastavRychlostParticle2(kParallaxFar);
    StartRoutine(DobaLetuPowerUp());
}

Routine Hrac::DobaLetuPowerUp() {
    co_await WaitSeconds{rules::kWarpSeconds};
    if (auto* circle = GetEntity().GetComponent<CircleCollider2D>()) circle->Enabled(true);
    fyzikaHrace->Velocity({0, 0});
    miridloScript->spusten = true;
    Need<Udalosti>(gameManager).PowerUpStart(false);
    miridloScript->rotaceHrace = true;
    co_await WaitSeconds{kSettleSeconds};
    NastavRychlostParticle(0);
    NastavRychlostParticle2(0);
}

void Hrac::Vystrel() {
    Need<Nastaveni>(gameManager).ZvukovyEfekt(2);
    if (Entity* sablona = projektil.Get()) GetScene().Instantiate(*sablona, GetEntity().Position());
}

namespace {
void SetDustSpeed(ParticleSystem* system, float speed) {
    if (!system) return;
    std::vector<Particle> particles;
    const int count = system->GetParticles(particles);
    for (int i = 0; i < count; ++i) particles[static_cast<size_t>(i)].velocity = {0, -speed, 0};
    system->SetParticles(particles, count);
}
}  // namespace

void Hrac::NastavRychlostParticle(float speed) {
    SetDustSpeed(pozadiParticleParallax.Get(), speed * DustShare());
}
void Hrac::NastavRychlostParticle2(float speed) {
    SetDustSpeed(pozadiParticleParallax2.Get(), speed * DustShare());
}

float Hrac::DustShare() const {
    return ReducedMotion::IsOn(GetScene()) ? kParallaxCalm : 1.0f;
}

// A warp flight crosses the background's trigger with its collider off. Left alone, the
// background would stop leapfrogging for good and the sweeper would take the trigger; so a
// trigger the rocket has passed counts as touched.
void Hrac::PozadiMinuto() {
    Entity* manager = gameManager.Get();
    BG* bg = manager ? manager->GetComponent<BG>() : nullptr;
    Entity* trigger = bg ? bg->next.Get() : nullptr;
    if (!trigger || GetEntity().Position().y <= trigger->Position().y + kTriggerPassed) return;
    pozadiZmena = !pozadiZmena;
    bg->ZmenPoziciGradientu(pozadiZmena);
}

void Hrac::Pritah(Vec3 pozice) {
    pritah2 = true;
    if (trail) trail->SetActive(false);
    cilPritah = pozice;
    miridloScript->Spusten(false);
    miridloScript->rotaceHrace = false;
}

void Hrac::KonecPritahu() {
    if (!pritah1_ && !pritah2) return;
    pritah1_ = false;
    pritah2 = false;
    // A rocket already out of the round shows nothing again; the continue restores it.
    if (!GetEntity().ActiveSelf()) return;
    if (trail) trail->SetActive(true);
    miridloScript->Spusten(true);
    miridloScript->rotaceHrace = true;
}

void Hrac::Update() {
    PozadiMinuto();
    if (!pritah2) return;
    // Lands exactly on the target rather than oscillating around it.
    GetEntity().Position(
        MoveTowards(GetEntity().Position(), cilPritah, kPritahSpeed * GetScene().DeltaTime()));
}

}  // namespace kes
