// The ship shop: ships sold for stars, three ships built from the materializer's parts and the
// three daily-reward ships. This part keeps the build counts of the three buildable ships.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

class Shop : public ComponentBase<Shop> {
public:
    void Start() override;

    // One more part of buildable ship ktera (1 to 3); the last part announces a new ship. Any
    // other value adds nothing.
    void StavbaLodi(int ktera);
    // Refreshes the build counters.
    void Aktualizace();

    EntityRef novaLodIndikator;
    Ref<Text> stavba1, stavba2, stavba3;
};

}  // namespace kes
