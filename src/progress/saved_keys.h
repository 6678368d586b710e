// Every key the game keeps in the saved-settings store, with its kind and the value it reads as
// while absent: the one place the stored format is written down. Components read and write
// through these typed keys, so a key is always used with the same kind, and every read is
// judged here: a count below 0 reads as 0 and a float that is not finite as 0.0, each reported
// in the log, since neither can come from the game itself.
//
// Keys built at run time (planets, shop items, daily-reward ships) are made by the functions at
// the end; the shop items carry the prefix "shop" so that they never meet the planets' look keys,
// which are the bare planet numbers.
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace kes {

enum class KeyKind { Int, Float, Text };

// What an integer key may hold. A count (a balance, a stock, a level, a best score) is never
// below 0, so a negative one is damage; any other integer (flags, the look index) is returned as
// stored and judged by its reader.
enum class IntRange { Any, Count };

struct IntKey {
    std::string_view name;
    IntRange range = IntRange::Any;
};
struct FloatKey {
    std::string_view name;
};
struct TextKey {
    std::string_view name;
};

// One row of the table: the key, its kind and its value while absent (always the store's own:
// 0, 0.0 or ""; a reader that wants another starting value substitutes it, as "zakladni" does).
struct SavedKeyInfo {
    std::string_view name;
    KeyKind kind;
    IntRange range = IntRange::Any;  // integers only
};

namespace keys {
// Score and leaderboards.
inline constexpr IntKey bestScore{"bestScore", IntRange::Count};
inline constexpr IntKey bestLeaderboard{"bestLeaderboard"};
inline constexpr IntKey Tu{"Tu"};
// Wallet and power-ups.
inline constexpr IntKey stars{"stars", IntRange::Count};
inline constexpr IntKey AurusPocet{"AurusPocet", IntRange::Count};
inline constexpr IntKey AntimonPocet{"AntimonPocet", IntRange::Count};
inline constexpr IntKey PocetWarpu{"PocetWarpu", IntRange::Count};
inline constexpr IntKey PocetRobotu{"PocetRobotu", IntRange::Count};
inline constexpr IntKey PocetEMP{"PocetEMP", IntRange::Count};
inline constexpr IntKey StarterPack{"StarterPack"};
// Experience.
inline constexpr FloatKey XPcka{"XPcka"};
inline constexpr IntKey lvlXP{"lvlXP", IntRange::Count};
inline constexpr IntKey zakladni{"zakladni", IntRange::Count};
inline constexpr IntKey mini{"mini", IntRange::Count};
inline constexpr IntKey XPMultak{"XPMultak", IntRange::Count};
// The score of a round that has ended and whose experience is not yet credited; 0 when none.
inline constexpr IntKey XPcekajici{"XPcekajici", IntRange::Count};
// Laboratory.
inline constexpr IntKey LevelCoinUpgradu{"LevelCoinUpgradu", IntRange::Count};
inline constexpr IntKey LevelXPUpgradu{"LevelXPUpgradu", IntRange::Count};
inline constexpr IntKey LabTutorial{"LabTutorial"};
inline constexpr IntKey AutomatickyZobrazitList{"AutomatickyZobrazitList"};
// Ships.
inline constexpr IntKey stavbaLodiJedna{"stavbaLodiJedna", IntRange::Count};
inline constexpr IntKey stavbaLodiDva{"stavbaLodiDva", IntRange::Count};
inline constexpr IntKey stavbaLodiTri{"stavbaLodiTri", IntRange::Count};
inline constexpr IntKey NovaLod{"NovaLod"};
inline constexpr IntKey PocetKoupenych{"PocetKoupenych", IntRange::Count};
inline constexpr IntKey PocetDailyLodi{"PocetDailyLodi", IntRange::Count};
inline constexpr IntKey aktualni{"aktualni"};
// Planets.
inline constexpr IntKey PocetPlanet{"PocetPlanet", IntRange::Count};
inline constexpr IntKey NewPlanet{"NewPlanet"};
inline constexpr IntKey NovaPlanetaTutorial{"NovaPlanetaTutorial"};
inline constexpr IntKey bestPlanets{"bestPlanets"};
// Daily rewards.
inline constexpr TextKey dat{"dat"};
inline constexpr IntKey odmeny{"odmeny", IntRange::Count};
inline constexpr IntKey pocetDni{"pocetDni", IntRange::Count};
// Settings and consent.
inline constexpr IntKey Zvuk{"Zvuk"};
inline constexpr IntKey Hudba{"Hudba"};
inline constexpr IntKey Vibrace{"Vibrace"};
// Reduced motion: 1 on, 2 off as the player set it; anything else (absent) follows the
// platform's preference.
inline constexpr IntKey OmezitPohyb{"OmezitPohyb"};
// The round's corner controls on the left for the other hand: 1 on, anything else off.
inline constexpr IntKey Zrcadlit{"Zrcadlit"};
inline constexpr IntKey PersonalizaceDialog{"PersonalizaceDialog"};
inline constexpr TextKey Personalizace{"Personalizace"};
inline constexpr IntKey FireBaseAnalytika{"FireBaseAnalytika"};
inline constexpr IntKey tutorialek{"tutorialek"};
inline constexpr IntKey TutorialRank{"TutorialRank"};

// Keys built at run time.
// Planet n's name ("3j") and look ("3").
std::string PlanetName(int n);
std::string PlanetLook(int n);
// A planet's level ("<name>l") and the end of its production period ("dobaVyroby<name>").
std::string PlanetLevel(std::string_view name);
std::string PlanetProduction(std::string_view name);
// Shop item k bought with stars ("shop0" .. "shop8").
std::string ShopItem(int k);
// Daily-reward ship n granted ("d1" .. "d3").
std::string DailyShip(int n);
}  // namespace keys

// Every fixed key, in the order above.
std::span<const SavedKeyInfo> AllSavedKeys();

namespace detail {
// Log the damaged value (once while the key keeps holding it) and return the safe one.
int ReadNegativeCount(std::string_view name, int stored);
float ReadNonFinite(std::string_view name, float stored);
}  // namespace detail

// The stored integer; a count below 0 reads as 0.
inline int Get(const Store& s, IntKey k) {
    const int v = s.GetInt(k.name);
    if (k.range == IntRange::Count && v < 0) return detail::ReadNegativeCount(k.name, v);
    return v;
}
// The stored float; NaN or an infinity reads as 0.0, the value of an absent key.
inline float Get(const Store& s, FloatKey k) {
    const float v = s.GetFloat(k.name);
    if (!std::isfinite(v)) return detail::ReadNonFinite(k.name, v);
    return v;
}
inline std::string Get(const Store& s, TextKey k) {
    return s.GetString(k.name);
}
inline void Set(Store& s, IntKey k, int v) {
    s.SetInt(k.name, v);
}
inline void Set(Store& s, FloatKey k, float v) {
    s.SetFloat(k.name, v);
}
inline void Set(Store& s, TextKey k, std::string_view v) {
    s.SetString(k.name, v);
}

}  // namespace kes
