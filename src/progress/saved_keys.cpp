/*
 * Builds the run-time key names, lists the fixed keys in one table, and handles damaged numbers.
 * The inline Get functions in the header call ReadNegativeCount or ReadNonFinite only after a
 * value has failed their test. Both ask FirstReport whether to log, then return zero whatever the
 * answer.
 */
#include "progress/saved_keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/float_compat.h"
#include "platform/core/log.h"

namespace kes {

namespace keys {
std::string PlanetName(int n) {
    return std::to_string(n) + "j";
}
std::string PlanetLook(int n) {
    return std::to_string(n);
}
// Takes the finished name, not the number: planet 3 is named "3j", so its level key is "3jl" and
// its production key "dobaVyroby3j".
std::string PlanetLevel(std::string_view name) {
    return std::string(name) + "l";
}
std::string PlanetProduction(std::string_view name) {
    return "dobaVyroby" + std::string(name);
}
std::string ShopItem(int k) {
    return "shop" + std::to_string(k);
}
std::string DailyShip(int n) {
    return "d" + std::to_string(n);
}
}  // namespace keys

namespace {
// The overload chosen by the key's type sets the kind, so a row cannot disagree with the key's
// declaration.
constexpr SavedKeyInfo Row(IntKey k) {
    return {k.name, KeyKind::Int, k.range};
}
constexpr SavedKeyInfo Row(FloatKey k) {
    return {k.name, KeyKind::Float};
}
constexpr SavedKeyInfo Row(TextKey k) {
    return {k.name, KeyKind::Text};
}

// The size must grow with the rows: too many rows do not compile, while too few leave entries with
// an empty name and kind Int at the end.
const std::array<SavedKeyInfo, 44> kAll = {{
    Row(keys::bestScore),
    Row(keys::bestLeaderboard),
    Row(keys::Tu),
    Row(keys::stars),
    Row(keys::AurusPocet),
    Row(keys::AntimonPocet),
    Row(keys::PocetWarpu),
    Row(keys::PocetRobotu),
    Row(keys::PocetEMP),
    Row(keys::StarterPack),
    Row(keys::XPcka),
    Row(keys::lvlXP),
    Row(keys::zakladni),
    Row(keys::mini),
    Row(keys::XPMultak),
    Row(keys::XPcekajici),
    Row(keys::LevelCoinUpgradu),
    Row(keys::LevelXPUpgradu),
    Row(keys::LabTutorial),
    Row(keys::AutomatickyZobrazitList),
    Row(keys::stavbaLodiJedna),
    Row(keys::stavbaLodiDva),
    Row(keys::stavbaLodiTri),
    Row(keys::NovaLod),
    Row(keys::PocetKoupenych),
    Row(keys::PocetDailyLodi),
    Row(keys::aktualni),
    Row(keys::PocetPlanet),
    Row(keys::NewPlanet),
    Row(keys::NovaPlanetaTutorial),
    Row(keys::bestPlanets),
    Row(keys::dat),
    Row(keys::odmeny),
    Row(keys::pocetDni),
    Row(keys::Zvuk),
    Row(keys::Hudba),
    Row(keys::Vibrace),
    Row(keys::OmezitPohyb),
    Row(keys::Zrcadlit),
    Row(keys::PersonalizaceDialog),
    Row(keys::Personalizace),
    Row(keys::FireBaseAnalytika),
    Row(keys::tutorialek),
    Row(keys::TutorialRank),
}};
}  // namespace

std::span<const SavedKeyInfo> AllSavedKeys() {
    return kAll;
}

namespace detail {
namespace {
// True the first time a key is read holding these bits: a damaged value read at every refresh
// is reported once, and a different damage of the same key again. One entry per key at most,
// on the frame loop's thread like every read.
bool FirstReport(std::string_view name, uint32_t bits) {
    // Lives in memory only, so the same damage is logged again after a restart. Comparing bits
    // lets a repeated NaN match, which comparing floats would not.
    static std::unordered_map<std::string, uint32_t> reported;
    // An existing entry is left untouched by try_emplace, so it still holds the bits last
    // reported.
    auto [it, inserted] = reported.try_emplace(std::string(name), bits);
    if (inserted) return true;
    if (it->second == bits) return false;
    it->second = bits;
    return true;
}
}  // namespace

// The store is not corrected here; the negative value stays until the key is next set.
int ReadNegativeCount(std::string_view name, int stored) {
    if (FirstReport(name, FloatBits(stored)))
        LogWarning("saved key '", name, "' holds ", stored, ", below 0 for a count; reading 0");
    return 0;
}

float ReadNonFinite(std::string_view name, float stored) {
    if (FirstReport(name, FloatBits(stored)))
        LogWarning("saved key '", name, "' holds a non-finite float (", stored, "); reading 0.0");
    return 0.0f;
}
}  // namespace detail

}  // namespace kes
