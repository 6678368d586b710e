/*
 * Runs one enemy ship from its first frame to its destruction. Start fixes the lives and the bar's
 * share per life; TriggerEnter then spends lives, each shot animating the bar through Zmena, until
 * Znicit reports to the Fight on the manager and removes the ship. After a miss, Fight picks a
 * ship and calls Minul, which sets papr_; Update grows the beam while that flag holds, and Pritah
 * starts the pull. Either Restart or Znicit ends the seizure, and znicena_ makes destruction
 * final.
 */
#include "fight/enemy_ship.h"

#include <cmath>

#include "fight/fight.h"
#include "flight/hrac.h"
#include "flight/round_rules.h"
#include "flight/udalosti.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/economy.h"
#include "progress/score.h"
#include "progress/uspechy.h"

namespace kes {

namespace {
// The hit sparks stay as long as an explosion.
constexpr float kHitLife = rules::kExplosionLife;
// The beam reaches this far past the rocket, so it visibly holds it.
constexpr float kBeamReach = 2.0f;
// Share of the remaining length the beam covers per second: at 60 frames a second each frame
// closes 5/60, about 8 percent, so growth is fast at first and then eases out.
constexpr float kBeamGrowth = 5.0f;
}  // namespace

float EnemyShip::BarWidth() const {
    const Entity* fill = healthBar.Get();
    return fill ? fill->LocalScale().x : 0;
}

void EnemyShip::BarWidth(float width) {
    if (Entity* fill = healthBar.Get()) {
        const Vec3 s = fill->LocalScale();
        fill->LocalScale({width, s.y, s.z});
    }
}

void EnemyShip::Start() {
    if (Entity* beam = paprsek.Get()) beam->SetActive(false);
    manager = GetScene().FindWithTag("Manager");
    hrac = GetScene().FindWithTag("Player");
    // Stays 0 without a manager or a Score, which gives the lower count of 3 lives.
    int score = 0;
    if (Entity* m = manager.Get())
        if (auto* s = m->GetComponent<Score>()) score = s->GetScore();
    zivoty = score >= 16 ? 4 : 3;
    velikost = BarWidth();
    // Needs both lines above: a bar of width 1 with 4 lives loses 0.25 per shot.
    kousek = velikost / static_cast<float>(zivoty);
    if (!vzhled.empty()) {
        const int i = GetRandom().Range(0, static_cast<int>(vzhled.size()));
        const auto& look = vzhled[static_cast<size_t>(i)];
        if (auto* sprite = GetEntity().GetComponent<SpriteRenderer>()) sprite->SetSprite(look);
        if (auto* polygon = GetEntity().GetComponent<PolygonCollider2D>()) polygon->SetPath(*look);
    }
}

void EnemyShip::Update() {
    if (!papr_) return;
    if (Entity* beam = paprsek.Get()) {
        const Vec3 s = beam->LocalScale();
        beam->LocalScale(
            {s.x, Lerp(s.y, cil.y + kBeamReach, GetScene().DeltaTime() * kBeamGrowth), s.z});
    }
}

// The copy is scheduled for removal after zivot seconds as soon as it is made, so callers keep no
// handle to it; an empty template shows nothing.
void EnemyShip::Efekt(const EntityRef& sablona, Vec3 kde, float zivot) {
    if (Entity* t = sablona.Get()) GetScene().Destroy(GetScene().Instantiate(*t, kde), zivot);
}

void EnemyShip::TriggerEnter(Collider2D& other) {
    if (znicena_) return;
    Entity& shot = other.GetEntity();
    if (shot.Tag() == "Projektil") {
        --zivoty;
        StartRoutine(Zmena(0.5f));
        GetScene().Destroy(shot);
        // The last life skips the hit sparks, since Znicit brings its own explosion.
        if (zivoty != 0)
            Efekt(zasah, shot.Position(), kHitLife);
        else
            Znicit();
    } else if (shot.Tag() == "raketa") {
        GetScene().Destroy(shot);
        Znicit();
    }
}

// The bar drops at once by half a life and then shrinks to a whole life less.
Routine EnemyShip::Zmena(float doba) {
    // With width 1 and 3 lives the bar goes from 0.833 towards 0.667 as doba runs from 0.5 to 0.
    while (doba > 0) {
        BarWidth(Lerp(velikost - kousek, velikost, doba));
        doba -= GetScene().DeltaTime();
        co_await NextFrame{};
    }
    // Subtracted from the member only at the end, so overlapping hits still add up to one share
    // each.
    velikost -= kousek;
}

void EnemyShip::Znicit() {
    // Two shots can land in the same step; a ship is counted once.
    if (znicena_) return;
    znicena_ = true;
    if (!manager) manager = GetScene().FindWithTag("Manager");
    if (Entity* m = manager.Get()) {
        auto* fight = m->GetComponent<Fight>();
        if (fight) fight->Increment();
        if (auto* u = m->GetComponent<Uspechy>()) u->KontrolaUFO();
        // The rocket this ship was seizing goes free; the fight goes on with the others, and
        // their next miss may seize it again.
        if (papr_) {
            papr_ = false;
            // Fight::Minul ignores misses while this flag is set, so the remaining ships could not
            // seize the rocket if it stayed on.
            if (fight) fight->Minul1(false);
            if (Entity* rocket = hrac.Get())
                if (auto* h = rocket->GetComponent<Hrac>()) h->KonecPritahu();
        }
    }
    if (Animator* a = animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool("play", true);
    const Vec3 here = GetEntity().Position();
    Efekt(particle, here, rules::kExplosionLife);
    Efekt(particleVlna, here, rules::kShockWaveLife);
    if (auto* sprite = GetEntity().GetComponent<SpriteRenderer>()) sprite->Enabled(false);
    if (Entity* beam = paprsek.Get()) beam->SetActive(false);
    // The draw excludes its upper end: a setting of 2 gives 0 or 1, so half the ships drop stars,
    // while 1 would give only 0 and never drop any.
    if (GetRandom().Range(0, Economy().enemyStarDropOneIn) == 1) {
        if (Entity* t = star.Get()) {
            GetScene().Instantiate(*t, here + Vec3{0, -1, 0});
            GetScene().Instantiate(*t, here + Vec3{0, 1, 0});
        }
    }
    if (Entity* whole = celyObjekt.Get()) GetScene().Destroy(*whole);
    GetScene().Destroy(GetEntity());
}

void EnemyShip::Minul() {
    Entity* beam = paprsek.Get();
    Entity* rocket = hrac.Get();
    if (beam) beam->SetActive(true);
    if (rocket)
        if (auto* h = rocket->GetComponent<Hrac>()) h->Pritah1(true);
    if (Entity* m = manager.Get())
        if (auto* u = m->GetComponent<Udalosti>()) u->Tlacitko(false);
    papr_ = true;
    const Vec3 from = beam ? beam->Position() : GetEntity().Position();
    // Points from the rocket to the beam. For d = (3, 3) the angle is -45 degrees, turning local
    // down to the lower left, where the rocket is; the fallback (0, 1) gives 0, upright.
    const Vec3 d = rocket ? from - rocket->Position() : Vec3{0, 1, 0};
    cil = d;
    // Turning by atan2(x, y) the other way round points the ship's (and the beam's) local down
    // from the beam toward the rocket.
    const float angle = -std::atan2(d.x, d.y) * kRadToDeg;
    GetEntity().Rotation(angle);
    if (beam) beam->Rotation(angle);
    StartRoutine(Pritah());
}

Routine EnemyShip::Pritah() {
    co_await WaitSeconds{0.6f};
    // Looked up again after the wait, because the rocket may have gone in the meantime.
    if (Entity* rocket = hrac.Get())
        if (auto* h = rocket->GetComponent<Hrac>()) h->Pritah(GetEntity().Position());
}

void EnemyShip::Restart() {
    papr_ = false;
    if (Entity* beam = paprsek.Get()) {
        beam->SetActive(false);
        // Update grows from the current scale, so without this the next seizure would start with a
        // beam already stretched.
        beam->LocalScale({kBeamRest.x, kBeamRest.y, 1});
        beam->Rotation(0);
    }
    GetEntity().Rotation(0);
}

}  // namespace kes
