#include "workshop/mozne_odmeny.h"

#include <cstdint>
#include <string>

#include "platform/core/random.h"

namespace kes::odmeny {

namespace {

using enum MozneOdmeny;

// From a = 0: 0-3 nothing, 4-10 the jackpot, 11-20 ship 3, 21-30 ship 2, 31-45 ship 1, 46-55
// antimon, 56-70 aurus, 71-110 five stars, 111-140 ten, 141-165 fifteen, 166-170 the homing
// missile, 171-175 a robot, 176-179 a warp start.
constexpr std::array<Pasmo, 13> kPasma = {{
    {4, Druh::Nic},
    {7, Druh::Jackpot},
    {10, Druh::Odmena, LOD3, COIN15},
    {10, Druh::Odmena, LOD2, AURUS},
    {15, Druh::Odmena, LOD1, ANTIMON},
    {10, Druh::Odmena, ANTIMON},
    {15, Druh::Odmena, AURUS},
    {40, Druh::Odmena, COIN5},
    {30, Druh::Odmena, COIN10},
    {25, Druh::Odmena, COIN15},
    {5, Druh::Odmena, HOMING},
    {5, Druh::Odmena, AI},
    {4, Druh::Odmena, WARP},
}};

// From b = 0: one value for each jackpot, the other twelve nothing.
constexpr std::array<Pasmo, 4> kJackpot = {{
    {1, Druh::Odmena, JACKPOTCOIN},
    {1, Druh::Odmena, JACKPOTAURUS},
    {1, Druh::Odmena, JACKPOTANTIMON},
    {12, Druh::Nic},
}};

constexpr int Sum(std::span<const Pasmo> pasma) {
    int sum = 0;
    for (const Pasmo& p : pasma) sum += p.sirka;
    return sum;
}
static_assert(Sum(kPasma) == kPrvniLos, "the first draw's bands cover 0 to 179 exactly");
static_assert(Sum(kJackpot) == kDruhyLos, "the jackpot's bands cover 0 to 14 exactly");

// The band holding a value from 0 up to the sum of the widths.
const Pasmo& Najdi(std::span<const Pasmo> pasma, int value) {
    for (const Pasmo& p : pasma) {
        if (value < p.sirka) return p;
        value -= p.sirka;
    }
    return pasma.back();
}

// The outcome of a band that gives one, with the substitute for a complete ship.
MozneOdmeny Dana(const Pasmo& p, const HotoveLode& hotove) {
    if (!p.nahrada) return p.odmena;
    const int ship = static_cast<int>(p.odmena) - static_cast<int>(LOD1);
    return hotove[static_cast<size_t>(ship)] ? *p.nahrada : p.odmena;
}

// The log text of each outcome, in the order of MozneOdmeny.
constexpr std::array<std::string_view, kPocetOdmen> kLog = {
    "1x Warp start",      "1x AI",
    "1x Homing missile",  "15x coins",
    "10x coins",          "5x coins",
    "1x Ship part",       "1x Ship part",
    "1x Ship part",       "1x Aurus",
    "1x Antimon",         "1000x COINS JACKPOT!",
    "20x AURUS JACKPOT!", "15x ANTIMON JACKPOT!",
};

}  // namespace

std::string_view LogText(MozneOdmeny odmena) {
    return kLog[static_cast<size_t>(odmena)];
}

std::span<const Pasmo> Pasma() {
    return kPasma;
}

std::span<const Pasmo> JackpotPasma() {
    return kJackpot;
}

std::optional<MozneOdmeny> Losuj(Random& random, const HotoveLode& hotove) {
    const Pasmo& first = Najdi(kPasma, random.Range(0, kPrvniLos));
    if (first.druh == Druh::Nic) return std::nullopt;
    if (first.druh == Druh::Odmena) return Dana(first, hotove);
    const Pasmo& second = Najdi(kJackpot, random.Range(0, kDruhyLos));
    if (second.druh == Druh::Odmena) return second.odmena;
    return std::nullopt;
}

Sance Spocitej(const HotoveLode& hotove) {
    Sance out;
    for (const Pasmo& p : kPasma) {
        if (p.druh == Druh::Nic) {
            out.neuspech += p.sirka * kDruhyLos;
        } else if (p.druh == Druh::Odmena) {
            out.podil[static_cast<size_t>(Dana(p, hotove))] += p.sirka * kDruhyLos;
        } else {
            for (const Pasmo& j : kJackpot) {
                if (j.druh == Druh::Odmena)
                    out.podil[static_cast<size_t>(j.odmena)] += p.sirka * j.sirka;
                else
                    out.neuspech += p.sirka * j.sirka;
            }
        }
    }
    return out;
}

// In whole numbers, so the text never depends on the device's decimal separator.
std::string Procenta(int podil) {
    const bool small = podil > 0 && podil * 100 < kCelek;
    const int64_t scale = small ? 10000 : 1000;
    const int64_t digits = (int64_t{podil} * scale + kCelek / 2) / kCelek;
    const int64_t unit = small ? 100 : 10;
    const int64_t fraction = digits % unit;
    const char* pad = small && fraction < 10 ? "0" : "";
    return std::to_string(digits / unit) + "." + pad + std::to_string(fraction) + " %";
}

}  // namespace kes::odmeny
