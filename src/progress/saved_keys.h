// Every key the game keeps in the saved-settings store, with its kind and the value it reads as
// while absent: the one place the stored format is written down. Components read and write
// through these typed keys, so a key is always used with the same kind.
//
// Keys built at run time (planets, shop items, daily-reward ships) are made by the functions at
// the end; the shop items carry the prefix "shop" so that they never meet the planets' look keys,
// which are the bare planet numbers.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace kes {

enum class KeyKind { Int, Float, Text };

struct IntKey {
    std::string_view name;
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
};

namespace keys {
// Score and leaderboards.
inline constexpr IntKey bestScore{"bestScore"};
inline constexpr IntKey bestLeaderboard{"bestLeaderboard"};
inline constexpr IntKey Tu{"Tu"};
// Wallet and power-ups.
inline constexpr IntKey stars{"stars"};
inline constexpr IntKey AurusPocet{"AurusPocet"};
inline constexpr IntKey AntimonPocet{"AntimonPocet"};
inline constexpr IntKey PocetWarpu{"PocetWarpu"};
inline constexpr IntKey PocetRobotu{"PocetRobotu"};
inline constexpr IntKey PocetEMP{"PocetEMP"};
inline constexpr IntKey StarterPack{"StarterPack"};
// Experience.
inline constexpr FloatKey XPcka{"XPcka"};
inline constexpr IntKey lvlXP{"lvlXP"};
inline constexpr IntKey zakladni{"zakladni"};
inline constexpr IntKey mini{"mini"};
inline constexpr IntKey XPMultak{"XPMultak"};
// Laboratory.
inline constexpr IntKey LevelCoinUpgradu{"LevelCoinUpgradu"};
inline constexpr IntKey LevelXPUpgradu{"LevelXPUpgradu"};
inline constexpr IntKey LabTutorial{"LabTutorial"};
inline constexpr IntKey AutomatickyZobrazitList{"AutomatickyZobrazitList"};
// Ships.
inline constexpr IntKey stavbaLodiJedna{"stavbaLodiJedna"};
inline constexpr IntKey stavbaLodiDva{"stavbaLodiDva"};
inline constexpr IntKey stavbaLodiTri{"stavbaLodiTri"};
inline constexpr IntKey NovaLod{"NovaLod"};
inline constexpr IntKey PocetKoupenych{"PocetKoupenych"};
inline constexpr IntKey PocetDailyLodi{"PocetDailyLodi"};
inline constexpr IntKey aktualni{"aktualni"};
// Planets.
inline constexpr IntKey PocetPlanet{"PocetPlanet"};
inline constexpr IntKey NewPlanet{"NewPlanet"};
inline constexpr IntKey NovaPlanetaTutorial{"NovaPlanetaTutorial"};
inline constexpr IntKey bestPlanets{"bestPlanets"};
// Daily rewards.
inline constexpr TextKey dat{"dat"};
inline constexpr IntKey odmeny{"odmeny"};
inline constexpr IntKey pocetDni{"pocetDni"};
// Settings and consent.
inline constexpr IntKey Zvuk{"Zvuk"};
inline constexpr IntKey Hudba{"Hudba"};
inline constexpr IntKey Vibrace{"Vibrace"};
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

inline int Get(const Store& s, IntKey k) {
    return s.GetInt(k.name);
}
inline float Get(const Store& s, FloatKey k) {
    return s.GetFloat(k.name);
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
