// The local game service's two screens, drawn by the game: the achievements list (each with its
// medal, name, description, and a progress bar or the day it unlocked) and the three
// leaderboards (the local player's best and the day it was set). ShowAchievements and
// ShowLeaderboards of the local service open them in the next frame; their close control and
// the back key close them. A control on each signs the player out, or back in, so the menu's
// signed-out button and prompt can be reached. With another game service (a phone's, a test's)
// the service shows its own screens and this component does nothing.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class CanvasGroup;
class Image;
class LocalGameService;
class ScrollRect;
class Slider;
class Sprite;
class Text;

class ObrazovkySluzby : public ComponentBase<ObrazovkySluzby> {
public:
    // Opens the screen the local service asked for; keeps the sign-in state shown.
    void Update() override;

    // The close control and the back key: closes the open screen.
    void Zavrit();
    // Signs out while signed in, otherwise asks for a sign-in (answered in a later frame).
    void Prihlaseni();

    // Whether either screen is open.
    bool Otevreno() const;

    // One achievement's row, by catalogue index.
    struct RadekUspechu {
        Ref<Image> medaile;
        Ref<Text> nazev;
        Ref<Text> popis;
        Ref<Text> stav;      // "12 / 50", "Unlocked 03/04/2027" or "Locked"
        Ref<Slider> postup;  // shown only for one counted in steps and still locked
    };
    // One leaderboard's card, by catalogue index.
    struct RadekZebricku {
        Ref<Text> hodnota;
        Ref<Text> datum;
    };

    EntityRef obrazovkaUspechu;
    EntityRef obrazovkaZebricku;
    std::vector<RadekUspechu> uspechy;
    std::vector<RadekZebricku> zebricky;
    Ref<Text> souhrn;        // "3 of 20 unlocked"
    Ref<ScrollRect> seznam;  // back to the top at every opening
    // Per screen (achievements, leaderboards): the sign control's caption, the sign-in line and
    // the content that dims while signed out.
    std::array<Ref<Text>, 2> tlacitko;
    std::array<Ref<Text>, 2> stav;
    std::array<Ref<CanvasGroup>, 2> obsah;
    // An achievement's medal before and after it unlocks.
    std::shared_ptr<Sprite> medaileZamcena;
    std::shared_ptr<Sprite> medaileOdemcena;

private:
    LocalGameService* Sluzba() const;
    void Otevrit(bool zebricky);
    void Naplnit();
    void UkazPrihlaseni();
    bool prihlasen_ = false;
};

}  // namespace kes
