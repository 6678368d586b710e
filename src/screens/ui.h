// The screen controller: which screen shows (main menu, game screen, game over, the dialogs),
// the menu's transition animator, the music fades on every transition, the back key, the
// sign-in prompt and the video buttons. Its start, the round's start, the back key and the video
// loop are in ui.cpp; game over, continues and the return to the menu in ui_konec.cpp; the
// dialogs in ui_dialogy.cpp; the side screens (planets, laboratory, shop, daily reward) in
// ui_obrazovky.cpp.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "screens/prekryvy.h"

namespace kes {

class Animator;
class Canvas;
class ScrollBar;
class Text;
class Toast;

class UI : public ComponentBase<UI> {
public:
    // Opens the main menu: music faded out, the video loop, the tap hints, the best score, and
    // the consent dialog on a first launch.
    void Start() override;
    // The back key and the sign-in indicator, polled every physics step.
    void FixedStep() override;

    // Starts a round from the menu (ignored within 0.5 s of the previous start).
    void StartGame();
    // The screen canvas in overlay (false) or camera mode (true, the shop).
    void NastavRenderMode(bool mod);
    // The rocket was destroyed: the second chance, or the game-over screen 0.25 s later.
    void GameOverUI();
    // Back from game over into the round: the next tap is accepted.
    void Continue();
    // From a finished round back to the main menu, with the posts and the starter pack.
    void RestartGame();
    // The quit dialog's confirm and cancel, the back-to-menu dialog's cancel, the starter
    // pack's close, and the start tutorial's toggle.
    void Exit();
    void ZavritQuitDialog();
    void ZavritBackToMenuDialog();
    void StarterPackClose();
    void TutorialButton();
    // The analytics data's deletion: its confirmation opens, the confirm closes it and asks for
    // the reset (its error notice opens when the reset fails), the cancel closes it, and the
    // notice's control closes the notice.
    void SmazatDataZAnalytiky();
    void Smazat();
    void Nesmazat();
    void ChybaDialogOK();
    // The consent dialog's accept gives the back key back. Reopened from the settings it does
    // not hold the key, which closes it as its close control does.
    void SouhlasPersonalizace();
    void OtevritDialogPerzonalizace();
    // Opens or closes the rank list; the first press also removes its hint for good.
    void RankListButton();
    // The game's short notice over every screen ("Screenshot saved: ..."), for kOznameniDoba s
    // or as long as asked; a new one replaces the one showing.
    void Oznam(std::string zprava);
    void Oznam(std::string zprava, float sekundy);
    static constexpr float kOznameniDoba = 3;
    // The notice of a screenshot the player took: its file's name, or that none was saved.
    void OznamSnimek(const std::string& cesta, bool ulozen);

    // The side screens. Each opening leaves the menu at once and shows its screen 0.25 s later;
    // it is refused unless the menu shows with nothing open over it, so a second press during
    // an opening opens nothing. Each closing brings the menu back at once.
    void Planets();
    void ClosePlanets();
    void Laboratory();
    void CloseLaboratory();
    // Removes every materializer animation and log line, shown or hidden.
    void VycistiMaterializatorLog();
    // Opens or closes the materializer's list of rewards inside the laboratory.
    void MaterializatorList();
    void ShopButton();
    void ShopDoMenu();
    // Opens the daily reward over the menu, at once.
    void DailyReward();
    // The planets button's notice (a planet's production is complete).
    void UpozorneniPlanety(bool stav);
    // Hides the hint on the first planet.
    void ZavriTutorialPlanet();

    bool VideoContinue() const { return videoContinue_; }
    void VideoContinue(bool v) { videoContinue_ = v; }
    bool VDailyReward() const { return vDailyReward_; }
    void VDailyReward(bool v) { vDailyReward_ = v; }
    bool VMenu() const { return vMenu_; }
    bool GameOver() const { return gameOver_; }
    void GameOver(bool v) { gameOver_ = v; }
    bool VPlanets() const { return vPlanets_; }
    void VPlanets(bool v) { vPlanets_ = v; }
    bool VLab() const { return vLab_; }
    void VLab(bool v) { vLab_ = v; }
    bool MaterializerInfo() const { return materializerInfo_; }
    void MaterializerInfo(bool v) { materializerInfo_ = v; }

    // Scene references.
    EntityRef rankTutorial;
    EntityRef rankList;
    Ref<Toast> oznameni;
    EntityRef tutorialStarGame;
    EntityRef dialogRestartDatChyba;
    EntityRef dialogRestartDat;
    EntityRef personalizeAds;
    EntityRef tapNewPlanet;
    EntityRef HlavniTlacitka;
    EntityRef novaLodIndikator;
    EntityRef newPlanetIndikator;
    EntityRef starterPack;
    EntityRef player;
    Ref<Canvas> canv;
    EntityRef loginButton;
    EntityRef gameOverScreen;
    EntityRef continueFree;
    EntityRef continueButton;
    Ref<Text> scoreText;
    Ref<Text> bestScoreText;
    EntityRef GameOverScreenBestValue;
    EntityRef mainMenu;
    Ref<Text> bestScoreMenuText;
    EntityRef materializerList;
    EntityRef planets;
    EntityRef laboratory;
    EntityRef gamePlay;
    EntityRef shop;
    EntityRef pozadiMenu;
    EntityRef exitDialog;
    EntityRef backToMenu;
    Ref<Animator> upozorneniPlanety;
    Ref<Animator> startMenuAnimace;
    Ref<Animator> secondChanceAnim;
    Ref<Animator> prihlasitDoPlay;
    EntityRef LastChanceUI;
    EntityRef freeBody;
    EntityRef freeBodyPlanets;
    EntityRef freeBodyLab;
    EntityRef popisPlanets;
    Ref<ScrollBar> sB;

    // State.
    bool secondChance = true;
    bool vShopu = false;
    bool prihlaseniDoPlay = false;
    bool povolitSoftTlacitka = true;
    bool startGame = true;

private:
    Routine NacitaniReklamy();
    Routine RestartStartAnimace(bool zpet);
    Routine ProdlevaTlacitka();
    Routine DoPlanets();
    Routine DoLab();
    Routine ZShopu();
    Routine GameOverDelay();
    Routine SecondChanceDelay();
    Routine SecondChanceAnimRestart();
    // The back key's action: the topmost panel or dialog over the menu or the game-over screen
    // closes; with none open, the screen showing acts.
    void ZpetKlavesa();
    // Lists what may lie over the menu and the game-over screen, topmost first.
    void PripravPrekryvy();
    // The back key on the daily reward's panel.
    void ZavritDailyReward();
    void VMenu(bool v) { vMenu_ = v; }
    // Whether a side screen may open now: the menu shows and nothing is open over it.
    bool MuzeOtevrit() const;
    // The menu's controls take touches (false while it leaves for a side screen).
    void MenuPristupne(bool pristupne);

    // The back key went down since the last physics step.
    bool zpetStisknuto_ = false;
    Prekryvy prekryvy_;
    bool videoContinue_ = false;
    bool vDailyReward_ = false;
    bool vMenu_ = false;
    bool gameOver_ = false;
    bool vPlanets_ = false;
    bool vLab_ = false;
    bool materializerInfo_ = false;
};

}  // namespace kes
