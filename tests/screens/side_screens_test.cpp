// The side screens through the real scene: each opening's quarter second, the menu animator's
// signals, the back key on every screen, a second press during an opening, the shop's camera
// and canvas, the badges and first-visit hints, and what covers the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"
#include "progress/saved_keys.h"
#include "support/side_screen_fixture.h"

namespace kes {
namespace {

class SideScreensTest : public test::SideScreenFixture {
protected:
    bool MenuSignal(const char* name) { return ui().startMenuAnimace->GetBool(name); }
    // Reads and resets in one go: the clip is emptied, so the next call reports only a click set
    // since this one. Asking twice about the same press gives false the second time.
    bool Clicked() {
        const bool clicked = nastaveni().zdrojZvuku->Clip() == nastaveni().zvuky[0];
        nastaveni().zdrojZvuku->Clip(nullptr);
        return clicked;
    }

    // The screen and flag are functions of the UI because the table is filled when the fixture is
    // constructed, before a test has called Build and there is a UI to look them up in.
    struct Side {
        const char* name;
        const char* open;
        const char* close;
        std::function<EntityRef(UI&)> screen;
        std::function<bool(UI&)> flag;
    };
    const std::vector<Side> sides = {
        {"planets", "UI.Planets", "UI.ClosePlanets", [](UI& u) { return u.planets; },
         [](UI& u) { return u.VPlanets(); }},
        {"laboratory", "UI.Laboratory", "UI.CloseLaboratory", [](UI& u) { return u.laboratory; },
         [](UI& u) { return u.VLab(); }},
        {"shop", "UI.ShopButton", "UI.ShopDoMenu", [](UI& u) { return u.shop; },
         [](UI& u) { return u.vShopu; }},
    };
};

// During an opening neither side is current: VMenu drops at the touch, the screen's own flag rises
// only with the screen. Each row ends back in a reachable menu, which the next row's first
// assertion relies on.
TEST_F(SideScreensTest, EachOpeningLeavesTheMenuAndShowsItsScreenAQuarterSecondLater) {
    Build();
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ui().VMenu());
        ASSERT_TRUE(Touch(s.open));
        EXPECT_TRUE(Clicked());
        EXPECT_FALSE(ui().VMenu());
        EXPECT_TRUE(MenuSignal("ZMenu"));
        EXPECT_TRUE(Shows(ui().mainMenu));  // on its way out
        EXPECT_FALSE(Shows(s.screen(ui())));
        // At 0.2 s the menu has gone and its signal is lowered again, yet the new screen is still
        // to come.
        driver.RunFor(0.2);
        EXPECT_FALSE(Shows(ui().mainMenu));
        EXPECT_FALSE(MenuSignal("ZMenu"));
        EXPECT_FALSE(Shows(s.screen(ui())));
        EXPECT_FALSE(s.flag(ui()));
        // 0.2 + 0.05 completes the quarter second, and the screen and its flag arrive together.
        driver.RunFor(0.05);
        EXPECT_TRUE(Shows(s.screen(ui())));
        EXPECT_TRUE(s.flag(ui()));

        // Its own back control brings the menu back at once.
        ASSERT_TRUE(Touch(s.close));
        EXPECT_TRUE(Clicked());
        EXPECT_TRUE(ui().VMenu());
        EXPECT_FALSE(s.flag(ui()));
        EXPECT_TRUE(Shows(ui().mainMenu));
        EXPECT_FALSE(Shows(s.screen(ui())));
        EXPECT_TRUE(MenuSignal("Menu"));
        // The signal for the menu's return is a short one as well; left raised, it would still be
        // set at the next opening.
        driver.RunFor(0.2);
        EXPECT_FALSE(MenuSignal("Menu"));
        EXPECT_TRUE(Shows(ui().mainMenu));
        EXPECT_TRUE(Reachable("UI.StartGame"));
    }
}

TEST_F(SideScreensTest, BackKeyClosesEachScreenAndIsIgnoredWhileOneOpens) {
    Build();
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(Touch(s.open));
        Back();  // within the quarter second: no flag is set yet, nothing happens
        EXPECT_FALSE(ui().VMenu());
        EXPECT_FALSE(Shows(ui().exitDialog));
        driver.RunFor(0.3);
        ASSERT_TRUE(s.flag(ui()));
        Back();
        EXPECT_FALSE(s.flag(ui()));
        EXPECT_TRUE(ui().VMenu());
        EXPECT_FALSE(Shows(s.screen(ui())));
        EXPECT_TRUE(Shows(ui().mainMenu));
        EXPECT_FALSE(Shows(ui().exitDialog));
        // Gives the menu time to finish its return, so that the next row's touch on an opening
        // control lands.
        driver.RunFor(0.3);
    }
    Back();  // the menu again: the quit dialog
    EXPECT_TRUE(Shows(ui().exitDialog));
}

// Two layers, one press each: the first Back takes the reward list and leaves the laboratory's
// flag set, the second leaves for the menu.
TEST_F(SideScreensTest, BackKeyInTheLaboratoryClosesTheRewardListFirst) {
    Build();
    ASSERT_TRUE(Touch("UI.Laboratory"));
    driver.RunFor(0.3);
    ui().MaterializatorList();
    EXPECT_TRUE(ui().MaterializerInfo());
    EXPECT_TRUE(Shows(ui().materializerList));
    Back();
    EXPECT_FALSE(ui().MaterializerInfo());
    // ActiveSelf shows that the list itself was switched off, not merely hidden by a parent.
    EXPECT_FALSE(ui().materializerList->ActiveSelf());
    EXPECT_TRUE(ui().VLab());
    Back();
    EXPECT_FALSE(ui().VLab());
    EXPECT_TRUE(ui().VMenu());
}

TEST_F(SideScreensTest, SecondPressDuringAnOpeningOpensNothingElse) {
    Build();
    struct Second {
        const char* control;
        void (UI::*op)();  // the same opening called directly, whatever covers it
    };
    // The last two rows have no direct call; for them only the blocked touch is tried.
    const Second seconds[] = {{"UI.ShopButton", &UI::ShopButton},
                              {"UI.Planets", &UI::Planets},
                              {"UI.DailyReward", &UI::DailyReward},
                              {"UI.Laboratory", &UI::Laboratory},
                              {"UI.StartGame", nullptr},
                              {"Nastaveni.Otevrit", nullptr}};
    for (const Second& second : seconds) {
        SCOPED_TRACE(second.control);
        ASSERT_TRUE(Touch("UI.Laboratory"));
        driver.RunFor(0.1);
        // The menu is still on its way out, but none of its controls takes a touch now.
        EXPECT_FALSE(Reachable(second.control));
        EXPECT_FALSE(Touch(second.control));
        // The touch above never reaches the handler, so the direct call is what proves that the
        // opening itself refuses to run while another is pending.
        if (second.op) (ui().*second.op)();
        // The time is now 0.4 s after the first touch. The laboratory was due at 0.25 s, and a
        // second opening wrongly begun at 0.1 s would have shown by 0.35 s, so nothing can still
        // be on its way.
        driver.RunFor(0.3);
        EXPECT_TRUE(ui().VLab());
        EXPECT_FALSE(ui().vShopu);
        EXPECT_FALSE(ui().VPlanets());
        EXPECT_FALSE(ui().VDailyReward());
        EXPECT_FALSE(Shows(ui().shop));
        EXPECT_FALSE(Shows(ui().planets));
        EXPECT_FALSE(Shows(ui().gamePlay));
        // 0.8 is the offset the menu uses; an accepted shop press would have moved it to -3.7.
        EXPECT_FLOAT_EQ(rig().Offset(), 0.8f);   // no shop camera
        EXPECT_EQ(Count("Prekazka_rodic"), 0u);  // no round laid out
        // Back to a menu that takes touches, or the next row could not open the laboratory.
        ui().CloseLaboratory();
        driver.RunFor(0.3);
        ASSERT_TRUE(Reachable("UI.Laboratory"));
    }
}

// The camera moves at the touch, but the canvas changes mode only when the shop appears a quarter
// second later. Closing undoes the canvas, the offset and the page at once; the follow speed stays
// at 5 until a round sets 1.85.
TEST_F(SideScreensTest, ShopMovesTheCameraAndSwitchesTheCanvasAndReturnsToItsFirstPage) {
    Build();
    ASSERT_TRUE(Touch("UI.ShopButton"));
    EXPECT_FLOAT_EQ(rig().Rychlost(), 5);
    EXPECT_FLOAT_EQ(rig().Offset(), -3.7f);
    EXPECT_EQ(ui().canv->Mode(), Canvas::RenderMode::Overlay);
    driver.RunFor(0.25);
    EXPECT_EQ(ui().canv->Mode(), Canvas::RenderMode::Camera);
    // Moves off the first page, since otherwise the reset to 0 on closing would prove nothing.
    ui().sB->Value(1);  // the last page
    driver.Step();
    ASSERT_TRUE(Touch("UI.ShopDoMenu"));
    EXPECT_EQ(ui().canv->Mode(), Canvas::RenderMode::Overlay);
    EXPECT_FLOAT_EQ(rig().Offset(), 0.8f);
    EXPECT_FLOAT_EQ(rig().Rychlost(), 5);  // until the next round
    EXPECT_FLOAT_EQ(ui().sB->Value(), 0);
    // Open again: the pages stand on the first one, and the bar says so.
    driver.RunFor(0.3);
    ASSERT_TRUE(Touch("UI.ShopButton"));
    driver.RunFor(0.3);
    EXPECT_FLOAT_EQ(ui().sB->Value(), 0);
    ASSERT_TRUE(Touch("UI.ShopDoMenu"));
    driver.RunFor(0.3);
    ASSERT_TRUE(Touch("UI.StartGame"));
    EXPECT_FLOAT_EQ(rig().Rychlost(), 1.85f);
}

TEST_F(SideScreensTest, ShopClearsTheNewShipMarker) {
    store.SetInt("NovaLod", 1);
    Build();
    EXPECT_TRUE(Shows(ui().novaLodIndikator));
    ASSERT_TRUE(Touch("UI.ShopButton"));
    EXPECT_EQ(store.GetInt("NovaLod"), 0);
    // Checks the marker's own switch, because the menu around it is leaving and would hide it
    // anyway.
    EXPECT_FALSE(ui().novaLodIndikator->ActiveSelf());
}

// The first three fields are the saved values before the visit. hintAfter is both the value saved
// afterwards and, when 1, the sign that the hint is on screen.
struct PlanetsCase {
    int newPlanet, count, hintSaved;
    int hintAfter;
    bool explanation;
};

class PlanetsVisitTest : public SideScreensTest, public testing::WithParamInterface<PlanetsCase> {};

// Saved state is checked right after the touch, the screen's contents only after the opening. A
// new planet with a count of 1 turns the saved hint from 0 to 1; with a count of 2 it stays 0. A
// hint already at 1 survives a visit with nothing new.
TEST_P(PlanetsVisitTest, ShowsTheFirstPlanetHintAndTheExplanationByWhatIsOwned) {
    const PlanetsCase& k = GetParam();
    store.SetInt("NewPlanet", k.newPlanet);
    store.SetInt("PocetPlanet", k.count);
    store.SetInt("NovaPlanetaTutorial", k.hintSaved);
    Build();
    // Switched on by hand so that the rows with NewPlanet at 0 also have an indicator to clear.
    ui().newPlanetIndikator->SetActive(true);
    ASSERT_TRUE(Touch("UI.Planets"));
    EXPECT_EQ(store.GetInt("NovaPlanetaTutorial"), k.hintAfter);
    EXPECT_EQ(store.GetInt("NewPlanet"), 0);
    EXPECT_FALSE(ui().newPlanetIndikator->ActiveSelf());
    driver.RunFor(0.3);
    EXPECT_EQ(Shows(ui().tapNewPlanet), k.hintAfter == 1);
    EXPECT_EQ(Shows(ui().popisPlanets), k.explanation);
    // Called in the rows without a hint too, where closing it must leave it hidden.
    ui().ZavriTutorialPlanet();
    EXPECT_FALSE(Shows(ui().tapNewPlanet));
}

// The last row holds a negative count, which must read as owning none and show the explanation
// just as 0 does.
INSTANTIATE_TEST_SUITE_P(Visits, PlanetsVisitTest,
                         testing::Values(PlanetsCase{1, 1, 0, 1, false},  // the first one found
                                         PlanetsCase{1, 2, 0, 0, false},  // a later one
                                         PlanetsCase{0, 1, 1, 1, false},  // hint until tapped
                                         PlanetsCase{0, 0, 0, 0, true},   // none owned
                                         PlanetsCase{0, -3, 0, 0, true}));

// The animator changes state when the scene steps, so each signal is followed by a step before the
// state is read.
TEST_F(SideScreensTest, PlanetsNoticeFollowsItsSignal) {
    Build();
    Animator& notice = *ui().upozorneniPlanety;
    ui().UpozorneniPlanety(true);
    driver.Step();
    EXPECT_TRUE(notice.GetBool("UpozorneniPlanety"));
    EXPECT_TRUE(notice.IsInState("Pulse"));
    ui().UpozorneniPlanety(false);
    driver.Step();
    EXPECT_TRUE(notice.IsInState("Idle"));
}

// Unlike the side screens, this one has no quarter-second wait and VMenu stays true beneath it.
// The menu remains visible, so being covered is tested by touch and not by visibility.
TEST_F(SideScreensTest, DailyRewardOpensOverTheMenuAtOnceAndCoversIt) {
    Build();
    ASSERT_TRUE(Touch("UI.DailyReward"));
    EXPECT_TRUE(ui().VDailyReward());
    EXPECT_TRUE(ui().VMenu());
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(Shows(ui().mainMenu));
    for (const char* under : {"UI.StartGame", "UI.Laboratory", "UI.ShopButton", "UI.Planets"})
        EXPECT_FALSE(Reachable(under)) << under;
    ASSERT_TRUE(Touch("DenniOdmeny.Close"));
    EXPECT_FALSE(ui().VDailyReward());
    EXPECT_TRUE(Reachable("UI.StartGame"));

    // The back key closes it too, and only it: the quit dialog waits for the next press.
    ASSERT_TRUE(Touch("UI.DailyReward"));
    Back();
    EXPECT_FALSE(ui().VDailyReward());
    // With the flag down, the close control must also be out of reach, so no invisible panel is
    // left over the menu.
    EXPECT_FALSE(Reachable("DenniOdmeny.Close"));
    EXPECT_FALSE(Shows(ui().exitDialog));
    Back();
    EXPECT_TRUE(Shows(ui().exitDialog));
}

// Finding by tag sees only active entities; the materializer's page can be hidden when the
// laboratory closes, and its log must go all the same.
TEST_F(SideScreensTest, ClosingTheLaboratoryRemovesTheLogShownOrHidden) {
    Build();
    ASSERT_TRUE(Touch("UI.Laboratory"));
    driver.RunFor(0.3);
    Entity& hidden = scene.CreateEntity("page", &*ui().laboratory);
    // A reference turns false once its entity is destroyed, so these can be tested after the
    // laboratory closes without touching a dead entity.
    std::vector<EntityRef> tagged;
    for (const char* tag : {"log", "log", "MatAnimace"}) {
        Entity& e = scene.CreateEntity(tag, &hidden);
        e.Tag(tag);
        tagged.emplace_back(&e);
    }
    // One tagged entity stays visible, so the same close has to deal with both the shown and the
    // hidden kind.
    Entity& shown = scene.CreateEntity("anim", &*ui().laboratory);
    shown.Tag("MatAnimace");
    tagged.emplace_back(&shown);
    // Hiding the page makes its children inactive in the hierarchy though their own switches stay
    // on, which is the case a search of active entities misses.
    hidden.SetActive(false);
    // Untagged and on the same hidden page: it must survive, which shows that removal goes by tag
    // and does not empty the page.
    Entity& other = scene.CreateEntity("other", &hidden);
    ASSERT_TRUE(Touch("UI.CloseLaboratory"));
    driver.Step();
    for (const EntityRef& e : tagged) EXPECT_FALSE(e);
    EXPECT_TRUE(EntityRef(&other));
}

}  // namespace
}  // namespace kes
