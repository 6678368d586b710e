#include "workshop/mozne_odmeny.h"

#include <cstdint>
#include <string>

#include "platform/core/random.h"
#include "progress/economy.h"

namespace kes::odmeny {

namespace {

using enum MozneOdmeny;

// The bands in the order of the economy's weights (EconomyTable::Materializer): with the
// default weights, from a = 0: 0-3 nothing, 4-10 the jackpot, 11-20 ship 3, 21-30 ship 2, 31-45
// ship 1, 46-55 antimon, 56-70 aurus, 71-110 five stars, 111-140 ten, 141-165 fifteen, 166-170
// the homing missile, 171-175 a robot, 176-179 a warp start.
struct Druhy {
    Druh druh;
    MozneOdmeny odmena = WARP;
    std::optional<MozneOdmeny> nahrada = std::nullopt;
};
constexpr std::array<Druhy, EconomyTable::Materializer::kOutcomes> kDruhy = {{
    {Druh::Nic},
    {Druh::Jackpot},
    {Druh::Odmena, LOD3, COIN15},
    {Druh::Odmena, LOD2, AURUS},
    {Druh::Odmena, LOD1, ANTIMON},
    {Druh::Odmena, ANTIMON},
    {Druh::Odmena, AURUS},
    {Druh::Odmena, COIN5},
    {Druh::Odmena, COIN10},
    {Druh::Odmena, COIN15},
    {Druh::Odmena, HOMING},
    {Druh::Odmena, AI},
    {Druh::Odmena, WARP},
}};

// The jackpot's second draw: one weight for each jackpot, then the weight of nothing.
constexpr std::array<Druhy, 4> kJackpot = {{
    {Druh::Odmena, JACKPOTCOIN},
    {Druh::Odmena, JACKPOTAURUS},
    {Druh::Odmena, JACKPOTANTIMON},
    {Druh::Nic},
}};

template <size_t N>
std::vector<Pasmo> Bands(const std::array<Druhy, N>& druhy, const std::array<int, N>& weights) {
    std::vector<Pasmo> out;
    out.reserve(N);
    for (size_t i = 0; i < N; ++i)
        out.push_back({weights[i], druhy[i].druh, druhy[i].odmena, druhy[i].nahrada});
    return out;
}

int Sum(std::span<const Pasmo> pasma) {
    int sum = 0;
    for (const Pasmo& p : pasma) sum += p.sirka;
    return sum;
}

// The band holding a value from 0 up to the sum of the widths (the sum is above 0).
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

}  // namespace

int Kolik(MozneOdmeny odmena) {
    const EconomyTable::Materializer& m = Economy().materializer;
    switch (odmena) {
        case COIN15:
            return m.bigStars;
        case COIN10:
            return m.stars;
        case COIN5:
            return m.smallStars;
        case JACKPOTCOIN:
            return m.jackpotStars;
        case JACKPOTAURUS:
            return m.jackpotAurus;
        case JACKPOTANTIMON:
            return m.jackpotAntimon;
        default:
            return 1;
    }
}

std::string LogText(MozneOdmeny odmena) {
    std::string n = std::to_string(Kolik(odmena)) + "x ";
    switch (odmena) {
        case WARP:
            return n + "Warp start";
        case AI:
            return n + "AI";
        case HOMING:
            return n + "Homing missile";
        case COIN15:
        case COIN10:
        case COIN5:
            return n + "coins";
        case LOD1:
        case LOD2:
        case LOD3:
            return n + "Ship part";
        case AURUS:
            return n + "Aurus";
        case ANTIMON:
            return n + "Antimon";
        case JACKPOTCOIN:
            return n + "COINS JACKPOT!";
        case JACKPOTAURUS:
            return n + "AURUS JACKPOT!";
        case JACKPOTANTIMON:
            return n + "ANTIMON JACKPOT!";
    }
    return n;
}

std::vector<Pasmo> Pasma() {
    return Bands(kDruhy, Economy().materializer.weights);
}

std::vector<Pasmo> JackpotPasma() {
    return Bands(kJackpot, Economy().materializer.jackpotWeights);
}

int PrvniLos() {
    return Sum(Pasma());
}

int DruhyLos() {
    return Sum(JackpotPasma());
}

int64_t Celek() {
    return int64_t{PrvniLos()} * DruhyLos();
}

// A table whose weights are all 0 has nothing to draw: every run fails, and a jackpot with no
// weights gives nothing.
std::optional<MozneOdmeny> Losuj(Random& random, const HotoveLode& hotove) {
    const std::vector<Pasmo> pasma = Pasma();
    const int prvni = Sum(pasma);
    if (prvni <= 0) return std::nullopt;
    const Pasmo& first = Najdi(pasma, random.Range(0, prvni));
    if (first.druh == Druh::Nic) return std::nullopt;
    if (first.druh == Druh::Odmena) return Dana(first, hotove);
    const std::vector<Pasmo> jackpot = JackpotPasma();
    const int druhy = Sum(jackpot);
    if (druhy <= 0) return std::nullopt;
    const Pasmo& second = Najdi(jackpot, random.Range(0, druhy));
    if (second.druh == Druh::Odmena) return second.odmena;
    return std::nullopt;
}

Sance Spocitej(const HotoveLode& hotove) {
    Sance out;
    const std::vector<Pasmo> jackpot = JackpotPasma();
    const int64_t druhy = Sum(jackpot);
    for (const Pasmo& p : Pasma()) {
        const int64_t sirka = p.sirka;
        if (p.druh == Druh::Nic) {
            out.neuspech += sirka * druhy;
        } else if (p.druh == Druh::Odmena) {
            out.podil[static_cast<size_t>(Dana(p, hotove))] += sirka * druhy;
        } else {
            for (const Pasmo& j : jackpot) {
                if (j.druh == Druh::Odmena)
                    out.podil[static_cast<size_t>(j.odmena)] += sirka * j.sirka;
                else
                    out.neuspech += sirka * j.sirka;
            }
        }
    }
    return out;
}

// In whole numbers, so the text never depends on the device's decimal separator.
std::string Procenta(int64_t podil) {
    const int64_t celek = Celek();
    if (celek <= 0) return "0.0 %";
    const bool small = podil > 0 && podil * 100 < celek;
    const int64_t scale = small ? 10000 : 1000;
    const int64_t digits = (podil * scale + celek / 2) / celek;
    const int64_t unit = small ? 100 : 10;
    const int64_t fraction = digits % unit;
    const char* pad = small && fraction < 10 ? "0" : "";
    return std::to_string(digits / unit) + "." + pad + std::to_string(fraction) + " %";
}

}  // namespace kes::odmeny
