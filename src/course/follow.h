// Keeps its entity on the rocket.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Follow : public ComponentBase<Follow> {
public:
    // Sets the own world position to the rocket's; stays put without a rocket.
    void Update() override;

    EntityRef hrac;
};

}  // namespace kes
