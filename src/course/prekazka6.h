// An obstacle part (this entity) sliding along x to and fro about a reference centre, turning
// on the frame after it has gone more than 1.14 units from it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Prekazka6 : public ComponentBase<Prekazka6> {
public:
    // Turns if already past the limit, then moves by speed; does nothing without a centre.
    void Update() override;

    // Beyond this distance from the centre the part turns.
    static constexpr float kLimit = 1.14f;

    float speed = 1;  // units per second; the sign is the direction
    EntityRef zabaleni;
};

}  // namespace kes
