// The rocket's power-up dialog. This version keeps the offer's state (which power-up, open or
// closed) that the flight and the course set; the dialog and the stock come with the fight.
#pragma once

#include "platform/component.h"

namespace kes {

class PowerUpSystem : public ComponentBase<PowerUpSystem> {
public:
    // Offers the dialog (warp start when StartPowerUp is set, otherwise the fight's EMP).
    void Otevrit() { otevreno = true; }
    // Withdraws it.
    void Zavrit() { otevreno = false; }
    // Back to the state of a new trip from the menu.
    void Restart() { povoleno_ = false; }

    // The dialog offers the warp start rather than the EMP.
    bool StartPowerUp() const { return startPowerUp_; }
    void StartPowerUp(bool value) { startPowerUp_ = value; }
    // The round has had its first launch.
    bool Povoleno() const { return povoleno_; }
    void Povoleno(bool value) { povoleno_ = value; }

    bool otevreno = false;

private:
    bool startPowerUp_ = false;
    bool povoleno_ = false;
};

}  // namespace kes
