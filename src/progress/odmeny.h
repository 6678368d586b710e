// The wallet: stars collected on the course and the robots that pay for continues. Balances live
// in the store; Star mirrors the saved "stars". The counters on the screens come with them.
#pragma once

#include <string>

#include "platform/component.h"

namespace kes {

class Odmeny : public ComponentBase<Odmeny> {
public:
    // Reads the saved balance.
    void Start() override;

    // A star touched on the course: Multiplikator stars more.
    void SetStar();
    // Takes hodnota stars (a negative amount adds them); callers check the price first.
    void SetStar(int hodnota);
    // Pays n robots for a continue; false (with a vibration) when there are fewer.
    bool Continue(int n);
    // Refreshes the mirror from the store.
    void AktualizaceHodnot();
    // Shows the price of the next continue after paying cena (0 at a new game).
    void AktualizaceHodnot(int cena);

    int Multiplikator() const { return multiplikator_; }
    void Multiplikator(int value) { multiplikator_ = value; }

    int Star = 0;
    // The text of the game-over screen's continue price: the next price and the robots owned.
    std::string cenaPokracovaniText;

private:
    int multiplikator_ = 1;
};

}  // namespace kes
