// The screens as the scene builds them: what shows at the start, which control does what on
// each screen, the references the components are handed, and the settings drawer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "content/art/game_art.h"
#include "content/art/ui_art.h"
#include "fight/power_up_system.h"
#include "flight/start_tap_anim_script.h"
#include "planets/sprava_planet.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/animator.h"
#include "platform/device/game_service.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/sdl/software_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/controls.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tap_area.h"
#include "progress/denni_odmeny.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes {
namespace {

// Builds the whole game scene once for each test, from a saved game already past its first launch,
// and looks at its screens through one canvas. Controls are reached in two ways: by their path
// under that canvas, whether shown or not, and by the name of an operation bound to them, which
// finds a control only while it can be pressed. Screens are switched on and off directly or
// through the game's own buttons. The driver must then run before the result is checked, one frame
// for a plain switch and some tenths of a second where an animation moves things.
class ScreensTest : public test::GameFixture {
protected:
    // The saved values go into the store before Build(), so the scene's components find them there
    // when they start.
    void SetUp() override {
        test::PastFirstLaunch(store);
        store.SetInt("Tu", 1);
        Build();
    }
    // The root that control paths are resolved from, so a path such as MainMenu/Play leaves out
    // the canvas's own name.
    Entity& Screens() { return ui().canv->GetEntity(); }
    // An entity counts as shown only if its parents are active too. An unset reference counts as
    // not shown, so a check that something is hidden passes for a missing reference as well.
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    // Gives null both when the path leads nowhere and when the entity there has no Button, so one
    // null check in the caller covers a renamed entity and a lost component.
    Button* ControlAt(const std::string& path) {
        Entity* e = ResolveAnimPath(Screens(), path);
        return e ? e->GetComponent<Button>() : nullptr;
    }
    // Hides before it shows, so an entity named in both lists ends up shown. Only the entity's own
    // switch is changed: one under an inactive parent stays out of sight until the parent is shown
    // too. The references must be set, as they are used without a check. The single step lets the
    // components react before the caller looks.
    void Show(std::initializer_list<EntityRef> on, std::initializer_list<EntityRef> off = {}) {
        for (const EntityRef& e : off) e->SetActive(false);
        for (const EntityRef& e : on) e->SetActive(true);
        driver.Step();
    }
    // Presses the menu's settings button, which toggles the drawer: a second call closes it again.
    // The run gives the drawer time to finish moving, since its switches are looked up right
    // after. A failed assertion here leaves only this helper, and the calling test goes on to its
    // own checks.
    void OpenSettings() {
        ASSERT_TRUE(PressBound(scene, "Nastaveni.Otevrit"));
        driver.RunFor(0.35);
    }
};

TEST_F(ScreensTest, OnlyTheMainMenuShowsAtTheStart) {
    EXPECT_TRUE(Shows(ui().mainMenu));
    EXPECT_TRUE(Shows(ui().pozadiMenu));
    // A missing reference would pass this loop unnoticed, but each one listed here is also checked
    // for being set in ComponentsAreHandedEveryScreenReference. The name is read only when a check
    // fails.
    for (const EntityRef* hidden :
         {&ui().gamePlay, &ui().gameOverScreen, &ui().LastChanceUI, &ui().exitDialog,
          &ui().backToMenu, &ui().starterPack, &score().notifikace})
        EXPECT_FALSE(Shows(*hidden)) << (*hidden)->Name();
    // The tap area belongs to the game screen, so with that hidden a touch on the menu cannot
    // reach the rocket.
    EXPECT_EQ(FindShownTapArea(scene), nullptr);
    // The drawer starts closed: its switches cannot be pressed.
    EXPECT_EQ(FindBoundControl(scene, "Nastaveni.Zvuk"), nullptr);
}

// The first frame paints only what it shows: the starter pack's gift and the hazards wait
// until they are drawn, or until the art left is painted after the first frame.
TEST_F(ScreensTest, ArtTheMenuDoesNotShowIsPaintedOnlyLater) {
    // An off-screen picture of the reference size stands in for the window, so a real frame can be
    // drawn without a display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    {
        // The inner block ends the renderer's life before the surface it draws into is freed
        // below.
        SoftwareRenderer renderer(surface);
        // Art is painted when it is first drawn, so this one frame decides which of the pictures
        // below count as painted.
        renderer.DrawFrame(DrawRegistry::Of(scene).Frame(), Camera::Main(scene));
    }
    SDL_FreeSurface(surface);
    // The art functions hand back the same shared picture the scene has drawn. Otherwise a fresh,
    // unpainted one would fail here.
    EXPECT_TRUE(ui_art::Gear()->GetPicture()->Painted()) << "on the menu";
    EXPECT_TRUE(art::Rocket()->GetPicture()->Painted()) << "on the menu";
    // Asking for a sprite and its picture must not paint it, or this check would defeat itself. It
    // also has to come before PaintDeferredArt(), which paints the gift.
    EXPECT_FALSE(ui_art::Gift()->GetPicture()->Painted()) << "the starter pack is not shown";
    EXPECT_FALSE(art::HazardMine(0.5f)->GetPicture()->Painted()) << "no round yet";
    // The first call still has art to paint and so returns more than 0. The second, two lines
    // down, must return 0, which shows that the first left nothing behind.
    EXPECT_GT(PaintDeferredArt(), 0u);
    EXPECT_TRUE(ui_art::Gift()->GetPicture()->Painted());
    EXPECT_EQ(PaintDeferredArt(), 0u);
}

TEST_F(ScreensTest, ComponentsAreHandedEveryScreenReference) {
    EXPECT_EQ(ui().canv->Mode(), Canvas::RenderMode::Overlay);
    EXPECT_TRUE(ui().canv->IsRoot());
    // Compares identity, not contents: the UI must hold the very rocket of this scene.
    EXPECT_EQ(ui().player.Get(), &rocket());
    // Each reference is reduced to set or not set while the list is built, next to the name to
    // report. The image pairs of the three switches count as set only when both pictures are
    // there, so a switch lacking one of them is reported.
    const std::vector<std::pair<const char*, bool>> refs = {
        {"mainMenu", bool(ui().mainMenu)},
        {"pozadiMenu", bool(ui().pozadiMenu)},
        {"bestScoreMenuText", bool(ui().bestScoreMenuText)},
        {"HlavniTlacitka", bool(ui().HlavniTlacitka)},
        {"startMenuAnimace", bool(ui().startMenuAnimace)},
        {"gamePlay", bool(ui().gamePlay)},
        {"gameOverScreen", bool(ui().gameOverScreen)},
        {"scoreText", bool(ui().scoreText)},
        {"bestScoreText", bool(ui().bestScoreText)},
        {"GameOverScreenBestValue", bool(ui().GameOverScreenBestValue)},
        {"continueButton", bool(ui().continueButton)},
        {"continueFree", bool(ui().continueFree)},
        {"exitDialog", bool(ui().exitDialog)},
        {"backToMenu", bool(ui().backToMenu)},
        {"starterPack", bool(ui().starterPack)},
        {"LastChanceUI", bool(ui().LastChanceUI)},
        {"secondChanceAnim", bool(ui().secondChanceAnim)},
        {"starText", bool(odmeny().starText)},
        {"starTextGO", bool(odmeny().starTextGO)},
        {"cenaPokracovani", bool(odmeny().cenaPokracovani)},
        {"notifikace", bool(score().notifikace)},
        {"animace", bool(nastaveni().animace)},
        {"zvukTlacitko", bool(nastaveni().zvukTlacitko)},
        {"vibraceTlacitko", bool(nastaveni().vibraceTlacitko)},
        {"hudbaTlacitko", bool(nastaveni().hudbaTlacitko)},
        {"zvukImg", nastaveni().zvukImg[0] && nastaveni().zvukImg[1]},
        {"vibraceImg", nastaveni().vibraceImg[0] && nastaveni().vibraceImg[1]},
        {"hudbaImg", nastaveni().hudbaImg[0] && nastaveni().hudbaImg[1]},
        {"loginButton", bool(ui().loginButton)},
        {"prihlasitDoPlay", bool(ui().prihlasitDoPlay)},
        {"planets", bool(ui().planets)},
        {"laboratory", bool(ui().laboratory)},
        {"shop", bool(ui().shop)},
        {"sB", bool(ui().sB)},
        {"popisPlanets", bool(ui().popisPlanets)},
        {"tapNewPlanet", bool(ui().tapNewPlanet)},
        {"novaLodIndikator", bool(ui().novaLodIndikator)},
        {"newPlanetIndikator", bool(ui().newPlanetIndikator)},
        {"upozorneniPlanety", bool(ui().upozorneniPlanety)},
        {"freeBodyPlanets", bool(ui().freeBodyPlanets)},
        {"starPlanets", bool(odmeny().starPlanets)},
        {"starLab", bool(odmeny().starLab)},
        {"starShop", bool(odmeny().starShop)},
        {"daily", bool(game.manager->GetComponent<DenniOdmeny>()->daily)},
    };
    // Expects rather than asserts, so one run names all the missing references instead of stopping
    // at the first.
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;

    // The tap hints move inside a parent spanning the hint area; the notice rests at 285.
    auto* hints = ui().HlavniTlacitka->GetComponent<StartTapAnimScript>();
    // Asserts, because the lines below read through this pointer.
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->tap && hints->tap2);
    EXPECT_EQ(hints->tap->Parent(), &*ui().HlavniTlacitka);
    EXPECT_FLOAT_EQ(score().notifikace->LocalPosition().y, 285);
}

// Every control of every screen, and the operations it runs in order. A name bound here is
// bound nowhere else, so a press by name lands on the control meant.
TEST_F(ScreensTest, EachScreenBindsItsControlsAndNothingElse) {
    // The path starts below the canvas. The bindings are compared as an ordered list, so the same
    // operations in another order fail.
    struct Control {
        std::string path;
        std::vector<std::string> bindings;
    };
    // A row's show function starts from whatever the rows before it left on screen, and hides what
    // would get in its way. Moving, adding or removing a row can therefore break the ones after
    // it.
    struct Screen {
        const char* name;
        std::function<void()> show;
        std::vector<Control> controls;
    };
    UI& u = ui();
    const EntityRef daily = game.manager->GetComponent<DenniOdmeny>()->daily;
    Shop& shop = *game.manager->GetComponent<Shop>();
    // Each page of the shop: its ships' buy and use controls, with the back control and the page
    // markers that every page shows.
    auto ShopPage = [](int page) {
        // The back control and the three page markers come back in the list of each page. Page 1
        // gives 4 + 9 use + 8 buy = 21 controls, pages 2 and 3 give 4 + 3 = 7 each.
        std::vector<Control> out = {{"Shop/Back", {"UI.ShopDoMenu"}}};
        for (int m = 1; m <= 3; ++m)
            out.push_back({"Shop/Strany/Strana" + std::to_string(m),
                           {"ShopMenu.Strana(" + std::to_string(m) + ")"}});
        // One press runs two operations with the same number: for look 4 they are Shop.Pouzit(4)
        // and then VzhledaBonusy.NastavitVzhled(4).
        auto use = [&out](const std::string& path, int look) {
            const std::string n = std::to_string(look);
            out.push_back(
                {path, {"Shop.Pouzit(" + n + ")", "VzhledaBonusy.NastavitVzhled(" + n + ")"}});
        };
        const std::string pages = "Shop/Stranky/Obsah/Strana" + std::to_string(page) + "/";
        if (page == 1) {
            for (int i = 0; i < 9; ++i) {
                const std::string card = pages + "Polozka" + std::to_string(i);
                use(card + "/Pouzit", i);
                // Item 0 has a use control but no buy control. If the scene gave it one, the
                // comparison of all bindings at the end would fail.
                if (i > 0)
                    out.push_back({card + "/Koupit", {"Shop.Koupit(" + std::to_string(i) + ")"}});
            }
        } else if (page == 2) {
            // Items 9 to 11 continue the numbering of page 1 and are expected to have no buy
            // control.
            for (int i = 9; i < 12; ++i) use(pages + "Polozka" + std::to_string(i) + "/Pouzit", i);
        } else {
            // The daily ships are named 1 to 3 in their paths, but their looks follow item 11:
            // Denni1 uses look 12, Denni3 look 14.
            for (int k = 1; k <= 3; ++k)
                use(pages + "Denni" + std::to_string(k) + "/Pouzit", 11 + k);
        }
        return out;
    };
    // Every ship owned but not yet bought, so every control shows, and the pages turned to one.
    auto ShowPage = [&](int page) {
        for (EntityRef& e : shop.polozkyNakupPouziti) e->SetActive(true);
        for (EntityRef& e : shop.dailyLodButton) e->SetActive(true);
        // Spreads the three pages over the bar's range: page 1 gives 0, page 2 gives 0.5, page 3
        // gives 1. The cast comes before the division, as whole numbers would turn page 2 into 0.
        u.sB->Value(static_cast<float>(page - 1) / 2);
        driver.Step();
    };
    Vyzkum& lab = *game.manager->GetComponent<Vyzkum>();
    // The show functions run only in the loop below and capture by reference, so the locals they
    // use must stay alive until then. The main menu stays on under the rows up to the game-over
    // one, which hides it.
    const std::vector<Screen> screens = {
        {"menu",
         [&] { Show({u.freeBody}); },
         {{"MainMenu/Play", {"UI.StartGame", "Hrac.NewGame"}},
          {"MainMenu/FreeBody/Button", {"Reklama.SpustitReklamuBody"}},
          {"MainMenu/Settings", {"Nastaveni.Otevrit"}},
          {"MainMenu/Achievements", {"GooglePlaySluzby.OtevritUspechy"}},
          {"MainMenu/Leaderboards", {"GooglePlaySluzby.OtevritLeaderboard"}},
          {"MainMenu/SideButtons/Planets", {"UI.Planets"}},
          {"MainMenu/SideButtons/Laboratory", {"UI.Laboratory", "Vyzkum.Otevrit"}},
          {"MainMenu/SideButtons/Shop", {"UI.ShopButton"}},
          {"MainMenu/SideButtons/DailyReward", {"UI.DailyReward"}},
          {"MainMenu/Experience/Rank/PozadiHodnosti", {"UI.RankListButton"}}}},
        {"signed out",
         [&] {
             // Signing out comes first, because the menu keeps this button hidden while the player
             // is signed in. No later row signs back in.
             scene.GetServices().games->SignOut();
             Show({u.loginButton});
         },
         {{"MainMenu/LoginButton", {"GooglePlaySluzby.Prihlasit"}}}},
        {"planets",
         [&] {
             // The menu's FreeBody button runs the same operation as the one on this screen.
             // Hiding it leaves this screen's button as the one the lookup by name can find.
             Show({u.planets, u.freeBodyPlanets}, {u.freeBody});
         },
         {{"Planets/Back", {"UI.ClosePlanets"}},
          {"Planets/FreeBodyPlanets/Button", {"Reklama.SpustitReklamuBody"}}}},
        {"planet dialog",
         [&] { Show({game.manager->GetComponent<SpravaPlanet>()->dialog}); },
         {{"Planets/PlanetInfo/Panel/Close", {"SpravaPlanet.Close"}},
          {"Planets/PlanetInfo/Panel/Upgrade", {"SpravaPlanet.Upgrade"}}}},
        {"laboratory",
         [&] {
             // Hiding the planets screen also takes away its FreeBodyPlanets button, which shares
             // its operation with the laboratory's.
             Show({u.laboratory, u.freeBodyLab}, {u.planets});
         },
         {{"Laboratory/Lab/Back", {"UI.CloseLaboratory"}},
          {"Laboratory/FreeBodyLab/Button", {"Reklama.SpustitReklamuBody"}},
          {"Laboratory/Lab/CoinUpgrade/Upgrade", {"Vyzkum.CoinUpgrade"}},
          {"Laboratory/Lab/XPUpgrade/Upgrade", {"Vyzkum.XPUpgrade"}},
          {"Laboratory/Lab/Karty/EMP/Koupit", {"Vyzkum.KoupitEMP"}},
          {"Laboratory/Lab/Karty/Warp/Koupit", {"Vyzkum.KoupitWarp"}},
          {"Laboratory/Lab/Karty/Robot/Koupit", {"Vyzkum.KoupitRobota"}},
          {"Laboratory/Lab/MaterializerButton", {"Vyzkum.Materializer"}}}},
        {"materializer",
         [&] { Show({lab.materializer}, {lab.lab}); },
         {{"Laboratory/Materializer/Back", {"Vyzkum.Lab"}},
          {"Laboratory/Materializer/ListButton", {"UI.MaterializatorList"}},
          {"Laboratory/Materializer/Stroj", {"Materializator.Tlacitko"}}}},
        {"reward list",
         [&] { Show({lab.materializerList}); },
         {{"Laboratory/MaterializerList/Panel/Close",
           {"Vyzkum.CloseMaterializerList", "UI.MaterializatorList"}}}},
        {"shop sold ships",
         [&] {
             // The shop is switched on here once. The next two rows only turn its page, and the
             // daily reward row hides it again.
             Show({u.shop}, {u.laboratory, lab.materializerList});
             ShowPage(1);
         },
         ShopPage(1)},
        {"shop built ships", [&] { ShowPage(2); }, ShopPage(2)},
        {"shop daily ships", [&] { ShowPage(3); }, ShopPage(3)},
        {"daily reward",
         [&] { Show({daily}, {u.shop}); },
         {{"DailyReward/Panel/Close", {"DenniOdmeny.Close"}}}},
        {"settings",
         [&] { OpenSettings(); },
         {{"MainMenu/SettingsPanel/Zvuk", {"Nastaveni.Zvuk"}},
          {"MainMenu/SettingsPanel/Vibrace", {"Nastaveni.Vibrace"}},
          {"MainMenu/SettingsPanel/Hudba", {"Nastaveni.Hudba"}},
          {"MainMenu/SettingsPanel/OmezitPohyb", {"Nastaveni.OmezitPohyb"}},
          {"MainMenu/SettingsPanel/Zrcadlit", {"Nastaveni.Zrcadlit"}},
          {"MainMenu/SettingsPanel/Privacy", {"UI.OtevritDialogPerzonalizace"}},
          {"MainMenu/SettingsPanel/DeleteData", {"UI.SmazatDataZAnalytiky"}}}},
        {"consent",
         [&] { Show({u.personalizeAds}, {daily}); },
         {{"PersonalizeAds/Panel/Accept", {"GDPR.Accept", "UI.SouhlasPersonalizace"}},
          {"PersonalizeAds/Panel/AdPrivacy", {"GDPR.AdPrivacy"}},
          {"PersonalizeAds/Panel/AnalyticPrivacy", {"GDPR.AnalyticPrivacy"}},
          {"PersonalizeAds/Panel/KestriloPrivacy", {"GDPR.KestriloPrivacy"}},
          {"PersonalizeAds/Panel/Close", {"GDPR.Zrusit"}}}},
        {"data deletion",
         [&] { Show({u.dialogRestartDat}, {u.personalizeAds}); },
         {{"RestartDat/Panel/Confirm", {"UI.Smazat"}},
          {"RestartDat/Panel/Cancel", {"UI.Nesmazat"}}}},
        {"deletion error",
         [&] { Show({u.dialogRestartDatChyba}, {u.dialogRestartDat}); },
         {{"RestartDatChyba/Panel/OK", {"UI.ChybaDialogOK"}}}},
        {"start tutorial",
         [&] { Show({u.tutorialStarGame}, {u.dialogRestartDatChyba}); },
         {{"TutorialStarGame/Panel/Close", {"UI.TutorialButton"}}}},
        {"rank list",
         [&] { Show({u.rankList}, {u.tutorialStarGame}); },
         {{"RankList/Panel/Close", {"UI.RankListButton"}}}},
        {"quit",
         [&] { Show({u.exitDialog}, {u.rankList}); },
         {{"ExitDialog/Panel/Confirm", {"UI.Exit"}},
          {"ExitDialog/Panel/Cancel", {"UI.ZavritQuitDialog"}}}},
        {"starter pack",
         [&] { Show({u.starterPack}, {u.exitDialog}); },
         {{"StarterPack/Panel/Close", {"UI.StarterPackClose"}}}},
        {"game over",
         [&] {
             // Both ways to continue are switched on by hand, so one pass can check the two of
             // them.
             Show({u.gameOverScreen, u.continueButton, u.continueFree},
                  {u.starterPack, u.mainMenu});
         },
         {{"GameOverScreen/ContinueButton", {"Hrac.Continue"}},
          {"GameOverScreen/ContinueFree", {"Reklama.SpustitReklamu"}},
          {"GameOverScreen/Menu", {"UI.RestartGame", "Hrac.RestartGame"}},
          {"GameOverScreen/Share", {"ShareScript.OnAndroidTextSharingClick"}}}},
        {"back to menu",
         [&] { Show({u.backToMenu}); },
         {{"BackToMenu/Panel/Confirm", {"UI.RestartGame", "Hrac.RestartGame"}},
          {"BackToMenu/Panel/Cancel", {"UI.ZavritBackToMenuDialog"}}}},
        {"power-up offer",
         [&] {
             // Making the dialog active is not enough, since its animator keeps it out of reach
             // until Open is set. Clsoe is cleared first so that the two never ask for opposite
             // things, and the run lets the opening finish.
             auto& p = *rocket().GetComponent<PowerUpSystem>();
             Show({u.gamePlay, p.powerUpDialog}, {u.backToMenu});
             p.powerUpDialogAnim->SetBool("Clsoe", false);
             p.powerUpDialogAnim->SetBool("Open", true);
             driver.RunFor(0.4);
         },
         {{"GamePlay/PowerUpDialog/Tlacitko", {"PowerUpSystem.Tlacitko"}}}},
        {"achievements",
         [&] { Show({ResolveAnimPath(Screens(), "GameServiceScreens/Achievements")}); },
         {{"GameServiceScreens/Achievements/Close", {"ObrazovkySluzby.Zavrit"}},
          {"GameServiceScreens/Achievements/Sign", {"ObrazovkySluzby.Prihlaseni"}}}},
        {"leaderboards",
         [&] {
             // The achievements screen binds the same two operations to its own controls, so it
             // has to go before these are looked up by name.
             Show({ResolveAnimPath(Screens(), "GameServiceScreens/Leaderboards")},
                  {ResolveAnimPath(Screens(), "GameServiceScreens/Achievements")});
         },
         {{"GameServiceScreens/Leaderboards/Close", {"ObrazovkySluzby.Zavrit"}},
          {"GameServiceScreens/Leaderboards/Sign", {"ObrazovkySluzby.Prihlaseni"}}}},
        {"house video at its end",
         [&] {
             // Close has a switch of its own below HouseVideo, so showing the parent alone would
             // not be enough to bring it up.
             Show({ResolveAnimPath(Screens(), "HouseVideo"),
                   ResolveAnimPath(Screens(), "HouseVideo/Close")},
                  {ResolveAnimPath(Screens(), "GameServiceScreens/Leaderboards")});
         },
         {{"HouseVideo/Close", {"HouseVideoClip.Zavrit"}}}},
        {"saving notice",
         [&] {
             Show({ResolveAnimPath(Screens(), "StoreNotice/Panel")},
                  {ResolveAnimPath(Screens(), "HouseVideo")});
         },
         {{"StoreNotice/Panel/Ok", {"StoreNotice.Ok"}}}},
    };

    // Holds a set for each name because one operation may sit on several controls:
    // Reklama.SpustitReklamuBody is on three. The set also absorbs the shop's back control and
    // page markers, which are listed once for each page but are the same buttons.
    std::map<std::string, std::set<const Button*>> expected;
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        s.show();
        for (const Control& c : s.controls) {
            SCOPED_TRACE(c.path);
            const Button* button = ControlAt(c.path);
            // Stops the whole test, as the button is read next and the later rows build on this
            // one.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->OnClick().Names(), c.bindings);
            for (const std::string& name : c.bindings) {
                // Two controls on screen may share a name. The back-to-menu dialog opens over the
                // game-over screen, and both have a control bound to UI.RestartGame, so the lookup
                // must give the one of the current row.
                EXPECT_EQ(FindBoundControl(scene, name), button) << name;
                expected[name].insert(button);
            }
        }
    }
    std::map<std::string, std::set<const Button*>> actual;
    // Passing true takes in the buttons of hidden screens, which by now is most of them. A button
    // with nothing bound to it adds no entry and so goes unnoticed.
    for (const Button* b : Screens().GetComponentsInChildren<Button>(true))
        for (const std::string& name : b->OnClick().Names()) actual[name].insert(b);
    // Works in both directions: a button added to the scene but not to the table fails here, and
    // so does a known operation bound to one more control.
    EXPECT_EQ(actual, expected);

    // The game screen: its tap area flies the rocket and does nothing else.
    Show({u.gamePlay}, {u.backToMenu, u.gameOverScreen,
                        ResolveAnimPath(Screens(), "GameServiceScreens/Leaderboards")});
    // A tap area is not a Button, so the comparison above does not cover it and it is checked by
    // itself.
    TapArea* tap = FindShownTapArea(scene);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(&tap->GetEntity(), ResolveAnimPath(Screens(), "GamePlay/TapArea"));
    EXPECT_EQ(tap->OnTap().Names(), std::vector<std::string>{"Udalosti.Tap"});
}

TEST_F(ScreensTest, SettingsDrawerOpensClosesAndIsClosedWhenTheMenuReturns) {
    // A state the controller does not have gives a negative index.
    const auto& controller = *nastaveni().animace->Controller();
    EXPECT_GE(controller.StateIndex("SettingsOpen"), 0);
    EXPECT_GE(controller.StateIndex("SettingsClose"), 0);

    OpenSettings();
    EXPECT_NE(FindBoundControl(scene, "Nastaveni.Hudba"), nullptr);
    OpenSettings();  // the same button closes it
    EXPECT_EQ(FindBoundControl(scene, "Nastaveni.Hudba"), nullptr);

    // Left open for a round: back in the menu it is closed, and one press opens it.
    OpenSettings();
    // The round starts with the drawer still open, which is the case under test.
    ASSERT_TRUE(PressBound(scene, "UI.StartGame"));
    driver.RunFor(0.6);
    // Called directly, without the Hrac.RestartGame that a press on the game-over screen's Menu
    // control runs after it. Closing the drawer must not depend on that second call.
    ui().RestartGame();
    driver.RunFor(0.5);
    EXPECT_EQ(FindBoundControl(scene, "Nastaveni.Hudba"), nullptr);
    // Shows that the drawer's remembered state was reset and not just its looks. Had it still
    // counted as open, this press would close it and the lookup below would find nothing.
    OpenSettings();
    EXPECT_NE(FindBoundControl(scene, "Nastaveni.Hudba"), nullptr);
}

// The menu leaves when a round starts and comes back whole: in place and fully opaque.
TEST_F(ScreensTest, MenuLeavesForTheRoundAndReturnsInPlace) {
    Animator& menuAnim = *ui().startMenuAnimace;
    // The parameters are looked up by their exact names, so renaming one in the animator alone
    // fails here.
    EXPECT_TRUE(menuAnim.HasParameter("ZMenu"));
    EXPECT_TRUE(menuAnim.HasParameter("Menu"));
    ASSERT_TRUE(PressBound(scene, "UI.StartGame"));
    driver.RunFor(0.3);
    // By 0.3 seconds the leaving animation must be over and both parts switched off, not merely
    // moved away or faded.
    EXPECT_FALSE(Shows(ui().mainMenu));
    EXPECT_FALSE(Shows(ui().pozadiMenu));

    ui().RestartGame();
    driver.RunFor(0.5);
    Entity& menu = *ui().mainMenu;
    EXPECT_TRUE(Shows(ui().pozadiMenu));
    // Compared exactly, so even a small offset left over from the leaving animation fails.
    EXPECT_EQ(menu.LocalPosition(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(menu.GetComponent<CanvasGroup>()->Alpha(), 1);
    // The looks alone do not prove that the menu works again. Finding the play control shows that
    // it can also be pressed, so another round can start.
    EXPECT_NE(FindBoundControl(scene, "UI.StartGame"), nullptr);
}

}  // namespace
}  // namespace kes
