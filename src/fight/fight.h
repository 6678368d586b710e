// The fight stage's controller: how many ships this fight needs destroyed, how many are, and
// the wind-up after the last one, when the rocket launches itself onward. Misses and the beam
// that follows them come with the fight's own issue of work; a continue just goes on.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace kes {

class Fight : public ComponentBase<Fight> {
public:
    // Counts a destroyed ship; the fight is won when the count reaches Cil.
    void Increment();
    // A continue on a fight stage: the fight goes on with the ships that are left.
    void Restart() { minul1_ = false; }

    // Ships to destroy; setting it starts a new fight (count back to 0).
    int Cil() const { return cil_; }
    void Cil(int value) {
        cil_ = value;
        pocet = 0;
    }
    // The fight is won and the rocket is about to fly on; taps stay closed.
    bool PoZniceni1() const { return poZniceni1_; }
    void PoZniceni1(bool value) { poZniceni1_ = value; }
    // A miss was registered in this round.
    bool Minul1() const { return minul1_; }
    void Minul1(bool value) { minul1_ = value; }

    EntityRef hrac;
    int pocet = 0;

private:
    Routine PoZniceni();

    int cil_ = 0;
    bool poZniceni1_ = false;
    bool minul1_ = false;
};

}  // namespace kes
