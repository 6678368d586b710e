// Sound and vibration switches. This version keeps the switches and the vibration rule; the
// sounds themselves come with the round's screens, so effects are counted, not yet heard.
#pragma once

#include "platform/component.h"

namespace kes {

class Nastaveni : public ComponentBase<Nastaveni> {
public:
    // Reads the vibration switch (saved 1 means switched off).
    void Start() override;

    // Plays sound effect n (0 click .. 6 planet).
    void ZvukovyEfekt(int n);
    // Starts the engine sound of a flight; stops it if it plays.
    void ZvukovyEfektMotoru() { motor = true; }
    void StopniZvukovyEfektMotoru() { motor = false; }
    // One short vibration unless vibration is switched off.
    void Zavibrovat();

    // True when vibration is switched off.
    bool vibrace = false;
    bool motor = false;
    // The last effect asked for, -1 before the first.
    int posledniEfekt = -1;
};

}  // namespace kes
