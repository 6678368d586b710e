/*
 * Turns saved counts and flags into what the shop's screen shows, and changes them when a ship is
 * bought, built or given. Ownership is read from the store at each query, so a grant has to be
 * written there before the refresh that follows it. The look in use is held only as the active
 * mark in pozadi during play. UkazPouziti derives the use buttons from both, which is why the
 * refreshes and Pouzit end with it.
 */
#include "workshop/shop.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/counts.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "settings/nastaveni.h"
#include "workshop/stavba_lodi.h"

namespace kes {

namespace {

// The purchase effect lives this long on the preview it was bought from.
constexpr float kEfektDoba = 2;

// A reference with no entity behind it is skipped, so callers need not check their scene
// references.
void SetActive(const EntityRef& e, bool active) {
    if (Entity* p = e.Get()) p->SetActive(active);
}

void White(Image* image) {
    if (image) image->SetColor(Color::White());
}

// The image on a preview's first child.
Image* SecondImage(const Ref<Image>& preview) {
    const Image* p = preview.Get();
    if (!p || p->GetEntity().ChildCount() == 0) return nullptr;
    return p->GetEntity().Child(0)->GetComponent<Image>();
}

}  // namespace

// Ownership is drawn first, then the saved look is marked. With 0 saved, Pouzit is not called and
// the marks stay as the scene has them.
void Shop::Start() {
    Aktualizace();
    AktualizaceLodi();
    const int aktualni = Get(GetStore(), keys::aktualni);
    if (aktualni > 0) Pouzit(aktualni);
}

int Shop::Cena(int polozkaID) {
    // Prices start at item 1: item 1 reads prices[0] and item 8 reads prices[7].
    if (polozkaID < 1 || polozkaID >= kProdejne) return 0;
    return Economy().shop.prices[static_cast<size_t>(polozkaID - 1)];
}

bool Shop::Koupeno(int polozkaID) const {
    if (polozkaID == 0) return true;
    if (polozkaID < 0 || polozkaID >= kProdejne) return false;
    const std::string key = keys::ShopItem(polozkaID);
    return Get(GetStore(), IntKey{key}) == 1;
}

bool Shop::Vlastni(int polozkaID) const {
    if (polozkaID >= 0 && polozkaID < kProdejne) return Koupeno(polozkaID);
    // Items 9 to 11 map to buildable ships 1 to 3. A part count beyond the target still counts as
    // owned.
    if (polozkaID >= kProdejne && polozkaID < kPolozky) {
        const stavba::Lod& lod = stavba::Lode(polozkaID - kProdejne + 1);
        return Get(GetStore(), lod.klic) >= lod.cil;
    }
    // Looks 12 to 14 map to daily ships 1 to 3, each with its own saved flag.
    if (polozkaID >= kDenniLod && polozkaID < kVzhledy) {
        const std::string key = keys::DailyShip(polozkaID - kDenniLod + 1);
        return Get(GetStore(), IntKey{key}) == 1;
    }
    return false;
}

void Shop::UkazPouziti() {
    for (int look = 0; look < kVzhledy; ++look) {
        // The buttons live in two arrays: look 11 takes the last item button, look 12 takes
        // dailyLodButton[0].
        const EntityRef& button = look < kPolozky
                                      ? polozkyNakupPouziti[static_cast<size_t>(look)]
                                      : dailyLodButton[static_cast<size_t>(look - kDenniLod)];
        // A look without a mark entity counts as not in use, so its button shows once it is owned.
        const Entity* mark = pozadi[static_cast<size_t>(look)].Get();
        SetActive(button, Vlastni(look) && !(mark && mark->ActiveSelf()));
    }
}

void Shop::Koupit(int polozkaID) {
    // Nothing to sell: a ship built from parts, an index outside the items, or one owned (a
    // second press in the same frame finds it owned and pays nothing).
    if (polozkaID < 0 || polozkaID >= kProdejne || Koupeno(polozkaID)) return;
    Entity& manager = GetEntity();
    Store& store = GetStore();
    const int cena = Cena(polozkaID);
    // A balance equal to the price is enough.
    if (Get(store, keys::stars) < cena) {
        if (auto* nastaveni = manager.GetComponent<Nastaveni>()) nastaveni->Odmitni();
        return;
    }
    auto* wallet = manager.GetComponent<Odmeny>();
    KES_ASSERT(wallet, "the shop sells for stars without a wallet beside it");
    // Nothing has been written up to here, so leaving changes neither stars nor ownership.
    if (!wallet) return;
    // The wallet pays from its own count of stars: bring it to the stored balance first, so
    // the price taken is the price checked.
    wallet->AktualizaceHodnot();
    Set(store, keys::PocetKoupenych, AddCount(Get(store, keys::PocetKoupenych), 1));
    Image* preview = nahled[static_cast<size_t>(polozkaID)].Get();
    // The effect is decoration: without the template or the preview it is skipped and the purchase
    // goes on.
    if (const Entity* effect = particlePoKoupi.Get(); effect && preview) {
        Entity& copy = GetScene().Instantiate(*effect, &preview->GetEntity());
        copy.LocalPosition({0, 0, 0});
        copy.LocalScale({1, 1, 1});
        GetScene().Destroy(copy, kEfektDoba);
    }
    const std::string key = keys::ShopItem(polozkaID);
    Set(store, IntKey{key}, 1);
    // SetStar is given the amount to pay, not the new balance.
    wallet->SetStar(cena);
    Aktualizace();
}

void Shop::Pouzit(int polozkaID) {
    // Clearing every mark first leaves at most one lit. The use buttons are refreshed last because
    // they read these marks.
    for (const EntityRef& e : pozadi) SetActive(e, false);
    if (polozkaID >= 0 && polozkaID < kVzhledy)
        SetActive(pozadi[static_cast<size_t>(polozkaID)], true);
    UkazPouziti();
}

void Shop::StavbaLodi(int ktera) {
    if (ktera >= 1 && ktera <= 3) {
        Store& store = GetStore();
        const stavba::Lod& lod = stavba::Lode(ktera);
        const int pocet = AddCount(Get(store, lod.klic), 1);
        Set(store, lod.klic, pocet);
        // Equality announces the ship only on the part that reaches the target: with a target of
        // 40, going from 39 to 40 does, while 40 to 41 only raises the count.
        if (pocet == lod.cil) {
            SetActive(novaLodIndikator, true);
            Set(store, keys::NovaLod, 1);
            if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaLodiStavba();
        }
    }
    Aktualizace();
}

void Shop::DailyRewardLod(int polozkaID) {
    if (polozkaID < 1 || polozkaID > 3) {
        LogWarning("Shop: no daily-reward ship ", polozkaID, "; nothing granted");
        return;
    }
    Store& store = GetStore();
    // Counts grants, not distinct ships: giving the same ship again raises it too.
    Set(store, keys::PocetDailyLodi, AddCount(Get(store, keys::PocetDailyLodi), 1));
    const std::string key = keys::DailyShip(polozkaID);
    Set(store, IntKey{key}, 1);
    // The menu's marker shows at once, as for a ship built from parts, not only at the next start.
    SetActive(novaLodIndikator, true);
    Set(store, keys::NovaLod, 1);
    AktualizaceLodi();
}

void Shop::Aktualizace() {
    const Store& store = GetStore();
    for (int i = 0; i < kProdejne; ++i) {
        // Items not owned are left as they stand; this refresh only reveals and never locks again.
        if (!Koupeno(i)) continue;
        SetActive(polozkyNakup[static_cast<size_t>(i)], false);
        White(nahled[static_cast<size_t>(i)].Get());
        White(SecondImage(nahled[static_cast<size_t>(i)]));
    }
    // The buildable ships: their counter until complete, then their use button and colours,
    // and the word that they are built where the counter was.
    const Ref<Text>* counters[] = {&stavba1, &stavba2, &stavba3};
    for (int ship = 1; ship <= 3; ++ship) {
        // Ship 1 is item 9, ship 3 is item 11.
        const size_t item = static_cast<size_t>(kProdejne + ship - 1);
        const stavba::Lod& lod = stavba::Lode(ship);
        const int pocet = Get(store, lod.klic);
        const bool hotova = pocet >= lod.cil;
        Text* counter = counters[ship - 1]->Get();
        // For a built ship only the second image is whitened, whereas a bought one has both
        // whitened.
        if (hotova) White(SecondImage(nahled[item]));
        if (counter) {
            counter->String(hotova ? "" : stavba::Postup(pocet, ship));
            counter->GetEntity().SetActive(!hotova);
        }
        SetActive(postaveno[static_cast<size_t>(ship - 1)], hotova);
    }
    UkazPouziti();
}

void Shop::AktualizaceLodi() {
    const Store& store = GetStore();
    for (int k = 1; k <= 3; ++k) {
        const std::string key = keys::DailyShip(k);
        if (Get(store, IntKey{key}) != 1) continue;
        White(dailyLodNahled[static_cast<size_t>(k - 1)].Get());
    }
    UkazPouziti();
}

}  // namespace kes
