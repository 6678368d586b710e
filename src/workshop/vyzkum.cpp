#include "workshop/vyzkum.h"

#include <limits>
#include <string>

#include "flight/links.h"
#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/counts.h"
#include "progress/odmeny.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {

// A full panel loses its price row.
constexpr float kFullPanelHeight = 140;

void SetActive(const EntityRef& e, bool active) {
    if (Entity* p = e.Get()) p->SetActive(active);
}

void SetText(const Ref<Text>& t, std::string text) {
    if (Text* p = t.Get()) p->String(std::move(text));
}

// A level as the laboratory may use it: a stored one outside the table is held to it, and said
// so once at the start, since the game never writes one.
int StoredLevel(const Store& store, IntKey key, bool report) {
    const int stored = Get(store, key);
    // A stored 7 is used as 4. The store itself is not corrected here, so each read has to pass
    // through this clamp.
    const int level = vyzkum::OmezUroven(stored);
    if (report && level != stored)
        LogWarning("saved key '", key.name, "' holds ", stored, ", above the last level; using ",
                   level);
    return level;
}

void ShowPips(const std::array<EntityRef, 4>& pips, int level) {
    // Every pip goes dark first, so the row depends on the level alone: level 2 leaves pips 0 and
    // 1 lit.
    for (const EntityRef& pip : pips) SetActive(pip, false);
    for (int i = 0; i < level && i < static_cast<int>(pips.size()); ++i)
        SetActive(pips[static_cast<size_t>(i)], true);
}

void ShowPrices(const Ref<Text>& aurus, const Ref<Text>& antimon, const Ref<Text>& stars,
                const vyzkum::Uroven& row) {
    ShowNumber(aurus, row.aurus);
    ShowNumber(antimon, row.antimon);
    ShowNumber(stars, row.stars);
}

// The last level: the panel shrinks over its price row and its button reads FULL.
void ShowFull(const Ref<Image>& panel, const Ref<Text>& label, const Ref<Button>& button,
              const EntityRef& prices) {
    if (Image* p = panel.Get()) {
        // The height is set outright rather than reduced, so refreshing a full panel again leaves
        // it at 140. The width is kept.
        if (auto* rt = p->GetEntity().GetComponent<RectTransform>())
            rt->SizeDelta({rt->SizeDelta().x, kFullPanelHeight});
    }
    SetText(label, "FULL");
    if (Button* b = button.Get()) b->Interactable(false);
    SetActive(prices, false);
}

}  // namespace

void Vyzkum::Start() {
    const Store& store = GetStore();
    coinUpgradeLevel = StoredLevel(store, keys::LevelCoinUpgradu, true);
    XPUpgradeLevel = StoredLevel(store, keys::LevelXPUpgradu, true);
    AktualizacePowerUpu();
    AktualizaceCoin();
    AktualizaceXP();
}

void Vyzkum::Otevrit() {
    AktualizacePowerUpu();
    // The hint shows while LabTutorial is 0; Materializer sets it to 1.
    SetActive(tapAniamceLab, Get(GetStore(), keys::LabTutorial) == 0);
}

void Vyzkum::CoinUpgrade() {
    KoupitUroven(keys::LevelCoinUpgradu, coinUpgradeLevel, &Vyzkum::AktualizaceCoin);
}

void Vyzkum::XPUpgrade() {
    KoupitUroven(keys::LevelXPUpgradu, XPUpgradeLevel, &Vyzkum::AktualizaceXP);
}

void Vyzkum::KoupitUroven(IntKey key, int& level, void (Vyzkum::*refresh)()) {
    const bool coin = key.name == keys::LevelCoinUpgradu.name;
    Store& store = GetStore();
    const int from = StoredLevel(store, key, false);
    level = from;
    if (from >= vyzkum::kMaxUroven) return;
    const vyzkum::Uroven price = coin ? vyzkum::StarBoost(from) : vyzkum::XPBoost(from);
    const int aurus = Get(store, keys::AurusPocet);
    const int antimon = Get(store, keys::AntimonPocet);
    const int stars = Get(store, keys::stars);
    if (stars < price.stars || aurus < price.aurus || antimon < price.antimon) {
        Odmitni();
        return;
    }
    // The wallet pays from its own count of stars: bring it to the stored balance first, so
    // the price taken is the price checked.
    auto& wallet = Need<Odmeny>(GetEntity());
    wallet.AktualizaceHodnot();
    wallet.SetStar(price.stars);
    Set(store, keys::AurusPocet, SubCount(aurus, price.aurus));
    Set(store, keys::AntimonPocet, SubCount(antimon, price.antimon));
    level = from + 1;
    Set(store, key, level);
    (this->*refresh)();
}

void Vyzkum::KoupitEMP() {
    KoupitPowerUp(keys::PocetEMP, vyzkum::CenaEMP());
}

void Vyzkum::KoupitWarp() {
    KoupitPowerUp(keys::PocetWarpu, vyzkum::CenaWarp());
}

void Vyzkum::KoupitRobota() {
    KoupitPowerUp(keys::PocetRobotu, vyzkum::CenaRobota());
}

// A stock that is already full could not take the one paid for, so it is refused like a
// purchase without the price.
void Vyzkum::KoupitPowerUp(IntKey stock, vyzkum::Cena cena) {
    Store& store = GetStore();
    const int aurus = Get(store, keys::AurusPocet);
    const int antimon = Get(store, keys::AntimonPocet);
    const int owned = Get(store, stock);
    if (aurus < cena.aurus || antimon < cena.antimon ||
        owned == std::numeric_limits<int32_t>::max()) {
        Odmitni();
        return;
    }
    Set(store, keys::AurusPocet, SubCount(aurus, cena.aurus));
    Set(store, keys::AntimonPocet, SubCount(antimon, cena.antimon));
    Set(store, stock, AddCount(owned, 1));
    AktualizacePowerUpu();
    Need<Odmeny>(GetEntity()).AktualizaceHodnotPrvky();
}

void Vyzkum::AktualizacePowerUpu() {
    const Store& store = GetStore();
    pocetWarpu = Get(store, keys::PocetWarpu);
    pocetRobotu = Get(store, keys::PocetRobotu);
    pocetEMP = Get(store, keys::PocetEMP);
    ShowNumber(pocetWarputext, pocetWarpu);
    ShowNumber(pocetRobotutext, pocetRobotu);
    ShowNumber(pocetEMPtext, pocetEMP);
}

void Vyzkum::AktualizaceCoin() {
    const int level = vyzkum::OmezUroven(coinUpgradeLevel);
    coinUpgradeLevel = level;
    const vyzkum::Uroven row = vyzkum::StarBoost(level);
    if (level >= 1) {
        SetActive(bonusGO, true);
        SetText(bonus, "BONUS x" + std::to_string(row.ucinek));
    }
    ShowPips(indikatorScoreLevel, level);
    auto& wallet = Need<Odmeny>(GetEntity());
    wallet.AktualizaceHodnot();
    wallet.AktualizaceHodnotPrvky();
    wallet.Multiplikator(row.ucinek);
    if (level == vyzkum::kMaxUroven)
        ShowFull(panel, textButtonu, vyzkumButton, potrebneZdroje);
    else
        ShowPrices(UpgradeAurus, UpgradeAntimon, UpgradeStars, row);
}

void Vyzkum::AktualizaceXP() {
    const int level = vyzkum::OmezUroven(XPUpgradeLevel);
    XPUpgradeLevel = level;
    const vyzkum::Uroven row = vyzkum::XPBoost(level);
    ShowPips(indikatorScoreLevelXP, level);
    auto& wallet = Need<Odmeny>(GetEntity());
    wallet.AktualizaceHodnot();
    wallet.AktualizaceHodnotPrvky();
    Set(GetStore(), keys::XPMultak, row.ucinek);
    const std::string label = level == 0 ? "" : "x" + std::to_string(row.ucinek);
    // The label carries its caption and medal: nothing shows of the boost before it is bought.
    for (const Ref<Text>* multak : {&multakMenu, &multakPlanets}) {
        SetText(*multak, label);
        if (Text* t = multak->Get()) t->GetEntity().SetActive(!label.empty());
    }
    if (level == vyzkum::kMaxUroven)
        ShowFull(panelXP, textButtonuXP, vyzkumButtonXP, potrebneZdrojeXPBOOST);
    else
        ShowPrices(UpgradeAurusXP, UpgradeAntimonXP, UpgradeStarsXP, row);
}

void Vyzkum::Materializer() {
    Store& store = GetStore();
    // Read before the flag is set on the next line; afterwards every visit would look like a later
    // one.
    const bool firstVisit = Get(store, keys::LabTutorial) == 0;
    Set(store, keys::LabTutorial, 1);
    SetActive(tapAniamceLab, false);
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    SetActive(lab, false);
    SetActive(materializer, true);
    // The UI is optional here, unlike the components fetched with Need: without it the pages still
    // switch.
    auto* ui = GetEntity().GetComponent<UI>();
    // 0 means the list opens by itself. It is set to 1 as soon as it opens, so leaving without the
    // close control keeps it shut next time; CloseMaterializerList overwrites that with the
    // player's choice.
    if (Get(store, keys::AutomatickyZobrazitList) == 0) {
        SetActive(materializerList, true);
        Set(store, keys::AutomatickyZobrazitList, 1);
        // The switch shows what closing the list will keep: on the first visit "do not open by
        // itself" stands on; a later list that opened by itself was asked for, so it is off.
        if (Toggle* t = zobrazitZnovu.Get()) t->SetIsOnWithoutNotify(firstVisit);
        if (ui) ui->MaterializerInfo(true);
    } else {
        SetActive(materializerList, false);
        if (ui) ui->MaterializerInfo(false);
    }
}

void Vyzkum::Lab() {
    Need<Nastaveni>(GetEntity()).ZvukovyEfekt(0);
    SetActive(lab, true);
    SetActive(materializer, false);
}

void Vyzkum::CloseMaterializerList() {
    const Toggle* t = zobrazitZnovu.Get();
    // A missing switch counts as off and saves 0, so the list opens by itself at the next visit.
    Set(GetStore(), keys::AutomatickyZobrazitList, t && t->IsOn() ? 1 : 0);
}

void Vyzkum::Zavrit() {
    SetActive(lab, true);
    SetActive(materializer, false);
}

void Vyzkum::Odmitni() {
    if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->Odmitni();
}

}  // namespace kes
