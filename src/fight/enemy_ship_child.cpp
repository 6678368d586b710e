/*
 * Passes the touch of a "Projektil" on to Fight::Minul, which ignores repeats while a miss is
 * under way; missiles are not reported.
 */
#include "fight/enemy_ship_child.h"

#include "fight/fight.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void EnemyShipChild::TriggerEnter(Collider2D& other) {
    if (other.GetEntity().Tag() != "Projektil") return;
    if (Entity* manager = GetScene().FindWithTag("Manager"))
        if (auto* fight = manager->GetComponent<Fight>()) fight->Minul();
}

}  // namespace kes
