/*
 * Steps the star toward the rocket's current position each frame, scaled by frame time; without a
 * rocket it stays put.
 */
#include "fight/star_enemy_ship.h"

#include "platform/core/math.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void StarEnemyShip::Update() {
    Entity* rocket = GetScene().FindWithTag("Player");
    if (!rocket) return;
    GetEntity().Position(
        MoveTowards(GetEntity().Position(), rocket->Position(), rychlost * GetScene().DeltaTime()));
}

}  // namespace kes
