/*
 * Tlacitko drives a whole run in one call: it checks the pause flag and the stored balance, takes
 * the price, draws, and hands a win to Odmena, which grants it and sets the icon on the log line's
 * template. PridejRadek then writes the text into that template and copies it into the list, so
 * the outcome must be in place before it is called. Two routines undo the flags a run sets: one
 * lets the button work again, the other ends the scrolling that Update does. Hotove feeds both the
 * draw and the displayed chances, so both follow the stored part counts.
 */
#include "workshop/materializator.h"

#include <vector>

#include "flight/links.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout.h"
#include "progress/counts.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "settings/nastaveni.h"
#include "workshop/shop.h"
#include "workshop/stavba_lodi.h"
#include "workshop/vyzkum.h"

namespace kes {

namespace {

constexpr Vec2 kIconSize{50, 50};

// Plays an effect's animation again from its start.
void Restart(const Ref<Animator>& effect) {
    // An unset effect is skipped, so a run goes on without it.
    Animator* a = effect.Get();
    if (!a) return;
    a->GetEntity().SetActive(true);
    a->Play(Materializator::kEfekt);
}

}  // namespace

int Materializator::Cena() {
    return Economy().materializer.price;
}

void Materializator::Start() {
    tlacitko = true;
    AktualizaceSanci();
}

void Materializator::Update() {
    if (!obnov) return;
    // Repeated each frame while obnov is set, so the view stays at the end where new lines are
    // appended, even as the list grows.
    if (ScrollRect* s = scrollRect.Get()) s->NormalizedPosition({0, 0});
}

// Ship n goes to slot n - 1. Reaching the goal is enough: with a goal of 40, 40 parts count as
// finished and 39 do not.
odmeny::HotoveLode Materializator::Hotove() const {
    const Store& store = GetStore();
    odmeny::HotoveLode hotove{};
    for (int ship = 1; ship <= 3; ++ship)
        hotove[static_cast<size_t>(ship - 1)] =
            Get(store, stavba::Lode(ship).klic) >= stavba::Lode(ship).cil;
    return hotove;
}

void Materializator::Tlacitko() {
    Entity& manager = GetEntity();
    Store& store = GetStore();
    auto& nastaveni = Need<Nastaveni>(manager);
    // Read once, so the price compared with the balance is the same one charged below.
    const int cena = Cena();
    // Both refusals return before anything is charged or changed. At a price of 30, a balance of
    // 30 is accepted and 29 is refused.
    if (!tlacitko || Get(store, keys::stars) < cena) {
        nastaveni.Odmitni();
        return;
    }
    Restart(particlePoKliku);
    if (Entity* effect = efektMaterializatoruGO.Get()) effect->SetActive(true);
    nastaveni.ZvukovyEfekt(1);
    // The wallet pays from its own count of stars: bring it to the stored balance first, so
    // the price taken is the price checked.
    auto& wallet = Need<Odmeny>(manager);
    wallet.AktualizaceHodnot();
    wallet.SetStar(cena);
    // Clears the tagged animations still on screen before Odmena adds this run's; a later sweep
    // could take the new one too.
    for (Entity* e : GetScene().FindAllWithTag("MatAnimace")) GetScene().Destroy(*e);

    // The part counts are read again for each draw, so a ship completed by the previous run
    // already counts as finished. An empty result is a failed run: the price stays paid and the
    // line gets the failure text and icon.
    if (std::optional<MozneOdmeny> won = odmeny::Losuj(GetRandom(), Hotove())) {
        Odmena(*won, Ikona(*won));
    } else {
        log = std::string(odmeny::kNeuspech);
        IkonaLogu(failed, true);
    }
    StartRoutine(RestartAnimace());
    PridejRadek();
    obnov = true;
    Restart(efektMaterializatoru);
    StartRoutine(Obnova());
    // RestartAnimace waits before it sets this flag, so clearing it after the routine has started
    // still holds for the whole pause.
    tlacitko = false;
    // A ship may have been completed: its band now gives the substitute.
    AktualizaceSanci();
}

// The star sprites rise with the amount: COIN5, COIN10 and COIN15 give star1, star2 and star3.
// HOMING shows emp. The switch has no default, and a value outside its cases falls through to the
// failed icon.
std::shared_ptr<Sprite> Materializator::Ikona(MozneOdmeny odmena) const {
    switch (odmena) {
        case MozneOdmeny::WARP:
            return warp;
        case MozneOdmeny::AI:
            return ai;
        case MozneOdmeny::HOMING:
            return emp;
        case MozneOdmeny::COIN15:
            return star3;
        case MozneOdmeny::COIN10:
            return star2;
        case MozneOdmeny::COIN5:
            return star1;
        case MozneOdmeny::LOD1:
            return lod1;
        case MozneOdmeny::LOD2:
            return lod2;
        case MozneOdmeny::LOD3:
            return lod3;
        case MozneOdmeny::AURUS:
            return aurus;
        case MozneOdmeny::ANTIMON:
            return antimon;
        case MozneOdmeny::JACKPOTCOIN:
            return starJackpot;
        case MozneOdmeny::JACKPOTAURUS:
            return aurusJackpot;
        case MozneOdmeny::JACKPOTANTIMON:
            return antimonJackpot;
    }
    return failed;
}

// The grant comes before the animation for the power-ups (so the stock is fresh when it
// shows), after it for a ship part (its animation reads the count once it starts, with this
// part in it).
void Materializator::Odmena(MozneOdmeny odmena, std::shared_ptr<Sprite> sprite) {
    Entity& manager = GetEntity();
    Store& store = GetStore();
    auto& wallet = Need<Odmeny>(manager);
    // The new stock is stored first, so the laboratory refreshes from the raised count; without a
    // laboratory on the manager the power-up is still granted.
    auto powerUp = [&](IntKey stock, const EntityRef& anim) {
        Set(store, stock, AddCount(Get(store, stock), 1));
        if (auto* lab = manager.GetComponent<Vyzkum>()) lab->AktualizacePowerUpu();
        Animace(anim);
    };
    auto part = [&](int ship, const EntityRef& anim) {
        Animace(anim);
        Need<Shop>(manager).StavbaLodi(ship);
    };
    log = odmeny::LogText(odmena);
    switch (odmena) {
        case MozneOdmeny::WARP:
            powerUp(keys::PocetWarpu, Warpanim);
            break;
        case MozneOdmeny::AI:
            powerUp(keys::PocetRobotu, AIanim);
            break;
        case MozneOdmeny::HOMING:
            powerUp(keys::PocetEMP, EMPanim);
            break;
        case MozneOdmeny::COIN15:
            // SetStar takes a positive amount out of the wallet, as when the price is paid, so a
            // win is passed negated.
            wallet.SetStar(-odmeny::Kolik(odmena));
            Animace(starAnimMax);
            break;
        case MozneOdmeny::COIN10:
            wallet.SetStar(-odmeny::Kolik(odmena));
            Animace(starAnimMed);
            break;
        case MozneOdmeny::COIN5:
            wallet.SetStar(-odmeny::Kolik(odmena));
            Animace(starAnim);
            break;
        case MozneOdmeny::LOD1:
            part(1, lod1Anim);
            break;
        case MozneOdmeny::LOD2:
            part(2, lod2Anim);
            break;
        case MozneOdmeny::LOD3:
            part(3, lod3Anim);
            break;
        case MozneOdmeny::AURUS:
            wallet.SetAurus();
            Animace(aurusAnim);
            break;
        case MozneOdmeny::ANTIMON:
            wallet.SetAntimon();
            Animace(antimonAnim);
            break;
        case MozneOdmeny::JACKPOTCOIN:
            wallet.SetStar(-odmeny::Kolik(odmena));
            Animace(starAnimJackpot);
            break;
        case MozneOdmeny::JACKPOTAURUS:
            wallet.SetAurus(odmeny::Kolik(odmena));
            Animace(aurusAnimJackpot);
            break;
        case MozneOdmeny::JACKPOTANTIMON:
            wallet.SetAntimon(odmeny::Kolik(odmena));
            Animace(antimonAnimJackpot);
            break;
    }
    IkonaLogu(std::move(sprite), false);
}

// A missing template or parent only drops the animation; the grant does not depend on it.
void Materializator::Animace(const EntityRef& sablona) {
    const Entity* t = sablona.Get();
    Entity* parent = cil.Get();
    if (t && parent) GetScene().Instantiate(*t, parent);
}

// Changes the template, not a line already in the list. With opaque false the alpha stays as the
// template has it; once raised to 1 it stays so for later lines too.
void Materializator::IkonaLogu(std::shared_ptr<Sprite> sprite, bool opaque) {
    Entity* line = logCelk.Get();
    if (!line || line->ChildCount() < 4) return;
    Entity& icon = *line->Child(3);
    if (auto* image = icon.GetComponent<Image>()) {
        image->SetSprite(std::move(sprite));
        if (opaque) {
            Color c = image->GetColor();
            c.a = 1;
            image->SetColor(c);
        }
    }
    if (auto* rt = icon.GetComponent<RectTransform>()) rt->SizeDelta(kIconSize);
}

void Materializator::PridejRadek() {
    Entity* line = logCelk.Get();
    Entity* list = listBox.Get();
    if (!line || !list) return;
    if (line->ChildCount() > 0) {
        if (auto* text = line->Child(0)->GetComponent<Text>()) text->String(log);
    }
    GetScene().Instantiate(*line, list);
    if (Entity* empty = prazdnyLog.Get()) empty->SetActive(false);
    // The oldest lines go first; the ones already on their way out do not count.
    std::vector<Entity*> kept;
    for (Entity* e : list->Children())
        if (!e->IsDestroyPending()) kept.push_back(e);
    // Adding to i instead of subtracting from the size keeps the unsigned arithmetic from wrapping
    // on a short list. With 102 lines kept, i = 0 and 1 pass the test and the two oldest go; with
    // 100 or fewer none do.
    for (size_t i = 0; i + kMaxRadkuLogu < kept.size(); ++i) GetScene().Destroy(*kept[i]);
    if (auto* layout = list->GetComponent<VerticalLayout>()) layout->Layout();
}

void Materializator::PrazdnyLog() {
    if (Entity* empty = prazdnyLog.Get()) empty->SetActive(true);
}

// sance must list its texts in the order of podil, since the two are matched by index alone.
void Materializator::AktualizaceSanci() {
    const odmeny::Sance s = odmeny::Spocitej(Hotove());
    for (size_t i = 0; i < sance.size(); ++i)
        if (Text* t = sance[i].Get()) t->String(odmeny::Procenta(s.podil[i]));
    if (Text* t = sanceNeuspechu.Get()) t->String(odmeny::Procenta(s.neuspech));
}

Routine Materializator::RestartAnimace() {
    co_await WaitSeconds{kProdleva};
    tlacitko = true;
}

// The two waits add up to 0.7 s of scrolling after a run.
Routine Materializator::Obnova() {
    co_await WaitSeconds{0.4f};
    co_await WaitSeconds{0.3f};
    obnov = false;
}

}  // namespace kes
