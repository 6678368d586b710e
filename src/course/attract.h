// Pulls its entity towards the rocket (the entity tagged "Player") in the xy plane at a steady
// speed, arriving exactly.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Attract : public ComponentBase<Attract> {
public:
    // Moves (x, y) towards the rocket by at most rychlost per second and sets z to 0; stays put
    // without a rocket.
    void Update() override;

    float rychlost = 3;  // units per second
};

}  // namespace kes
