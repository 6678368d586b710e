// A stage with several possible reward placements (inactive in the template): each copy shows
// one of them, drawn with equal odds.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Prekazka : public ComponentBase<Prekazka> {
public:
    // Activates one drawn entry of odmena; with none, draws nothing.
    void Start() override;

    std::vector<EntityRef> odmena;
};

}  // namespace kes
