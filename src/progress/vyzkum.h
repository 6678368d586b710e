// The laboratory's upgrades. This version only derives, on start, what the rest of the game
// reads from the two saved upgrade levels: the experience multiplier and the star multiplier.
// Its screen, purchases and power-up counters come with the laboratory itself.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Vyzkum : public ComponentBase<Vyzkum> {
public:
    // Writes "XPMultak" from the XP upgrade level and sets the wallet's star multiplier.
    void Start() override;
    // Refreshes the power-up counters of the laboratory's screen.
    void AktualizacePowerUpu() {}
    // Puts the laboratory back on its first page for the next visit.
    void Zavrit() {}
};

}  // namespace kes
