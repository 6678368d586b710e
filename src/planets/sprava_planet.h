// The player's planets: naming and storing each one found on the course, the list on the
// planets screen, and the info dialog where stars buy levels.
//
// Planet n (1, 2, ...) is stored as its name under "<n>j" and its look (0..6) under "<n>"; its
// level under "<name>l" and its period's end under "dobaVyroby<name>". "PocetPlanet" counts
// them and is written here only. The list lays two cells a row in a zigzag, the first planet
// left, the second right, and so on; the empty cell of each row keeps the other column. Cells
// are placed by their index under `cil`, which grows with the rows inside a vertical scroll
// view, so a long list is dragged (or wheeled) like every other list of the game.
//
// The menu's planets alert is computed here from the store about once a second, whatever
// screen shows: true while any planet of level 1 or more has a finished period. The same look
// brings back every producing planet's end that lies more than a day ahead.
//
// Stored values outside their range are replaced before they index anything: a look outside
// 0..6 shows look 0, a negative level reads as 0, and the list ends at the first planet without
// a stored name whatever "PocetPlanet" says (each logged).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Image;
class Planeta;
class Sprite;
class Text;

class SpravaPlanet : public ComponentBase<SpravaPlanet> {
public:
    static constexpr int kVzhledu = 7;
    // The price in stars of raising a planet from `level`: the economy's price a level times
    // (level + 1), 50 (L + 1) by default.
    static int64_t Cena(int level);
    // The look index of a picture name ("planeta" 0, "planeta2" 1 .. "planeta7" 6), or -1.
    static int VzhledPodleJmena(std::string_view jmeno);

    // Lays out every stored planet and starts the alert's once-a-second check.
    void Start() override;

    // A planet was found on the course showing `nahled`: named, stored, listed.
    void PridejPlanetu(const std::shared_ptr<Sprite>& nahled);
    // Opens the dialog on the planet named `jmeno`.
    void OtevritInfo(const std::string& jmeno);
    // The dialog's upgrade button: the planet one level up for stars, or a vibration.
    void Upgrade();
    // The dialog's close button.
    void Close();
    // Sets the menu's planets alert from the store now.
    void AktualizujUpozorneni();

    // The stored look of planet n, held to 0..6, and the stored level of a planet by name.
    int Vzhled(int n) const;
    int Level(std::string_view jmeno) const;
    // Today's name for planet number `cislo`: "U", 100..998, the weekday's letter, "-", cislo.
    std::string NovyNazev(int cislo);

    std::array<std::shared_ptr<Sprite>, kVzhledu> nahledy;
    EntityRef cil;         // the list's content: cells are placed under it by index
    EntityRef vzor;        // a list entry: child 0 the name's text, child 1 the preview image
    EntityRef prazdna;     // an empty cell
    Vec2 bunka{320, 360};  // the size of one cell
    int pocetPlanet = 0;
    int x = 0;  // entries laid out since the start

    EntityRef dialog;  // named after the planet it shows
    Ref<Image> nahledPlanety;
    Ref<Text> jmenoPlanety;
    Ref<Text> aktualniLevel;
    Ref<Text> aktualniProdukce;
    Ref<Text> dalsiProdukce;
    Ref<Text> cena;
    Ref<Text> aktualniKapacita;
    Ref<Text> dalsiKapacita;

private:
    void NovaPlaneta(const std::string& jmeno, const std::shared_ptr<Sprite>& nahled);
    // Places a new cell under cil after those there and grows cil to the rows.
    void Umistit(Entity& bunkaEntity);
    void VyplnDialog(int level);
    // How many planets the list holds: "PocetPlanet", but no further than the stored names go
    // (each is written with the count, so a larger count is damage; logged once).
    int Pojmenovanych() const;
    // The planet number whose stored name is `jmeno`, or 0.
    int Cislo(std::string_view jmeno) const;
    Routine Hlidka();

    std::vector<Ref<Planeta>> polozky_;
    int bunek_ = 0;
    mutable int hlaseno_ = 0;  // the damaged count last logged
};

}  // namespace kes
