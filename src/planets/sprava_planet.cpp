/*
 * Keeps the player's planets as numbered records in the store and builds the two-column list, the
 * upgrade dialog and the menu's alert from them. Start replays the records in order and
 * PridejPlanetu appends one, both through NovaPlaneta, whose counters x and bunek_ make the layout
 * depend on the order of calls. Names tie the parts together: entries and the dialog carry the
 * planet's name, and levels and period ends are stored under it. Since an entry holds its period's
 * end in memory, code here that rewrites a stored end also calls Obnov on that entry.
 */
#include "planets/sprava_planet.h"

#include <algorithm>

#include "planets/planeta.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "platform/render/picture.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/period_end.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {

// The position in this table is the look number that gets stored and that indexes nahledy, so
// reordering it would change the look of planets already saved.
constexpr std::array<std::string_view, SpravaPlanet::kVzhledu> kNazvyVzhledu = {
    "planeta", "planeta2", "planeta3", "planeta4", "planeta5", "planeta6", "planeta7"};
// Sunday first, as DateTime::DayOfWeek counts.
constexpr std::string_view kDny = "SMTWTFS";
// How often the menu's alert is worked out from the store.
constexpr float kHlidkaSekund = 1;

void Napis(const Ref<Text>& text, std::string s) {
    if (Text* t = text.Get()) t->String(std::move(s));
}

}  // namespace

int SpravaPlanet::VzhledPodleJmena(std::string_view jmeno) {
    for (size_t i = 0; i < kNazvyVzhledu.size(); ++i)
        if (kNazvyVzhledu[i] == jmeno) return static_cast<int>(i);
    return -1;
}

// The result indexes nahledy directly, so a stored number out of range must not get through.
int SpravaPlanet::Vzhled(int n) const {
    const int look = GetStore().GetInt(keys::PlanetLook(n));
    if (look >= 0 && look < kVzhledu) return look;
    LogWarning("planet ", n, " has look ", look, ", outside 0..", kVzhledu - 1, "; showing look 0");
    return 0;
}

int SpravaPlanet::Level(std::string_view jmeno) const {
    const std::string key = keys::PlanetLevel(jmeno);
    return Get(GetStore(), IntKey{key, IntRange::Count});
}

// Counts the planets up to the first one without a name: with 5 stored and planet 3 unnamed the
// result is 2, and planets 4 and 5 are left out as well. hlaseno_ remembers the count already
// reported, as Hlidka comes here every second and would otherwise repeat the warning.
int SpravaPlanet::Pojmenovanych() const {
    const Store& store = GetStore();
    const int stored = Get(store, keys::PocetPlanet);
    int n = 0;
    while (n < stored && !store.GetString(keys::PlanetName(n + 1)).empty()) ++n;
    if (n < stored && hlaseno_ != stored) {
        LogWarning("PocetPlanet is ", stored, " but planet ", n + 1,
                   " has no name; listing the first ", n);
        hlaseno_ = stored;
    }
    return n;
}

// Numbers start at 1, which leaves 0 free to mean that no listed planet has this name.
int SpravaPlanet::Cislo(std::string_view jmeno) const {
    const int pocet = Pojmenovanych();
    for (int n = 1; n <= pocet; ++n)
        if (GetStore().GetString(keys::PlanetName(n)) == jmeno) return n;
    return 0;
}

// Code 417 on a Tuesday for planet 12 gives "U417T-12". The number at the end keeps apart two
// planets that drew the same code on the same weekday, which matters because levels and periods
// are stored by name.
std::string SpravaPlanet::NovyNazev(int cislo) {
    const int kod = GetRandom().Range(100, 999);
    const char den = kDny[static_cast<size_t>(GetClock().Now().DayOfWeek())];
    return "U" + std::to_string(kod) + den + "-" + std::to_string(cislo);
}

void SpravaPlanet::Start() {
    x = 0;
    pocetPlanet = Get(GetStore(), keys::PocetPlanet);
    const int pocet = Pojmenovanych();
    for (int n = 1; n <= pocet; ++n)
        NovaPlaneta(GetStore().GetString(keys::PlanetName(n)),
                    nahledy[static_cast<size_t>(Vzhled(n))]);
    // Started once the entries exist, because a period end corrected by the check is handed on to
    // them.
    StartRoutine(Hlidka());
}

Routine SpravaPlanet::Hlidka() {
    for (;;) {
        AktualizujUpozorneni();
        co_await WaitSeconds{kHlidkaSekund};
    }
}

void SpravaPlanet::AktualizujUpozorneni() {
    Store& store = GetStore();
    const DateTime now = GetClock().Now();
    bool hotovo = false;
    const int pocet = Pojmenovanych();
    // Every producing planet is read, not only up to the first one over: the look also brings
    // back the ends a clock set back left more than a day ahead.
    for (int n = 1; n <= pocet; ++n) {
        const std::string jmeno = store.GetString(keys::PlanetName(n));
        // A planet at level 0 has no period yet; its missing end would read as now and switch the
        // alert on.
        if (Level(jmeno) <= 0) continue;
        const std::string key = keys::PlanetProduction(jmeno);
        const PeriodEnd end = ReadPeriodEnd(store.GetString(key), now, key);
        if (end.corrected) {
            store.SetString(key, FormatDateTime(end.end));
            // The planet's entry keeps the end in memory: it must count from the one stored,
            // or a day later it would still show nothing accrued while the alert is on.
            for (const Ref<Planeta>& p : polozky_)
                if (Planeta* planeta = p.Get(); planeta && planeta->Jmeno() == jmeno)
                    planeta->Obnov();
        }
        // An end reached is over (full capacity), and so is one that cannot be read, which
        // reads as now: the card shows both full.
        hotovo = hotovo || end.end <= now;
    }
    // Called with false too, so the alert goes out once the last finished planet is collected.
    if (UI* ui = GetEntity().GetComponent<UI>()) ui->UpozorneniPlanety(hotovo);
}

void SpravaPlanet::PridejPlanetu(const std::shared_ptr<Sprite>& nahled) {
    Store& store = GetStore();
    // A damaged count at the top of the range must not overflow.
    pocetPlanet = std::min(Get(store, keys::PocetPlanet), INT32_MAX - 1) + 1;
    const std::string jmeno = NovyNazev(pocetPlanet);
    Set(store, keys::bestPlanets, 1);
    Set(store, keys::PocetPlanet, pocetPlanet);
    store.SetString(keys::PlanetName(pocetPlanet), jmeno);
    // Without a picture, or with one whose name is not in the table, no look is stored, though the
    // new entry still shows the picture it was given.
    const int look = nahled ? VzhledPodleJmena(nahled->Name()) : -1;
    if (look >= 0) store.SetInt(keys::PlanetLook(pocetPlanet), look);
    NovaPlaneta(jmeno, nahled);
}

void SpravaPlanet::Umistit(Entity& e) {
    // Cells fill row by row from the top left, y running downward as negative values. The sixth
    // cell (bunek_ 5) is column 1, row 2; with cells of 100 by 120 its centre lies at (150, -300).
    const int sloupec = bunek_ % 2, radek = bunek_ / 2;
    ++bunek_;
    if (auto* rect = e.GetComponent<RectTransform>()) {
        rect->Anchors({0, 1}, {0, 1});
        rect->Pivot({0.5f, 0.5f});
        rect->SizeDelta(bunka);
        rect->AnchoredPosition({(static_cast<float>(sloupec) + 0.5f) * bunka.x,
                                -(static_cast<float>(radek) + 0.5f) * bunka.y});
    }
    // The list grows to hold each started row: bunek_ already counts the new cell, so 5 cells give
    // (5 + 1) / 2 = 3 rows.
    if (Entity* list = cil.Get())
        if (auto* rect = list->GetComponent<RectTransform>())
            rect->SizeDelta({rect->SizeDelta().x, static_cast<float>((bunek_ + 1) / 2) * bunka.y});
}

// Name and picture are written into the template first, so that the copy made from it carries
// them. Without a template or a list nothing is built and x stays as it was.
void SpravaPlanet::NovaPlaneta(const std::string& jmeno, const std::shared_ptr<Sprite>& nahled) {
    Entity* sablona = vzor.Get();
    Entity* list = cil.Get();
    if (!sablona || !list) return;
    if (sablona->ChildCount() > 1) {
        if (auto* text = sablona->Child(0)->GetComponent<Text>()) text->String(jmeno);
        if (auto* image = sablona->Child(1)->GetComponent<Image>()) image->SetSprite(nahled);
    }
    sablona->Name(jmeno);
    ++x;
    Entity* prazdnaSablona = prazdna.Get();
    auto polozka = [&]() {
        Entity& e = GetScene().Instantiate(*sablona, list);
        Umistit(e);
        if (auto* planeta = e.GetComponent<Planeta>()) {
            polozky_.emplace_back(planeta);
            // Each entry's control is named by its planet's number, so a script can tap one.
            if (auto* button = e.GetComponent<Button>()) {
                // Cleared first so that one tap runs Tlacitko once, whatever the template's button
                // had bound.
                button->OnClick().Clear();
                button->OnClick().Bind("Planeta.Tlacitko(" + std::to_string(x) + ")",
                                       Ref<Planeta>(planeta), &Planeta::Tlacitko);
            }
        }
    };
    auto prazdnaBunka = [&]() {
        if (prazdnaSablona) Umistit(GetScene().Instantiate(*prazdnaSablona, list));
    };
    // Each planet takes a row of its own with a blank beside it, left and right in turn: planets
    // 1, 2 and 3 land in cells 0, 3 and 4. When there is no blank template the planets simply fill
    // the cells one after another.
    if (x % 2 == 1) {
        polozka();
        prazdnaBunka();
    } else {
        prazdnaBunka();
        polozka();
    }
}

// The price rises by one upgradePrice a level: if that were 50, going from level 3 to 4 would cost
// 200. The sum is done in 64 bits so a very high level cannot overflow it.
int64_t SpravaPlanet::Cena(int level) {
    return int64_t{Economy().planets.upgradePrice} * (int64_t{level} + 1);
}

// Shows the given level beside the next one: at 3 an hour and 72 a period, level 2 reads 6 and
// then 9 an hour, with capacities 144 and 216.
void SpravaPlanet::VyplnDialog(int level) {
    const int64_t l = level;
    const int64_t zaHodinu = Planeta::ZaHodinu(), naLevel = Planeta::Kapacita();
    const int64_t produkce = zaHodinu * l;
    const int64_t kapacita = naLevel * l;
    Napis(aktualniLevel, "Level: " + CountText(l));
    Napis(aktualniProdukce, "XP Production: " + CountText(produkce) + " / hour");
    Napis(dalsiProdukce, "XP Production: " + CountText(produkce + zaHodinu) + " / hour");
    Napis(aktualniKapacita, "XP Capacity: " + CountText(kapacita));
    Napis(dalsiKapacita, "XP Capacity: " + CountText(kapacita + naLevel));
    Napis(cena, CountText(Cena(level)));
}

void SpravaPlanet::OtevritInfo(const std::string& jmeno) {
    pocetPlanet = Get(GetStore(), keys::PocetPlanet);
    if (Entity* d = dialog.Get()) {
        d->SetActive(true);
        // The dialog's own name records which planet it is open for; Upgrade reads it back from
        // there.
        d->Name(jmeno);
    }
    if (const int n = Cislo(jmeno)) {
        VyplnDialog(Level(jmeno));
        if (Image* image = nahledPlanety.Get())
            image->SetSprite(nahledy[static_cast<size_t>(Vzhled(n))]);
    }
    Napis(jmenoPlanety, jmeno);
}

void SpravaPlanet::Upgrade() {
    Entity* d = dialog.Get();
    if (!d) return;
    const std::string jmeno = d->Name();
    const int level = Level(jmeno);
    const int64_t price = Cena(level);
    Odmeny* wallet = GetEntity().GetComponent<Odmeny>();
    if (!wallet || wallet->Star < price) {
        if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->Odmitni();
        return;
    }
    wallet->SetStar(static_cast<int>(price));
    GetStore().SetInt(keys::PlanetLevel(jmeno), level + 1);
    VyplnDialog(level + 1);
    // Only the step from level 0 starts a period. Later upgrades leave the end alone, so what has
    // accrued is counted at the new level: 12 hours in, 36 at level 1 becomes 72 at level 2.
    if (level + 1 == 1) {
        // The first period starts here, whether or not the planet's entry is in the list.
        const std::string key = keys::PlanetProduction(jmeno);
        GetStore().SetString(key, FormatDateTime(GetClock().Now().AddSeconds(kPeriodSeconds)));
        // An entry that read its missing end as now would show a full planet right after the
        // purchase if it did not read the new end.
        for (const Ref<Planeta>& p : polozky_)
            if (Planeta* planeta = p.Get(); planeta && planeta->Jmeno() == jmeno) planeta->Obnov();
    }
}

void SpravaPlanet::Close() {
    if (Entity* d = dialog.Get()) d->SetActive(false);
}

}  // namespace kes
