// The round's events: turns taps into rocket actions behind the tap gate, counts the stages,
// rolls for new planets, lays out the next stage at each landing and runs the new-planet dialog.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;

class Udalosti : public ComponentBase<Udalosti> {
public:
    // A tap on the game screen (or the start power-up's button). Acted on only while the gate
    // is open; always leaves it closed.
    void Tap();
    // The bookkeeping of a flight: the stage's point or a planet, the zoom out, the score label.
    void Let();
    // The rocket was destroyed: gate closed, every pending step of this round dropped, a
    // pending planet discovery included (the flight after a continue is an ordinary one).
    void GameOver();
    // A crash takes back the point its launch counted, if that launch counted one (a planet
    // flight counts none), and only once.
    void VratBod();
    // Sets the rocket's fight mode.
    void NastavMod(bool mod);

    bool Tlacitko() const { return tlacitko_; }
    void Tlacitko(bool value) { tlacitko_ = value; }
    bool PowerUpStart() const { return powerUpStart_; }
    void PowerUpStart(bool value) { powerUpStart_ = value; }
    // Whether the last launch counted a point that a crash may still take back.
    bool BodLetu() const { return bodLetu_; }
    void BodLetu(bool value) { bodLetu_ = value; }

    EntityRef hrac;
    Ref<Animator> novaPlanetaAnimace;
    EntityRef novaPlaneta;

private:
    Routine OsetreniStlaceni();
    Routine OsetreniStlaceniPowerUpStart();
    Routine OsetreniStlaceni_Fight();
    Routine NovaPlanetaDialog();
    // Offers the warp start after the landing that reached score 1.
    void OfferWarpStart();
    // Zooms the main camera to the given size over one second.
    void Zoom(float size);

    bool tlacitko_ = false;
    bool powerUpStart_ = false;
    bool bodLetu_ = false;
};

}  // namespace kes
