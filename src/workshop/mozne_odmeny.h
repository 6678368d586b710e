// What a run of the materializer can give, and the one table its draw and its list of rewards
// both read: a value a from 0 up to the sum of the bands' widths picks a band (0 to 179 with the
// default economy); the jackpot band draws again (0 to 14). The widths are the economy's
// weights. The chances the list shows are computed from the same bands, so the two cannot
// disagree.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

class Random;

enum class MozneOdmeny {
    WARP,
    AI,
    HOMING,
    COIN15,
    COIN10,
    COIN5,
    LOD1,
    LOD2,
    LOD3,
    AURUS,
    ANTIMON,
    JACKPOTCOIN,
    JACKPOTAURUS,
    JACKPOTANTIMON,
};
inline constexpr int kPocetOdmen = 14;

namespace odmeny {

// A band's kind: nothing won, one outcome, or the jackpot's second draw.
enum class Druh { Nic, Odmena, Jackpot };

struct Pasmo {
    int sirka;  // how many of the draw's values fall in it
    Druh druh;
    MozneOdmeny odmena = MozneOdmeny::WARP;  // Odmena, and the jackpot table's rows
    // A ship part's band gives this instead once the ship is complete.
    std::optional<MozneOdmeny> nahrada = std::nullopt;
};

// The first draw, a = 0 upward, and the jackpot's second draw, b = 0 upward, with their widths
// from the economy's table; a draw covers the sum of its widths.
std::vector<Pasmo> Pasma();
std::vector<Pasmo> JackpotPasma();
int PrvniLos();
int DruhyLos();

// Which of the three buildable ships are complete (their parts are no longer given).
using HotoveLode = std::array<bool, 3>;

// One draw; nothing (a failed run) or the outcome, substitutes already applied.
std::optional<MozneOdmeny> Losuj(Random& random, const HotoveLode& hotove);

// Every outcome's share of the whole (Celek(): PrvniLos() x DruhyLos() equally likely pairs of
// draws, 180 x 15 by default), and the share of failed runs, for the ships as they stand.
int64_t Celek();
struct Sance {
    std::array<int64_t, kPocetOdmen> podil{};
    int64_t neuspech = 0;
};
Sance Spocitej(const HotoveLode& hotove);

// What an outcome pays: its stars, aurus or antimon (the economy's), 1 of a power-up or a part.
int Kolik(MozneOdmeny odmena);

// The words the log gives an outcome ("5x coins", "1x Ship part" for every ship's part), and a
// failed run's; the list of rewards names each outcome with the same words.
std::string LogText(MozneOdmeny odmena);
inline constexpr std::string_view kNeuspech = "Failed";

// A share of Celek() as the list shows it: "13.9 %", and two decimals under one per cent
// ("0.26 %") so the jackpots do not read as nothing. An empty whole (every weight 0) is 0 %.
std::string Procenta(int64_t podil);

}  // namespace odmeny
}  // namespace kes
