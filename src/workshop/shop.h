// The ship shop: twelve items on its first two pages and the three daily-reward ships on its
// third. Item 0 is the rocket every player starts with, owned from the start and free; items 1
// to 8 are sold for stars; items 9 to 11 are built from the materializer's parts (40, 80 and
// 120 by default). Prices and parts are the economy's table. The daily-reward ships follow the
// items as looks 12 to 14, so the saved "aktualni" names every look without two sharing an index.
//
// A purchase is one call: the price is checked, taken and the ship granted together, so they
// are committed in the same frame; one refused changes nothing.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Image;
class Text;

class Shop : public ComponentBase<Shop> {
public:
    static constexpr int kPolozky = 12;
    // The items sold for stars: 0 to kProdejne - 1 (0 is owned from the start).
    static constexpr int kProdejne = 9;
    // The daily-reward ships' looks: kDenniLod + 0 .. 2.
    static constexpr int kDenniLod = kPolozky;
    static constexpr int kVzhledy = kPolozky + 3;

    // The pages as the store has them, and the look in use marked.
    void Start() override;

    // Buys item polozkaID (1 to 8) for its price: refused with a vibration without the stars,
    // and refused silently for an item already owned or outside the items sold.
    void Koupit(int polozkaID);
    // Marks look polozkaID as the one in use (no mark for an index outside the looks). The look
    // in use shows its mark instead of its use button; every other look owned shows the button.
    void Pouzit(int polozkaID);
    // One more part of buildable ship ktera (1 to 3); the last part announces a new ship. Any
    // other value adds nothing.
    void StavbaLodi(int ktera);
    // Grants daily-reward ship polozkaID (1 to 3) and announces it.
    void DailyRewardLod(int polozkaID);
    // Refresh the items' and the daily ships' buttons, previews and counters; a complete
    // buildable ship hides its counter and shows that it is built.
    void Aktualizace();
    void AktualizaceLodi();

    // The price in stars of item polozkaID (0, the starting rocket, is free; 0 outside 1 to 8).
    static int Cena(int polozkaID);
    // Whether item polozkaID (0 to 8) is owned.
    bool Koupeno(int polozkaID) const;
    // Whether look polozkaID (0 to 14) is the player's: bought, built or given.
    bool Vlastni(int polozkaID) const;

    // Scene references and values, in the order the shop's screen lists them.
    EntityRef particlePoKoupi;  // template
    EntityRef novaLodIndikator;
    std::array<EntityRef, kPolozky> polozkyNakup;
    std::array<EntityRef, kPolozky> polozkyNakupPouziti;
    // Per look (the twelve items, then the three daily ships): what marks the one in use.
    std::array<EntityRef, kVzhledy> pozadi;
    // Per item: its preview, whose first child holds a second image.
    std::array<Ref<Image>, kPolozky> nahled;
    Color pozadiKoupeneho = Color::White();
    std::array<EntityRef, 3> dailyLodButton;
    std::array<Ref<Image>, 3> dailyLodNahled;
    Ref<Text> stavba1, stavba2, stavba3;
    // Per buildable ship: what shows, instead of its counter, once it is built.
    std::array<EntityRef, 3> postaveno;

private:
    // The use buttons: shown for the looks owned, but not for the one marked in use.
    void UkazPouziti();
};

}  // namespace kes
