#include "progress/denni_odmeny.h"

#include <algorithm>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/period_end.h"
#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {

// Names the wait in the log line of a correction.
constexpr const char* kCekani = "The wait for the next daily reward";
constexpr const char* kOtevreno = "Daily Reward";

void SetActive(const EntityRef& e, bool active) {
    if (Entity* p = e.Get()) p->SetActive(active);
}

// A stored count held to 0 .. most: a value outside is logged (a negative one by the key's
// reader) and saved as held, so it is reported once.
int Omezeno(Store& store, IntKey key, int most) {
    const int stored = store.GetInt(key.name);
    const int v = std::clamp(Get(store, key), 0, most);
    if (v == stored) return v;
    if (stored > most)
        LogWarning("Saved \"", key.name, "\" is ", stored, ", above its ", most, "; reading it as ",
                   most);
    Set(store, key, v);
    return v;
}

}  // namespace

int DenniOdmeny::Hvezdy(int typ) {
    const EconomyTable::Daily& d = Economy().daily;
    if (typ >= 1 && typ <= static_cast<int>(d.slotStars.size()))
        return d.slotStars[static_cast<size_t>(typ - 1)];
    if (typ == kPosledni) return d.lastRewardStars;
    return 0;
}

int DenniOdmeny::DenLodi(int lod) {
    return Economy().daily.shipDays[static_cast<size_t>(std::clamp(lod, 1, kLodi) - 1)];
}

bool DenniOdmeny::DenLode(int den) {
    for (int lod = 1; lod <= kLodi; ++lod)
        if (DenLodi(lod) == den) return true;
    return false;
}

bool DenniOdmeny::Pripraveno() const {
    return cil_ <= GetClock().Now();
}

void DenniOdmeny::Start() {
    Store& store = GetStore();
    const PeriodEnd konec = ReadPeriodEnd(Get(store, keys::dat), GetClock().Now(), kCekani);
    cil_ = konec.end;
    if (konec.corrected) Set(store, keys::dat, FormatDateTime(cil_));
    Aktualizace(0);
    PocetDni();
}

void DenniOdmeny::Update() {
    const DateTime now = GetClock().Now();
    HlidejCil(now);
    std::string label;
    if (cil_ > now) {
        if (Animator* a = animator.Get(); a && a->IsActiveAndEnabled())
            a->SetBool("DailyRewardOpen", false);
        // Right after a claim the wait is a whole period, which the day part alone would show
        // as 00:00:00: the countdown starts from 23:59:59.
        const int64_t zbyva = std::min<int64_t>(cil_.SecondsSince(now), kPeriodSeconds - 1);
        label = FormatTimeSpanHms(zbyva);
    } else {
        if (Animator* a = animator.Get()) a->SetBool("DailyRewardOpen", true);
        label = kOtevreno;
    }
    if (Text* t = text.Get(); t && t->String() != label) t->String(std::move(label));
}

// The clock can be turned back while the game runs, too: the due time read at start may then
// lie days ahead.
void DenniOdmeny::HlidejCil(DateTime now) {
    if (cil_.SecondsSince(now) <= kPeriodSeconds) return;
    cil_ = ReadPeriodEnd(FormatDateTime(cil_), now, kCekani).end;
    Set(GetStore(), keys::dat, FormatDateTime(cil_));
}

void DenniOdmeny::Tlacitko() {
    Entity& manager = GetEntity();
    if (auto* nastaveni = manager.GetComponent<Nastaveni>()) nastaveni->ZvukovyEfekt(0);
    const DateTime now = GetClock().Now();
    if (cil_ <= now) {
        Store& store = GetStore();
        int typ = UlozeneOdmeny() + 1;
        const int d = UlozeneDny();
        if (d < kDny) {
            Set(store, keys::pocetDni, d + 1);
            if (auto* u = manager.GetComponent<Uspechy>()) u->KontrolaDni(d + 1);
            PocetDni();
        } else {
            SetActive(lodeOdmena, false);
            SetActive(ostatniOdmeny, true);
            odmenyMimoLod_ = true;
        }
        if (typ > Sloty()) {
            for (const EntityRef& e : bg) SetActive(e, false);
            SetActive(bgPosledniho, false);
            typ = 1;
        }
        pocetOdmen_ = typ;
        Set(store, keys::odmeny, typ);
        cil_ = now.AddSeconds(kPeriodSeconds);
        Set(store, keys::dat, FormatDateTime(cil_));

        // Paid here, in the frame that saves the claim; the animation follows.
        const int efekt = typ == kSlotLode && odmenyMimoLod_ ? kPosledni : typ;
        if (const int hvezdy = Hvezdy(efekt); hvezdy > 0) {
            auto* wallet = manager.GetComponent<Odmeny>();
            KES_ASSERT(wallet, "the daily rewards pay stars without a wallet beside them");
            if (wallet) {
                // The wallet adds to its own count: bring it to the stored balance first.
                wallet->AktualizaceHodnot();
                wallet->SetStar(-hvezdy);
            }
        }
        StartRoutine(Animace(efekt));
    }
    SetActive(daily, true);
}

void DenniOdmeny::Close() {
    if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->ZvukovyEfekt(0);
    for (const EntityRef& e : polozky)
        if (Entity* p = e.Get()) p->LocalScale({1, 1, 1});
    SetActive(daily, false);
    if (zavreno) zavreno();
}

int DenniOdmeny::UlozeneOdmeny() {
    return Omezeno(GetStore(), keys::odmeny, Sloty());
}

int DenniOdmeny::UlozeneDny() {
    return Omezeno(GetStore(), keys::pocetDni, kDny);
}

void DenniOdmeny::Aktualizace(int typ) {
    const int k = UlozeneOdmeny();
    for (int i = 0; i < Sloty(); ++i) SetActive(bg[static_cast<size_t>(i)], i < k);
    if (typ == kPosledni) SetActive(bgPosledniho, true);
}

void DenniOdmeny::PocetDni() {
    const int d = UlozeneDny();
    if (Image* i = icona.Get()) {
        // The ship the track is heading for: the first whose day is not yet passed.
        size_t lod = 0;
        while (lod + 1 < ikonyLodi.size() && d > DenLodi(static_cast<int>(lod) + 1)) ++lod;
        if (ikonyLodi[lod]) i->SetSprite(ikonyLodi[lod]);
    }
    for (int i = 1; i <= d; ++i)
        if (Text* t = dny[static_cast<size_t>(i - 1)].Get())
            t->SetColor(DenLode(i) ? denLode : den);
    // Each ship once: its own flag says whether it was given, so reaching its day again (every
    // start and every later claim) gives and announces nothing more.
    for (int lod = 1; lod <= kLodi && DenLodi(lod) <= d; ++lod) {
        const std::string key = keys::DailyShip(lod);
        if (darujLod && Get(GetStore(), IntKey{key}) == 0) darujLod(lod);
    }
}

Routine DenniOdmeny::Animace(int typ) {
    co_await WaitSeconds{0.01f};
    // The special last reward has no slot of its own: its effect shows on the last slot, which
    // it pays in place of the ship.
    const int slot = std::min(typ, Sloty());
    if (slot >= 1 && static_cast<size_t>(slot) <= polozky.size()) {
        const Entity* efekt = uiDailyParticle.Get();
        Entity* polozka = polozky[static_cast<size_t>(slot - 1)].Get();
        if (efekt && polozka) {
            Entity& copy = GetScene().Instantiate(*efekt, polozka);
            const Entity* zvyrazneni = bg[static_cast<size_t>(slot - 1)].Get();
            copy.LocalPosition(zvyrazneni ? zvyrazneni->LocalPosition() : Vec3{0, 0, 0});
            copy.LocalScale({1, 1, 1});
            GetScene().Destroy(copy, kEfektDoba);
        }
    }
    if (Animator* a = animaceUnvitr.Get()) a->SetInteger("Typ", typ);
    co_await WaitSeconds{1};
    Aktualizace(typ);
}

}  // namespace kes
