// The fight stage's controller: how many ships this fight needs destroyed and how many are, the
// miss that sets a ship's beam on the rocket, and the wind-up after the last ship, when the
// rocket launches itself onward.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Fight : public ComponentBase<Fight> {
public:
    // Counts a destroyed ship; the fight is won when the count reaches Cil.
    void Increment();
    // A shot passed every ship: one ship, drawn at random, seizes the rocket (once per miss).
    void Minul();
    // A continue after a crash in the fight: the seizing ship lets go and the fight goes on.
    void Restart();
    // Closes the tap gate (for a scene element that ends a fight at once).
    void ZniceniPowerUpem();

    // Ships to destroy; setting it starts a new fight (count back to 0).
    int Cil() const { return cil_; }
    void Cil(int value) {
        cil_ = value;
        pocet = 0;
    }
    // A miss was registered and the attraction is under way.
    bool Minul1() const { return minul1_; }
    void Minul1(bool value) { minul1_ = value; }
    // The fight is won and the rocket is about to fly on; taps stay closed.
    bool PoZniceni1() const { return poZniceni1_; }
    void PoZniceni1(bool value) { poZniceni1_ = value; }

    EntityRef particleMinul;
    EntityRef hrac;
    int pocet = 0;
    int nahoda = 0;
    std::vector<EntityRef> lode;

private:
    Routine PoZniceni();
    Routine MinulDelay();

    int cil_ = 0;
    bool minul1_ = false;
    bool poZniceni1_ = false;
};

}  // namespace kes
