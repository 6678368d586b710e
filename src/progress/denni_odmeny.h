// Daily rewards: one claim every 24 hours of the device clock. Opening the daily screen while a
// reward is due claims it; each claim moves two tracks on by one: a strip of reward slots that
// pays stars and starts again after its last slot, and a 15-day ship track that gives the three
// daily-reward ships (through the scene's hook, the shop) on its ship days (5, 10 and 15 by
// default). The stars and the ship days are the economy's table. While nothing is due, the
// menu's button counts down to the next claim.
//
// A claim is saved whole in the frame it is made: the due time, the slot, the day and the stars
// it pays are written together (the store commits once a frame), so quitting right after a claim
// never uses up the day without paying it; only the slot's effect follows a moment later. A due
// time more than one period ahead of the clock (the clock was ahead at the claim) is brought
// back to one period, so a clock set right again never locks the reward for days. Stored slot
// and day values outside their ranges are clamped before they pick anything on screen.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class Image;
class Sprite;
class Text;

class DenniOdmeny : public ComponentBase<DenniOdmeny> {
public:
    // Days of the ship track, and its three ships.
    static constexpr int kDny = 15;
    static constexpr int kLodi = 3;
    // The strip's last slot, the bonus (on the default track every claim of day 5, 10 or 15 is
    // a claim of this slot).
    static constexpr int kSlotLode = 5;
    // The "Typ" of the special last reward: slot kSlotLode once the ship track is complete.
    static constexpr int kPosledni = 6;
    // How long a slot's effect lives.
    static constexpr float kEfektDoba = 5;

    // Stars paid by slot typ (1 to 5, or kPosledni) as the economy's table has them (10, 15,
    // 20, 25 and 0 for the ship day, 30 for the special last reward, by default); any other
    // slot nothing.
    static int Hvezdy(int typ);
    // Whether day `den` of the track gives a ship, and the day ship `lod` (1 to 3) comes on.
    static bool DenLode(int den);
    static int DenLodi(int lod);

    // Reads the due time (brought back to one period ahead at most, and saved so once), lights
    // the slots claimed and refreshes the day track (giving any ship reached but not given).
    void Start() override;
    // The menu button's countdown, or "Daily Reward" and its animation while a reward is due.
    void Update() override;

    // The menu's daily-reward button: the click, the claim when one is due, then the screen.
    void Tlacitko();
    // The screen's close control and the back key: the click, the slots at rest, the screen
    // hidden, and the screen controller's daily flag cleared.
    void Close();

    // When the next reward is due, and whether one is due now.
    DateTime Cil() const { return cil_; }
    bool Pripraveno() const;
    // The slot of the last claim made in this run (1 to N; 0 before any).
    int PocetOdmen() const { return pocetOdmen_; }
    // True once a claim found the ship track complete.
    bool OdmenyMimoLod() const { return odmenyMimoLod_; }

    // Scene references and values.
    Ref<Text> text;                   // the menu button's label
    Ref<Animator> animator;           // the menu button's animator ("DailyRewardOpen")
    Ref<Animator> animaceUnvitr;      // the daily screen's animator ("Typ")
    EntityRef daily;                  // the daily reward screen
    std::vector<EntityRef> bg;        // slot highlights, slot 1 first: N slots
    EntityRef bgPosledniho;           // highlight of the special last reward
    std::vector<EntityRef> polozky;   // the slot items, in slot order
    EntityRef uiDailyParticle;        // template: the effect on the slot just paid
    std::array<Ref<Text>, kDny> dny;  // the day cells of the ship track
    Ref<Image> icona;                 // the ship the day track is heading for
    std::array<std::shared_ptr<Sprite>, 3> ikonyLodi;
    EntityRef lodeOdmena;     // shown while the ship track runs
    EntityRef ostatniOdmeny;  // shown once it is complete
    // Colours of the day cells claimed: ship days and the others.
    Color denLode = Color::Rgb8(255, 214, 74);
    Color den = Color::White();
    // Set by the scene: gives daily-reward ship lod (1 to 3), and the screen controller's note
    // that the daily screen closed.
    std::function<void(int lod)> darujLod;
    std::function<void()> zavreno;

private:
    // The number of slots (N).
    int Sloty() const { return static_cast<int>(bg.size()); }
    // Saved "odmeny" held to 0 .. N and saved "pocetDni" to 0 .. 15 (logged and saved so when
    // outside).
    int UlozeneOdmeny();
    int UlozeneDny();
    // Lights the first "odmeny" slots, and the special highlight for typ kPosledni.
    void Aktualizace(int typ);
    // The day track from saved "pocetDni": the ship icon, the days claimed coloured, and the
    // ships of the days reached granted once each.
    void PocetDni();
    // The due time held to one period ahead of now; a correction is saved.
    void HlidejCil(DateTime now);
    // The paid slot's effect and animation, then its highlight.
    Routine Animace(int typ);

    DateTime cil_;
    int pocetOdmen_ = 0;
    bool odmenyMimoLod_ = false;
};

}  // namespace kes
