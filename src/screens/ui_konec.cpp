// The end of a round on screen: game over, the second chance, continues and the return to the
// main menu with its posts and the one-time starter pack.
#include "fight/power_up_system.h"
#include "flight/bg.h"
#include "flight/hrac.h"
#include "flight/links.h"
#include "flight/udalosti.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store_committer.h"
#include "platform/ui/press_guard.h"
#include "progress/counts.h"
#include "progress/economy.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "progress/uspechy.h"
#include "progress/xp_system.h"
#include "screens/ui.h"
#include "screens/ui_steps.h"
#include "services/google_play_sluzby.h"
#include "settings/nastaveni.h"

namespace kes {

namespace {
// After a continue the game screen takes no tap for as long as a round's start waits before
// its first launch: the rocket is back, and a tap already on its way (the second half of a
// double click on CONTINUE, a tap meant for the game-over screen) is not a launch.
constexpr double kTapPauseAfterContinue = 0.5;
}  // namespace

void UI::GameOverUI() {
    auto& nastaveni = Need<Nastaveni>(GetEntity());
    nastaveni.StartRoutine(nastaveni.NastavPauzuZvuku(true));
    gameOver_ = true;
    if (secondChance && GetRandom().Range(0, Economy().secondChanceOneIn) == 1) {
        secondChance = false;
        StartRoutine(SecondChanceDelay());
        return;
    }
    nastaveni.ZvukovyEfekt(4);
    StartRoutine(GameOverDelay());
    ui_steps::SetActive(GameOverScreenBestValue, true);
    const int score = Need<Score>(GetEntity()).GetScore();
    // From here the round's experience is the player's, whether or not the menu is reached.
    if (auto* xp = GetEntity().GetComponent<XPsystem>()) xp->ZapisKolo(score);
    if (score <= 0) {
        ui_steps::SetActive(continueFree, false);
        ui_steps::SetActive(continueButton, false);
        return;
    }
    const int roboti = Get(GetStore(), keys::PocetRobotu);
    ui_steps::SetActive(continueButton, player && roboti >= Need<Hrac>(player).PocetPokracovani());
}

// The score is read after the wait, so it must not be reset during these 0.25 s.
Routine UI::GameOverDelay() {
    co_await WaitSeconds{0.25f};
    ui_steps::SetActive(gamePlay, false);
    ui_steps::SetActive(gameOverScreen, true);
    ShowNumber(scoreText, Need<Score>(GetEntity()).GetScore());
    ShowNumber(bestScoreText, Get(GetStore(), keys::bestScore));
}

Routine UI::SecondChanceDelay() {
    // With this flag down and the menu closed, the back key finds no game over to act on during
    // the wait.
    gameOver_ = false;
    co_await WaitSeconds{0.3f};
    ui_steps::SetActive(LastChanceUI, true);
    if (Animator* a = secondChanceAnim.Get()) a->Play("SecondChance");
    Continue();
    if (player) Need<Hrac>(player).ContinueStart();
    StartRoutine(SecondChanceAnimRestart());
}

Routine UI::SecondChanceAnimRestart() {
    co_await WaitSeconds{3.0f};
    ui_steps::SetActive(LastChanceUI, false);
}

void UI::Continue() {
    auto& nastaveni = Need<Nastaveni>(GetEntity());
    nastaveni.StartRoutine(nastaveni.NastavPauzuZvuku(false));
    gameOver_ = false;
    ui_steps::SetActive(gamePlay, true);
    ui_steps::SetActive(gameOverScreen, false);
    Need<Udalosti>(GetEntity()).Tlacitko(true);
    PressGuard::Of(GetScene()).HoldTaps(kTapPauseAfterContinue);
}

void UI::RestartGame() {
    Entity& manager = GetEntity();
    Store& store = GetStore();
    auto& nastaveni = Need<Nastaveni>(manager);
    nastaveni.StartRoutine(nastaveni.NastavZvuk(false));
    Need<Score>(manager).NulovaniScore();
    if (auto* u = manager.GetComponent<Uspechy>()) u->Sphere();
    if (player) {
        if (auto* power = player->GetComponent<PowerUpSystem>()) {
            power->Zavrit();
            power->Restart();
        }
    }
    ZavritBackToMenuDialog();
    gameOver_ = false;
    VMenu(true);
    videoContinue_ = true;
    ui_steps::SetActive(pozadiMenu, true);
    // A pending best score stays pending until a post succeeds: the post's completion clears
    // the flag, so a best made while signed out is posted on a later return.
    auto* services = manager.GetComponent<GooglePlaySluzby>();
    if (Get(store, keys::bestLeaderboard) == 1 && services)
        services->PridejDoLeaderboardu(Get(store, keys::bestScore));
    if (services) services->PridejDoLeaderboarduLevel(Get(store, keys::lvlXP));
    ui_steps::SetActive(gameOverScreen, false);
    ui_steps::SetActive(mainMenu, true);
    Need<BG>(manager).Restart();
    secondChance = true;
    if (Animator* a = startMenuAnimace.Get()) {
        a->SetBool("Menu", true);
        a->SetBool("ZMenu", false);
    }
    ShowNumber(bestScoreMenuText, Get(store, keys::bestScore));
    if (NastaveniKamery* rig = ui_steps::CameraRig(GetScene())) rig->Offset(0.8f);
    StartRoutine(RestartStartAnimace(false));
    Need<Udalosti>(manager).Tlacitko(false);
    if (Get(store, keys::NewPlanet) == 1) ui_steps::SetActive(newPlanetIndikator, true);
    // The player is between rounds: a good moment to fold the store's log into its file.
    if (auto* committer = GetScene().GetSystem<StoreCommitter>()) committer->RequestCheckpoint();
    if (Get(store, keys::StarterPack) == 0) {
        ui_steps::SetActive(starterPack, true);
        const EconomyTable::StarterPack& pack = Economy().starterPack;
        Need<Odmeny>(manager).SetStar(-pack.stars);
        Set(store, keys::StarterPack, 1);
        Set(store, keys::PocetWarpu, AddCount(Get(store, keys::PocetWarpu), pack.warps));
        Set(store, keys::PocetRobotu, AddCount(Get(store, keys::PocetRobotu), pack.robots));
        Set(store, keys::PocetEMP, AddCount(Get(store, keys::PocetEMP), pack.emps));
    }
}

}  // namespace kes
