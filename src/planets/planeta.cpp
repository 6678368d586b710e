/*
 * Works out a planet's experience from the time its period ends, kept in the store and in cil,
 * instead of adding it up, so production goes on while the game is closed. Update recomputes the
 * amount from the clock each frame for the bar and text, and Tlacitko pays it out, has NastavCas
 * move the end forward and sets sklidit, which makes the next updates drain the bar. Start has to
 * read the end before the entry shows anything, which OnEnable respects through started_.
 */
#include "planets/planeta.h"

#include <algorithm>

#include "planets/sprava_planet.h"
#include "platform/anim/animator.h"
#include "platform/core/date_time.h"
#include "platform/core/math.h"
#include "platform/core/text_format.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "progress/period_end.h"
#include "progress/saved_keys.h"
#include "progress/xp_system.h"
#include "screens/ui.h"

namespace kes {

namespace {
constexpr std::string_view kClone = "(Clone)";
// Below this fill the draining bar after a collection stops.
constexpr float kDrainedFill = 0.1f;
// The drain speeds up by this much every frame.
constexpr float kDrainGain = 0.3f;
}  // namespace

int Planeta::ZaHodinu() {
    return Economy().planets.xpPerHour;
}

int Planeta::Kapacita() {
    return Economy().planets.xpCapPerDay;
}

// With 3 an hour and 72 a period, level 2 with 6 hours left has run 64800 s at 6/3600 a second,
// which gives 108 of its 144. An end more than a period away makes the elapsed time negative, and
// the clamp turns that into 0.
float Planeta::Vynos(int level, DateTime cil, DateTime now) {
    if (level <= 0) return 0;
    const float kapacita = static_cast<float>(Kapacita()) * static_cast<float>(level);
    if (cil <= now) return kapacita;
    const int64_t zbyva = cil.SecondsSince(now);
    const float zaSekundu = static_cast<float>(ZaHodinu()) * static_cast<float>(level) / 3600.0f;
    const float vynos = RoundHalfEven2(zaSekundu * static_cast<float>(kPeriodSeconds - zbyva));
    return std::clamp(vynos, 0.0f, kapacita);
}

void Planeta::Start() {
    manager = GetScene().FindWithTag("Manager");
    cil = Datum();
    sklidit = false;
    Upozornit(false);
    started_ = true;
}

void Planeta::OnEnable() {
    // The first enable comes before Start, which reads the period's end.
    if (!started_) return;
    sklidit = false;
    rychlostZmeny = 0;
    Update();
}

std::string Planeta::Jmeno() const {
    std::string jmeno = GetEntity().Name();
    // The search starts again after each erase, so a copy of a copy, "A(Clone)(Clone)", still
    // comes out as "A" and finds its keys in the store.
    for (size_t at = jmeno.find(kClone); at != std::string::npos; at = jmeno.find(kClone))
        jmeno.erase(at, kClone.size());
    return jmeno;
}

int Planeta::Level() const {
    const Store& store = GetStore();
    const std::string& name = GetEntity().Name();
    if (readFrom_ == &store && readAt_ == store.Changes() && readName_ == name) return level_;
    // The empty check covers a first call on an entity without a name: readName_ would already
    // match and the level key would never be built.
    if (readName_ != name || jmeno_.empty()) {
        readName_ = name;
        jmeno_ = Jmeno();
        levelKey_ = keys::PlanetLevel(jmeno_);
    }
    level_ = Get(store, IntKey{levelKey_, IntRange::Count});
    readFrom_ = &store;
    readAt_ = store.Changes();
    return level_;
}

DateTime Planeta::Datum() {
    const std::string key = keys::PlanetProduction(Jmeno());
    const PeriodEnd end = ReadPeriodEnd(GetStore().GetString(key), GetClock().Now(), key);
    // Only an end that was brought back is written; one that merely reads as now leaves the store
    // alone.
    if (end.corrected) GetStore().SetString(key, FormatDateTime(end.end));
    return end.end;
}

void Planeta::Omezit(DateTime now) {
    // Going through Datum rather than cutting cil here keeps memory and store on the same end.
    if (cil.SecondsSince(now) > kPeriodSeconds) cil = Datum();
}

void Planeta::NastavCas() {
    cil = GetClock().Now().AddSeconds(kPeriodSeconds);
    GetStore().SetString(keys::PlanetProduction(Jmeno()), FormatDateTime(cil));
}

void Planeta::Obnov() {
    cil = Datum();
}

float Planeta::Sklidit() const {
    return Vynos(Level(), cil, GetClock().Now());
}

void Planeta::Upozornit(bool stav) {
    if (Animator* a = upozornit.Get()) a->SetBool("Upozornit", stav);
}

void Planeta::Update() {
    Image* bar = prubeh.Get();
    const int level = Level();
    if (level <= 0) {
        if (bar) bar->FillAmount(0);
        return;
    }
    // One reading of the clock for the whole frame's work.
    const DateTime now = GetClock().Now();
    Omezit(now);
    vyslednaOdmena = Vynos(level, cil, now);
    const int naLevel = Kapacita();
    // Level is held to INT32_MAX / naLevel so the product fits an int: at 72 that is 29826161. The
    // zero test comes first because of the division.
    const int kapacita = naLevel == 0 ? 0 : naLevel * std::min(level, INT32_MAX / naLevel);
    if (Entity* b = body.Get()) {
        b->SetActive(true);
        // The text is only made again when what it shows moved.
        if (auto* text = b->GetComponent<Text>();
            text && (text != shownIn_ || vyslednaOdmena != shownVynos_ || level != shownLevel_)) {
            text->String(CountText(double{vyslednaOdmena}) + " / " +
                         CountText(int64_t{naLevel} * level));
            shownIn_ = text;
            shownVynos_ = vyslednaOdmena;
            shownLevel_ = level;
        }
    }
    if (sklidit) {
        Upozornit(false);
        if (bar) {
            // The step grows with rychlostZmeny: from a speed of 0 at 60 frames a second, the
            // tenth frame uses 2.7 / 60 = 0.045 of what is left. The bar therefore starts slowly
            // and then falls away.
            bar->FillAmount(Lerp(bar->FillAmount(), 0.0f, rychlostZmeny * GetScene().DeltaTime()));
            rychlostZmeny += kDrainGain;
            if (bar->FillAmount() <= kDrainedFill) {
                rychlostZmeny = 0;
                sklidit = false;
            }
        } else {
            sklidit = false;
        }
        // Leaving here keeps the fill of the new period from overwriting the drain; it takes over
        // on the frame after sklidit is cleared.
        return;
    }
    if (cil >= now) {
        if (bar) bar->FillAmount(kapacita > 0 ? vyslednaOdmena / static_cast<float>(kapacita) : 1);
        Upozornit(false);
    } else {
        if (bar) bar->FillAmount(1);
        Upozornit(true);
    }
}

void Planeta::Tlacitko() {
    Entity* m = manager.Get();
    SpravaPlanet* sprava = m ? m->GetComponent<SpravaPlanet>() : nullptr;
    const int level = Level();
    if (level <= 0) {
        if (sprava) sprava->OtevritInfo(Jmeno());
        if (UI* ui = m ? m->GetComponent<UI>() : nullptr) ui->ZavriTutorialPlanet();
        Set(GetStore(), keys::NovaPlanetaTutorial, 0);
        return;
    }
    Omezit(GetClock().Now());
    vyslednaOdmena = Sklidit();
    // Amounts come in hundredths, so level 1 needs 0.02, about 18 seconds of production, to be
    // collected. A second tap right after a collection therefore opens the dialog instead of
    // starting yet another period.
    if (vyslednaOdmena <= 0.01f * static_cast<float>(level)) {
        if (sprava) sprava->OtevritInfo(Jmeno());
        sklidit = false;
        return;
    }
    if (XPsystem* xp = m ? m->GetComponent<XPsystem>() : nullptr) xp->PridejXP(vyslednaOdmena);
    NastavCas();
    sklidit = true;
    // Comes after NastavCas because the manager reads the period ends from the store; before it,
    // this planet would still count as finished.
    if (sprava) sprava->AktualizujUpozorneni();
}

}  // namespace kes
