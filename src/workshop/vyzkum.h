// The laboratory: two permanent upgrades bought in four steps with stars, aurus and antimon (the
// star multiplier of the wallet and the experience multiplier), the power-ups sold for aurus and
// antimon, and the way into the materializer with its list of rewards. The levels and stocks
// live in the store; this component keeps the screen's labels and the two effects in step with
// them. Prices and effects are the economy's table (vyzkum_ceny.h).
//
// Every purchase is one call: the check, the payment and the grant happen together, so they are
// committed in the same frame, and a refused one changes nothing but vibrates.
#pragma once

#include <array>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "progress/saved_keys.h"
#include "workshop/vyzkum_ceny.h"

namespace kes {

class Button;
class Image;
class Text;
class Toggle;

class Vyzkum : public ComponentBase<Vyzkum> {
public:
    // Reads both levels, refreshes the power-up counts and both panels (which apply the
    // effects: the wallet's multiplier and the saved "XPMultak").
    void Start() override;

    // The laboratory was opened: fresh counts, and the hint toward the materializer until it
    // has been entered once.
    void Otevrit();
    // The next step of an upgrade; refused (a vibration) without all three prices, silently at
    // the last level.
    void CoinUpgrade();
    void XPUpgrade();
    // One power-up; refused (a vibration) without its price in aurus and antimon.
    void KoupitEMP();
    void KoupitWarp();
    void KoupitRobota();
    // Reads the three power-up stocks into the counts and their labels.
    void AktualizacePowerUpu();
    // Refresh a panel from its level and apply its effect.
    void AktualizaceCoin();
    void AktualizaceXP();
    // Into the materializer's page, opening its list of rewards by itself the first time (and
    // whenever the list's switch was left off).
    void Materializer();
    // Back from the materializer's page to the laboratory's.
    void Lab();
    // The list's close control: keeps the switch ("do not open by itself" when on).
    void CloseMaterializerList();
    // The laboratory left with the back key: its first page for the next visit, no sound.
    void Zavrit();

    // Scene references and state, in the order the laboratory's screen lists them.
    EntityRef tapAniamceLab;
    EntityRef potrebneZdroje;
    Ref<Button> vyzkumButton;
    Ref<Image> panel;
    Ref<Text> textButtonu;
    Ref<Text> UpgradeAurus;
    Ref<Text> UpgradeAntimon;
    Ref<Text> UpgradeStars;
    std::array<EntityRef, 4> indikatorScoreLevel;
    int coinUpgradeLevel = 0;
    EntityRef potrebneZdrojeXPBOOST;
    Ref<Button> vyzkumButtonXP;
    Ref<Image> panelXP;
    Ref<Text> textButtonuXP;
    Ref<Text> UpgradeAurusXP;
    Ref<Text> UpgradeAntimonXP;
    Ref<Text> UpgradeStarsXP;
    std::array<EntityRef, 4> indikatorScoreLevelXP;
    int XPUpgradeLevel = 0;
    // The XP boost labels of the menu and the planets screen ("x2"), shown only once bought.
    Ref<Text> multakMenu;
    Ref<Text> multakPlanets;
    Ref<Toggle> zobrazitZnovu;
    EntityRef materializerList;
    EntityRef materializer;
    EntityRef lab;
    int pocetEMP = 0;
    int pocetRobotu = 0;
    int pocetWarpu = 0;
    Ref<Text> pocetEMPtext;
    Ref<Text> pocetRobotutext;
    Ref<Text> pocetWarputext;
    EntityRef bonusGO;
    Ref<Text> bonus;

private:
    // The next step of the upgrade saved under key, whose level field is `level` and whose panel
    // `refresh` redraws.
    void KoupitUroven(IntKey key, int& level, void (Vyzkum::*refresh)());
    // One more of the stock saved under key for its price.
    void KoupitPowerUp(IntKey stock, vyzkum::Cena cena);
    // A refused purchase: the vibration and the refusal on the pressed control.
    void Odmitni();
};

}  // namespace kes
