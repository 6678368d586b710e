// Experience. This version adds each round's experience to the saved total through the
// multiplier; levels and ranks come with their own screens.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class XPsystem : public ComponentBase<XPsystem> {
public:
    // Adds score x the saved multiplier to the saved experience.
    void PridejXP(int score);
};

}  // namespace kes
