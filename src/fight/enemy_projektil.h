// An enemy shot: falls at its speed and bends toward the rocket on top of that, gone after
// 1.2 s. The fight stages of this game do not release any (a resting rocket could not avoid
// them); the template is there for stages that want one.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class EnemyProjektil : public ComponentBase<EnemyProjektil> {
public:
    // Finds the rocket, sets off downward and starts the lifetime.
    void Created() override;
    // Homing toward the rocket.
    void Update() override;

    float rychlost = 3;
    EntityRef hrac;

private:
    Routine ProjektilRutina();
};

}  // namespace kes
