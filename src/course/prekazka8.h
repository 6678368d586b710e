// Two obstacle parts sliding along x at their own random speeds, both starting towards +x and
// turning on the frame after they have gone more than 3 units from the reference centre.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Prekazka8 : public ComponentBase<Prekazka8> {
public:
    // Draws speed, then speed1, each from 2 to spd (both ends possible).
    void Start() override;
    // Turns each part already past the limit, then moves both; does nothing without a centre.
    void LateUpdate() override;

    // Beyond this distance from the centre a part turns.
    static constexpr float kLimit = 3;
    // The lowest speed a part can draw.
    static constexpr float kMinSpeed = 2;

    float spd = 2;  // the highest speed a part can draw
    EntityRef zabaleni, objekt, objekt1;
    float speed = 0, speed1 = 0;  // units per second; the sign is the direction
};

}  // namespace kes
