// The rocket's shot in a fight: flies along the same launch vector as the rocket's own flight
// and is gone after 1.2 s unless a ship takes it first.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Projektil : public ComponentBase<Projektil> {
public:
    // Sets the velocity from the rocket's aim and starts the lifetime.
    void Created() override;

    // Factor on the launch vector (it is not normalised: a longer aim shoots faster).
    float rychlost = 12;

private:
    Routine ProjektilRutina();
};

}  // namespace kes
