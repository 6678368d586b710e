// The wallet: stars, aurus and antimon, and the robots that pay for continues. The balances
// live in the store; Star, Aurus and Antimon mirror them, refreshed at every change, and the
// counters on the screens show them.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

class Odmeny : public ComponentBase<Odmeny> {
public:
    // Reads the three balances and fills every counter.
    void Start() override;

    // A star touched on the course: Multiplikator stars more.
    void SetStar();
    // Takes hodnota stars (a negative amount adds them); callers check the price first.
    void SetStar(int hodnota);
    // One aurus (or kolik) more, added to the saved balance; the same for antimon.
    void SetAurus();
    void SetAurus(int kolik);
    void SetAntimon();
    void SetAntimon(int kolik);
    // The robots the kolikate continue of a round costs (1, 2, 3 ... by default: the economy's
    // first price and its step).
    static int CenaPokracovani(int kolikate);
    // Pays the kolikate continue of the round; false (with a vibration) without its robots.
    bool Continue(int kolikate);
    // Refreshes the star mirror and every star counter from the store.
    void AktualizaceHodnot();
    // Shows the price of the next continue after `zaplaceno` continues of the round (0 at a new
    // game) and the robots.
    void AktualizaceHodnot(int zaplaceno);
    // The aurus and antimon counters.
    void AktualizaceHodnotPrvky();
    // The shop's star counter.
    void ShopButton();

    int Multiplikator() const { return multiplikator_; }
    void Multiplikator(int value) { multiplikator_ = value; }

    int Star = 0;
    int Aurus = 0;
    int Antimon = 0;
    Ref<Text> starText;     // main menu
    Ref<Text> starTextGO;   // game-over screen
    Ref<Text> starPlanets;  // planets screen
    Ref<Text> starLab;      // laboratory
    Ref<Text> starShop;     // shop
    Ref<Text> antimon;
    Ref<Text> aurus;
    Ref<Text> cenaPokracovani;  // game-over screen: next continue's price / robots owned

private:
    int multiplikator_ = 1;
};

}  // namespace kes
