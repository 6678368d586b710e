// The fight stage's miss detector: a shot that reaches it has passed every ship.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class EnemyShipChild : public ComponentBase<EnemyShipChild> {
public:
    // A rocket's projectile entering reports a miss to the fight.
    void TriggerEnter(Collider2D& other) override;
};

}  // namespace kes
