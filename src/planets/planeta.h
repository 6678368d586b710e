// One entry of the planets list: its planet's production over real time. A planet of level L
// produces 3 L experience an hour in periods of 24 hours, up to 72 L a period; the entry shows
// what has accrued as a bar and a text, and a tap collects it into experience and starts a new
// period (or opens the planet's dialog while too little has accrued, or at level 0).
//
// The period's end is kept in memory (cil) and stored as text under "dobaVyroby<name>". An end
// more than one period ahead of the clock can only come from a clock that was ahead when it
// was set; it is brought back to now + 24 h and written back, so a corrected clock never locks
// a planet. What accrues is held to 0..capacity, so a clock set back shows an empty bar, never
// a negative amount. The menu's planets alert is the manager's (SpravaPlanet); the entry only
// runs its own "Upozornit" animation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/clock.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class Image;
class Store;
class Text;

class Planeta : public ComponentBase<Planeta> {
public:
    // Experience an hour and capacity a period for each level (the economy's: 3 and 72).
    static int ZaHodinu();
    static int Kapacita();

    // What a planet of `level` has accrued at `now` in the period ending at `cil`: the capacity
    // once the period is over, else ZaHodinu() L / 3600 per second gone (single precision,
    // rounded to two decimals, halves to even), held to 0..Kapacita() L. Level 0 or less accrues
    // nothing.
    static float Vynos(int level, DateTime cil, DateTime now);

    // Finds the manager and reads the period's end.
    void Start() override;
    // Woken again (a long list keeps its far entries asleep): shows what has accrued now, as
    // the every-frame update would, so the entry is right the first frame it is seen. A drain
    // after a collection that was under way when it fell asleep is over.
    void OnEnable() override;
    // Recomputes what has accrued and shows it; drains the bar after a collection.
    void Update() override;

    // The tap on the entry.
    void Tlacitko();
    // Starts a new period now: its end is now + 24 h, stored.
    void NastavCas();
    // Re-reads the period's end from the store (after the manager started a period).
    void Obnov();
    // What has accrued now (Vynos with the stored level).
    float Sklidit() const;
    // The stored period end (now when missing or unreadable; brought back, and written back,
    // when more than 24 h ahead).
    DateTime Datum();
    // The planet's name: the entity's name without "(Clone)".
    std::string Jmeno() const;
    // The planet's stored level (a negative one reads as 0). Read again only when the store
    // changed (or the entity was renamed, or the scene uses another store) since the last read.
    int Level() const;

    DateTime cil;
    Ref<Image> prubeh;  // the bar, a filled image
    float rychlostZmeny = 0;
    bool sklidit = false;
    EntityRef body;  // the entity whose Text shows "accrued / capacity"
    EntityRef manager;
    float vyslednaOdmena = 0;
    Ref<Animator> upozornit;  // the entry's own notice, bool "Upozornit"

private:
    void Upozornit(bool stav);
    // Brings cil back to one period ahead of `now` when it lies further (logged, stored).
    void Omezit(DateTime now);
    // What the last read of the store gave: the level under levelKey_ while the store's
    // Changes() was readAt_.
    mutable const Store* readFrom_ = nullptr;
    mutable uint64_t readAt_ = 0;
    mutable std::string readName_;  // the entity's name the keys were made from
    mutable std::string jmeno_;
    mutable std::string levelKey_;
    mutable int level_ = 0;
    bool started_ = false;
    // What the text shows, so it is only written again when the value moves.
    const Text* shownIn_ = nullptr;
    float shownVynos_ = 0;
    int shownLevel_ = 0;
};

}  // namespace kes
