// A star dropped by a destroyed ship: drifts to the rocket, which collects it like any star.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class StarEnemyShip : public ComponentBase<StarEnemyShip> {
public:
    // Moves toward the rocket, never past it.
    void Update() override;

    float rychlost = 4;
};

}  // namespace kes
