#include "screens/ui.h"

#include <string>

#include "course/generovani_objektu.h"
#include "flight/line.h"
#include "flight/links.h"
#include "flight/nastaveni_kamery.h"
#include "flight/start_tap_anim_script.h"
#include "flight/udalosti.h"
#include "planets/sprava_planet.h"
#include "platform/anim/animator.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "progress/uspechy.h"
#include "screens/ui_steps.h"
#include "services/google_play_sluzby.h"
#include "services/reklama.h"
#include "settings/nastaveni.h"
#include "workshop/vyzkum.h"

namespace kes {

void UI::Start() {
    Entity& manager = GetEntity();
    Store& store = GetStore();
    auto& nastaveni = Need<Nastaveni>(manager);
    nastaveni.StartRoutine(nastaveni.NastavZvuk(false));
    StartRoutine(NacitaniReklamy());
    if (Entity* buttons = HlavniTlacitka.Get()) {
        if (auto* hints = buttons->GetComponent<StartTapAnimScript>()) {
            hints->spusteno = true;
            hints->StartRoutine(hints->Spawnovani());
        }
    }
    VMenu(true);
    ui_steps::SetActive(gamePlay, false);
    ShowNumber(bestScoreMenuText, Get(store, keys::bestScore));
    // The consent dialog holds the back key only where the scene has one to show.
    if (Get(store, keys::PersonalizaceDialog) == 0 && personalizeAds) {
        povolitSoftTlacitka = false;
        personalizeAds->SetActive(true);
    } else if (Get(store, keys::tutorialek) == 0) {
        TutorialButton();
    }
    if (Get(store, keys::tutorialek) == 1 && Get(store, keys::TutorialRank) == 0)
        ui_steps::SetActive(rankTutorial, true);
    ui_steps::SetActive(novaLodIndikator, Get(store, keys::NovaLod) == 1);

    PripravPrekryvy();
    // The back key is read in the physics step, like the rest of the screen's polling.
    Ref<UI> self(this);
    Input::Of(GetScene()).OnBack([self] {
        if (UI* ui = self.Get()) ui->zpetStisknuto_ = true;
    });
}

void UI::StartGame() {
    if (!startGame) return;
    Entity& manager = GetEntity();
    // Counted here, past the start control's guard, so a double press is one round.
    if (auto* u = manager.GetComponent<Uspechy>()) u->SpusteniHry();
    auto& nastaveni = Need<Nastaveni>(manager);
    nastaveni.StartRoutine(nastaveni.NastavZvuk(true));
    Need<Udalosti>(manager).Tlacitko(false);
    if (player) Need<Line>(player).StartovaciHodnota(0);
    if (Entity* planeta = GetScene().FindWithTag("Planeta")) {
        Need<GenerovaniObjektu>(manager).GenerovatPlanetu(false);
        GetScene().Destroy(*planeta);
    }
    VMenu(false);
    gameOver_ = false;
    ui_steps::SetActive(pozadiMenu, false);
    if (NastaveniKamery* rig = ui_steps::CameraRig(GetScene())) {
        rig->Rychlost(1.85f);
        rig->Offset(0);
    }
    if (Animator* a = startMenuAnimace.Get()) {
        a->SetBool("Menu", false);
        a->SetBool("ZMenu", true);
    }
    ui_steps::SetActive(gamePlay, true);
    StartRoutine(RestartStartAnimace(true));
    startGame = false;
    StartRoutine(ProdlevaTlacitka());
}

Routine UI::ProdlevaTlacitka() {
    co_await WaitSeconds{0.5f};
    startGame = true;
    Need<Udalosti>(GetEntity()).Tlacitko(true);
}

Routine UI::RestartStartAnimace(bool zpet) {
    co_await WaitSeconds{0.2f};
    if (Animator* a = startMenuAnimace.Get()) {
        a->SetBool("Menu", false);
        a->SetBool("ZMenu", false);
    }
    ui_steps::SetActive(mainMenu, !zpet);
}

void UI::NastavRenderMode(bool mod) {
    if (Canvas* c = canv.Get())
        c->Mode(mod ? Canvas::RenderMode::Camera : Canvas::RenderMode::Overlay);
}

void UI::FixedStep() {
    if (zpetStisknuto_) {
        zpetStisknuto_ = false;
        if (povolitSoftTlacitka)
            ZpetKlavesa();
        else
            Need<Nastaveni>(GetEntity()).Vibruj();
    }
    const bool internet = GetDevice().InternetReachable();
    if (Animator* a = prihlasitDoPlay.Get())
        a->SetBool("vMenu_login", prihlaseniDoPlay && internet);
    const auto* services = GetEntity().GetComponent<GooglePlaySluzby>();
    prihlaseniDoPlay = !(services && services->Prihlasen());
    ui_steps::SetActive(loginButton, prihlaseniDoPlay);
}

// Over the menu or the game-over screen, a panel or dialog open goes first, the topmost one
// alone. Then the first screen that is open decides; during a running round the key does
// nothing. A side screen's flag is set only once the screen shows, so the key is ignored while
// one opens (the menu's flag is already down then, so nothing of the menu closes either).
void UI::ZpetKlavesa() {
    if ((vMenu_ || gameOver_) && prekryvy_.ZavriHorni()) return;
    Entity& manager = GetEntity();
    if (vShopu) {
        ShopDoMenu();
    } else if (vDailyReward_) {
        ZavritDailyReward();
    } else if (vMenu_) {
        ui_steps::SetActive(exitDialog, true);
    } else if (gameOver_) {
        // Only once the game-over screen shows: the menu reached earlier would have that
        // screen, still on its way, rise over it.
        if (!gameOverScreen || gameOverScreen->ActiveSelf()) ui_steps::SetActive(backToMenu, true);
    } else if (vPlanets_) {
        // A planet's dialog closes first, as the laboratory's list does, so the next visit does
        // not open on it.
        auto* planets = manager.GetComponent<SpravaPlanet>();
        if (planets && planets->dialog && planets->dialog->ActiveSelf())
            planets->Close();
        else
            ClosePlanets();
    } else if (vLab_) {
        if (materializerInfo_) {
            ui_steps::SetActive(materializerList, false);
            materializerInfo_ = false;
        } else {
            CloseLaboratory();
            if (auto* lab = manager.GetComponent<Vyzkum>()) lab->Zavrit();
        }
    }
}

void UI::ZavritDailyReward() {
    if (auto* daily = GetEntity().GetComponent<DenniOdmeny>()) daily->Close();
    vDailyReward_ = false;
}

Routine UI::NacitaniReklamy() {
    for (;;) {
        const bool internet = GetDevice().InternetReachable();
        auto* video = GetEntity().GetComponent<Reklama>();
        const bool loaded = internet && video && video->Nactena();
        for (const EntityRef* e : {&freeBody, &freeBodyPlanets, &freeBodyLab})
            ui_steps::SetActive(*e, loaded);
        const auto* score = GetEntity().GetComponent<Score>();
        ui_steps::SetActive(continueFree,
                            loaded && videoContinue_ && score && score->GetScore() > 0);
        if (internet && !loaded && video) video->RequestRewardBasedVideo();
        co_await WaitSeconds{1.0f};
    }
}

}  // namespace kes
