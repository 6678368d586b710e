/*
 * Books gains and spending of three currencies and charges robots for continues. A change is
 * computed first, written to the store next, and shown last, because the display methods read the
 * store again instead of taking the new amount. Stars build on the mirror in memory, while aurus
 * and antimon start from the saved balance. Spending stars also informs Uspechy on the same entity
 * and analytics.
 */
#include "progress/odmeny.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/text_format.h"
#include "platform/device/analytics.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "progress/analytika.h"
#include "progress/counts.h"
#include "progress/economy.h"
#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "settings/nastaveni.h"

namespace kes {

void Odmeny::Start() {
    const Store& store = GetStore();
    Star = Get(store, keys::stars);
    Antimon = Get(store, keys::AntimonPocet);
    Aurus = Get(store, keys::AurusPocet);
    AktualizaceHodnotPrvky();
    AktualizaceHodnot();
}

void Odmeny::SetStar() {
    // The sum starts from the mirror, so a star balance written elsewhere needs
    // AktualizaceHodnot() before the next star, or this write replaces it. The multiplier is 1
    // until Vyzkum::Start sets it.
    Star = AddCount(Star, multiplikator_);
    Set(GetStore(), keys::stars, Star);
    AktualizaceHodnot();
}

// Every spending, gains booked as negative ones included, goes to analytics (while the
// player's consent allows it).
void Odmeny::SetStar(int hodnota) {
    Star = SubCount(Star, hodnota);
    if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaPenez(hodnota);
    UdalostAnalytiky(GetScene(), analytics_names::kSpendVirtualCurrency,
                     analytics_names::kVirtualCurrencyName, hodnota);
    Set(GetStore(), keys::stars, Star);
    AktualizaceHodnot();
}

// The stored balance, not the mirror, is the base of every addition.
void Odmeny::SetAurus(int kolik) {
    Store& store = GetStore();
    Aurus = AddCount(Get(store, keys::AurusPocet), kolik);
    Set(store, keys::AurusPocet, Aurus);
    AktualizaceHodnotPrvky();
}
void Odmeny::SetAurus() {
    SetAurus(1);
}

void Odmeny::SetAntimon(int kolik) {
    Store& store = GetStore();
    Antimon = AddCount(Get(store, keys::AntimonPocet), kolik);
    Set(store, keys::AntimonPocet, Antimon);
    AktualizaceHodnotPrvky();
}
void Odmeny::SetAntimon() {
    SetAntimon(1);
}

int Odmeny::CenaPokracovani(int kolikate) {
    const EconomyTable& e = Economy();
    // Widening the step makes the product 64-bit, and the clamp comes before the cast, so a large
    // price stops at the int maximum. With first price 1 and step 1, the third continue costs 1 +
    // 1 * 2 = 3.
    const int64_t cena = e.continueRobots + int64_t{e.continueRobotsMore} * (kolikate - 1);
    return static_cast<int>(std::clamp<int64_t>(cena, 0, std::numeric_limits<int32_t>::max()));
}

// The laboratory's stock counts are not refreshed here: it reads them whenever it opens.
bool Odmeny::Continue(int kolikate) {
    Store& store = GetStore();
    const int roboti = Get(store, keys::PocetRobotu);
    const int cena = CenaPokracovani(kolikate);
    // Owning exactly the price is enough: 3 robots pay a price of 3 and leave 0.
    if (roboti < cena) {
        if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->Odmitni();
        return false;
    }
    AktualizaceHodnot();
    Set(store, keys::PocetRobotu, SubCount(roboti, cena));
    // Must follow the write, since the label reads the robots from the store. Passing kolikate as
    // the number already paid shows the price of continue kolikate + 1.
    AktualizaceHodnot(kolikate);
    AktualizaceHodnot();
    return true;
}

void Odmeny::AktualizaceHodnotPrvky() {
    const Store& store = GetStore();
    ShowNumber(antimon, Get(store, keys::AntimonPocet));
    ShowNumber(aurus, Get(store, keys::AurusPocet));
}

void Odmeny::AktualizaceHodnot() {
    Star = Get(GetStore(), keys::stars);
    for (const Ref<Text>* t : {&starText, &starTextGO, &starPlanets, &starLab, &starShop})
        ShowNumber(*t, Star);
}

void Odmeny::AktualizaceHodnot(int zaplaceno) {
    if (Text* t = cenaPokracovani.Get())
        t->String(CountText(int64_t{CenaPokracovani(zaplaceno + 1)}) + " / " +
                  CountText(int64_t{Get(GetStore(), keys::PocetRobotu)}));
    ShopButton();
}

void Odmeny::ShopButton() {
    ShowNumber(starShop, Get(GetStore(), keys::stars));
}

}  // namespace kes
