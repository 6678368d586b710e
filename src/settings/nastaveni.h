// Every sound and the handset vibration: the three switches of the settings panel with their
// saved values, the panel's opening, the numbered sound effects, the rocket's engine sound, the
// background music with its fades, and the one-shot vibration. Beside them in the panel, two
// switches for playing comfortably: reduced motion and the mirrored layout for the other hand.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class Sprite;

class Nastaveni : public ComponentBase<Nastaveni> {
public:
    // Reads the three switches (saved 1 means off), in the order sound, vibration, music; then
    // reduced motion and the mirrored layout.
    void Start() override;

    // The settings button: opens or closes the panel; presses within 0.3 s are ignored.
    void Otevrit();
    // The back key: closes the panel if it is open, even right after it opened; the button's
    // guard against quick presses is left as it is.
    void Zavrit();
    // The panel is open and its menu shows.
    bool Otevreno() const;
    // The three switches: toggle one setting, save it and show its icon.
    void Zvuk();
    void Vibrace();
    void Hudba();
    // Read one saved switch into its flag and icon.
    void AktualizujZvuk();
    void AktualizujVibrace();
    void AktualizujHudba();
    // The reduced-motion switch: toggles it and saves the player's choice (which from then on
    // outweighs the platform's preference).
    void OmezitPohyb();
    // Reads it: saved 1 on, 2 off, anything else the platform's preference; shows its icon and
    // hands it to the scene's decorations and to the device.
    void AktualizujPohyb();
    // The mirrored layout's switch: toggles it and saves it (1 on).
    void Zrcadlit();
    // Reads it into its flag and icon; the round's corner controls read the flag as they show.
    void AktualizujZrcadleni();
    // Plays sound effect typ (0 click, 1 materializer, 2 shot, 3 star, 4 game over, 5 miss,
    // 6 planet); a new effect cuts the one still playing.
    void ZvukovyEfekt(int typ);
    // Starts the engine sound unless effects are off; stops it if it plays.
    void ZvukovyEfektMotoru();
    void StopniZvukovyEfektMotoru();
    // One short vibration unless vibration is switched off.
    void Vibruj();
    // A refused action (too few stars, aurus, antimon or robots; a press too soon): the
    // vibration, and the control whose press it was, if a press it was, shows the refusal.
    void Odmitni();
    // Music start (true) or stop (false) with a fade; the caller starts the routine on this
    // component.
    Routine NastavZvuk(bool stav);
    // Music resume (false) or pause (true) with a fade.
    Routine NastavPauzuZvuku(bool stav);

    Ref<Animator> animace;
    std::array<std::shared_ptr<Sprite>, 2> zvukImg;
    Ref<Button> zvukTlacitko;
    std::array<std::shared_ptr<Sprite>, 2> vibraceImg;
    Ref<Button> vibraceTlacitko;
    std::array<std::shared_ptr<Sprite>, 2> hudbaImg;
    Ref<Button> hudbaTlacitko;
    std::array<std::shared_ptr<Sprite>, 2> pohybImg;  // 0 = on, 1 = off, as above
    Ref<Button> pohybTlacitko;
    std::array<std::shared_ptr<Sprite>, 2> zrcadleniImg;
    Ref<Button> zrcadleniTlacitko;
    bool otevrit = true;
    // Each true means switched OFF; all start off until the saved values are read.
    bool zvuk = true;
    bool vibrace = true;
    bool hudba = true;
    // Unlike those, true means switched ON: reduced motion, and the corner controls on the left.
    bool omezitPohyb = false;
    bool zrcadlit = false;
    bool povoleno = true;
    std::vector<std::shared_ptr<const AudioClip>> zvuky;
    Ref<AudioSource> zdrojZvuku;
    Ref<AudioSource> motory;
    Ref<AudioSource> zvukPozadi;
    float time = 5;

private:
    Routine Osetreni();
};

}  // namespace kes
