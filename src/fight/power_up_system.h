// The rocket's power-up dialog: it offers one kind at a time (the warp start early in a run, the
// EMP at a fight stage) when the player owns one, and its button spends one and sets it off.
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class Button;
class Image;
class Sprite;
class Text;

class PowerUpSystem : public ComponentBase<PowerUpSystem> {
public:
    // Warp start chosen, use allowed, fast-travel effect hidden, button interactable.
    void Start() override;

    // Offers the current kind if one is owned (nothing while the dialog already shows one).
    void Otevrit();
    // Withdraws the offer: the button goes dead and the dialog's animator hides it.
    void Zavrit();
    // The dialog's button: spends one of the current kind and sets it off, when allowed.
    void Tlacitko();
    // Back to the state of a new trip from the menu.
    void Restart();

    // Which kind the dialog deals with: true the warp start, false the EMP.
    bool StartPowerUp() const { return startPowerUp_; }
    void StartPowerUp(bool value) { startPowerUp_ = value; }
    // Whether the button may be used.
    bool Povoleno() const { return povoleno_; }
    void Povoleno(bool value) { povoleno_ = value; }

    EntityRef manager;
    EntityRef powerUpDialog;
    Ref<Animator> powerUpDialogAnim;
    bool otevreno = false;
    EntityRef raketa;  // the homing missile template
    std::shared_ptr<Sprite> warpImage;
    std::shared_ptr<Sprite> empImage;
    Ref<Text> typPowerUpu;
    Ref<Text> pocetPowerUpu;
    Ref<Image> ikona;
    Ref<Button> tlacitko;
    EntityRef fastTravelEffect;

private:
    Routine Obnova();
    Routine KonecRaket();
    void Interactable(bool value);

    bool startPowerUp_ = true;
    bool povoleno_ = false;
};

}  // namespace kes
