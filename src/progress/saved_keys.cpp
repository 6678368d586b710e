#include "progress/saved_keys.h"

#include <array>
#include <string>

namespace kes {

namespace keys {
std::string PlanetName(int n) {
    return std::to_string(n) + "j";
}
std::string PlanetLook(int n) {
    return std::to_string(n);
}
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
const std::array<SavedKeyInfo, 41> kAll = {{
    {keys::bestScore.name, KeyKind::Int},
    {keys::bestLeaderboard.name, KeyKind::Int},
    {keys::Tu.name, KeyKind::Int},
    {keys::stars.name, KeyKind::Int},
    {keys::AurusPocet.name, KeyKind::Int},
    {keys::AntimonPocet.name, KeyKind::Int},
    {keys::PocetWarpu.name, KeyKind::Int},
    {keys::PocetRobotu.name, KeyKind::Int},
    {keys::PocetEMP.name, KeyKind::Int},
    {keys::StarterPack.name, KeyKind::Int},
    {keys::XPcka.name, KeyKind::Float},
    {keys::lvlXP.name, KeyKind::Int},
    {keys::zakladni.name, KeyKind::Int},
    {keys::mini.name, KeyKind::Int},
    {keys::XPMultak.name, KeyKind::Int},
    {keys::LevelCoinUpgradu.name, KeyKind::Int},
    {keys::LevelXPUpgradu.name, KeyKind::Int},
    {keys::LabTutorial.name, KeyKind::Int},
    {keys::AutomatickyZobrazitList.name, KeyKind::Int},
    {keys::stavbaLodiJedna.name, KeyKind::Int},
    {keys::stavbaLodiDva.name, KeyKind::Int},
    {keys::stavbaLodiTri.name, KeyKind::Int},
    {keys::NovaLod.name, KeyKind::Int},
    {keys::PocetKoupenych.name, KeyKind::Int},
    {keys::PocetDailyLodi.name, KeyKind::Int},
    {keys::aktualni.name, KeyKind::Int},
    {keys::PocetPlanet.name, KeyKind::Int},
    {keys::NewPlanet.name, KeyKind::Int},
    {keys::NovaPlanetaTutorial.name, KeyKind::Int},
    {keys::bestPlanets.name, KeyKind::Int},
    {keys::dat.name, KeyKind::Text},
    {keys::odmeny.name, KeyKind::Int},
    {keys::pocetDni.name, KeyKind::Int},
    {keys::Zvuk.name, KeyKind::Int},
    {keys::Hudba.name, KeyKind::Int},
    {keys::Vibrace.name, KeyKind::Int},
    {keys::PersonalizaceDialog.name, KeyKind::Int},
    {keys::Personalizace.name, KeyKind::Text},
    {keys::FireBaseAnalytika.name, KeyKind::Int},
    {keys::tutorialek.name, KeyKind::Int},
    {keys::TutorialRank.name, KeyKind::Int},
}};
}  // namespace

std::span<const SavedKeyInfo> AllSavedKeys() {
    return kAll;
}

}  // namespace kes
