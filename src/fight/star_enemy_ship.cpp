#include "fight/star_enemy_ship.h"

#include "platform/entity.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace kes {

void StarEnemyShip::Update() {
    Entity* rocket = GetScene().FindWithTag("Player");
    if (!rocket) return;
    GetEntity().Position(
        MoveTowards(GetEntity().Position(), rocket->Position(), rychlost * GetScene().DeltaTime()));
}

}  // namespace kes
