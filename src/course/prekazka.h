// A stage with several possible reward placements (inactive in the template): each copy shows
// one of them, drawn with equal odds.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace kes {

class Prekazka : public ComponentBase<Prekazka> {
public:
    // Activates one entry of odmena drawn from the game's random source; none (and no draw) when
    // empty.
    void Start() override;

    std::vector<EntityRef> odmena;
};

}  // namespace kes
