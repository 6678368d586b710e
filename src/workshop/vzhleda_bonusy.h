// The rocket's look: which ship picture it shows, chosen in the shop by its look number and
// kept in the store, so the rocket wears it again after a restart.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace kes {

class Sprite;

class VzhledaBonusy : public ComponentBase<VzhledaBonusy> {
public:
    // Shows the saved look.
    void Start() override;
    // Shows look polozkaID and saves it; an index outside the looks changes nothing.
    void NastavitVzhled(int polozkaID);

    // The looks by number: the shop's twelve items, then the three daily-reward ships.
    std::vector<std::shared_ptr<Sprite>> vzhledy;
};

}  // namespace kes
