#include "fight/enemy_ship.h"

#include "fight/fight.h"
#include "platform/collider2d.h"
#include "platform/entity.h"
#include "platform/scene.h"
#include "progress/score.h"

namespace kes {

void EnemyShip::Start() {
    int score = 0;
    if (Entity* manager = GetScene().FindWithTag("Manager"))
        if (auto* s = manager->GetComponent<Score>()) score = s->GetScore();
    zivoty = score >= 16 ? 4 : 3;
}

void EnemyShip::TriggerEnter(Collider2D& other) {
    if (znicena_) return;
    Entity& shot = other.GetEntity();
    if (shot.Tag() == "Projektil") {
        --zivoty;
        GetScene().Destroy(shot);
        if (zivoty == 0) Znicit();
    } else if (shot.Tag() == "raketa") {
        GetScene().Destroy(shot);
        Znicit();
    }
}

void EnemyShip::Znicit() {
    // Two shots can land in the same step; the ship is counted once.
    if (znicena_) return;
    znicena_ = true;
    GetScene().Destroy(rodic ? *rodic.Get() : GetEntity());
    if (Entity* manager = GetScene().FindWithTag("Manager"))
        if (auto* fight = manager->GetComponent<Fight>()) fight->Increment();
}

}  // namespace kes
