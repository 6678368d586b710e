// The game screen's power-up offer and the warp start's streaks as the scene builds them: hidden
// at first, handed to the rocket's power-up system, the button above the game's tap area while
// the offer shows, and touches going back to the game once it hides.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fight/power_up_system.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

constexpr const char* kUse = "PowerUpSystem.Tlacitko";

class PowerUpDialogTest : public test::GameFixture {
protected:
    void SetUp() override {
        test::PastFirstLaunch(store);
        store.SetInt("Tu", 1);
        store.SetInt("PocetWarpu", 2);
        Build();
    }
    PowerUpSystem& power() { return *rocket().GetComponent<PowerUpSystem>(); }
    Entity& dialog() { return *power().powerUpDialog; }
    Animator& anim() { return *power().powerUpDialogAnim; }
    Entity& button() { return power().tlacitko->GetEntity(); }

    void SetOpen(bool open) {
        anim().SetBool(open ? "Clsoe" : "Open", false);
        anim().SetBool(open ? "Open" : "Clsoe", true);
        driver.RunFor(0.4);
    }
    // What a touch at the middle of e would land on.
    Entity* TouchAt(const Entity& e) {
        const RectF r = e.GetComponent<RectTransform>()->ScreenRect();
        return EventSystem::Raycast(scene, {r.x + r.w / 2, r.y + r.h / 2}).entity;
    }
    Entity& tapArea() { return FindShownTapArea(scene)->GetEntity(); }
};

TEST_F(PowerUpDialogTest, BuiltHiddenOnTheGameScreenWithEveryReferenceSet) {
    const std::vector<std::pair<const char*, bool>> refs = {
        {"powerUpDialog", bool(power().powerUpDialog)},
        {"powerUpDialogAnim", bool(power().powerUpDialogAnim)},
        {"fastTravelEffect", bool(power().fastTravelEffect)},
        {"typPowerUpu", bool(power().typPowerUpu)},
        {"pocetPowerUpu", bool(power().pocetPowerUpu)},
        {"ikona", bool(power().ikona)},
        {"tlacitko", bool(power().tlacitko)},
        {"warpImage", bool(power().warpImage)},
        {"empImage", bool(power().empImage)},
    };
    for (const auto& [name, set] : refs) ASSERT_TRUE(set) << name;
    EXPECT_NE(power().warpImage, power().empImage);

    EXPECT_FALSE(dialog().ActiveSelf());
    EXPECT_FALSE(power().fastTravelEffect->ActiveSelf());
    EXPECT_EQ(dialog().Parent(), &*ui().gamePlay);
    EXPECT_EQ(power().fastTravelEffect->Parent(), &*ui().gamePlay);

    EXPECT_EQ(&anim().GetEntity(), &dialog());
    EXPECT_TRUE(anim().HasParameter("Open"));
    EXPECT_TRUE(anim().HasParameter("Clsoe"));
    EXPECT_EQ(power().tlacitko->OnClick().Names(), std::vector<std::string>{kUse});
    EXPECT_EQ(FindBoundControl(scene, kUse), nullptr);
}

// Open and close as the power-up system drives them, twice, so a second offer shows as well.
TEST_F(PowerUpDialogTest, OpenTakesTouchesAboveTheTapAreaAndCloseGivesThemBack) {
    StartRound();
    dialog().SetActive(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetOpen(true);
        EXPECT_EQ(FindBoundControl(scene, kUse), &*power().tlacitko);
        EXPECT_EQ(TouchAt(button()), &button());
        const RectF r = dialog().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 720 && r.y + r.h <= 1280);

        SetOpen(false);
        EXPECT_TRUE(dialog().ActiveSelf());
        EXPECT_TRUE(power().tlacitko->Interactable());  // hidden by its looks alone
        EXPECT_EQ(FindBoundControl(scene, kUse), nullptr);
        EXPECT_EQ(TouchAt(button()), &tapArea());
    }
}

TEST_F(PowerUpDialogTest, FastTravelEffectShowsWithoutTakingTouches) {
    StartRound();
    Entity& effect = *power().fastTravelEffect;
    effect.SetActive(true);
    driver.RunFor(0.5);
    EXPECT_GT(CanvasGroup::StateAt(effect).alpha, 0.5f);
    ASSERT_NE(FindShownTapArea(scene), nullptr);
    EXPECT_EQ(TouchAt(effect), &tapArea());
    // Wherever a streak is on screen just now, a touch there still launches the rocket.
    int onScreen = 0;
    for (const Image* line : effect.GetComponentsInChildren<Image>()) {
        const Entity& e = line->GetEntity();
        const RectF r = e.GetComponent<RectTransform>()->ScreenRect();
        const float y = r.y + r.h / 2;
        if (y < 0 || y > 1280) continue;
        ++onScreen;
        EXPECT_EQ(TouchAt(e), &tapArea()) << e.Name();
    }
    EXPECT_GT(onScreen, 1);
}

// The mirrored layout, switched in the menu, puts the offer in the lower left from the next
// round on, as far from the left edge as it was from the right, and it works there; switched
// back, the next round has it on the right again.
TEST_F(PowerUpDialogTest, TheMirroredLayoutMovesTheOfferToTheOtherCornerFromTheNextRound) {
    store.SetInt("StarterPack", 1);
    auto shownRect = [&] {
        StartRound();
        power().StartPowerUp(true);
        power().Otevrit();
        driver.RunFor(0.4);
        EXPECT_EQ(TouchAt(button()), &button());
        const RectF r = dialog().GetComponent<RectTransform>()->ScreenRect();
        // Back to the menu as from the game-over screen, which the game screen has left.
        ui().gamePlay->SetActive(false);
        power().Zavrit();
        power().Restart();
        ui().RestartGame();
        hrac().RestartGame();
        driver.RunFor(0.5);
        return r;
    };
    const RectF right = shownRect();
    nastaveni().Zrcadlit();
    const RectF left = shownRect();
    nastaveni().Zrcadlit();
    const RectF again = shownRect();

    EXPECT_GT(right.x, 360);
    EXPECT_LT(left.x + left.w, 360);
    EXPECT_NEAR(left.x, 720 - (right.x + right.w), 0.5f);
    EXPECT_NEAR(left.y, right.y, 0.5f);
    EXPECT_NEAR(again.x, right.x, 0.5f);
}

// A round that ends from the game-over screen withdraws the offer while the game screen is away;
// the next round's game screen must not show it again, dead, over the rocket's taps.
TEST_F(PowerUpDialogTest, OfferWithdrawnWhileTheGameScreenIsAwayStaysHidden) {
    StartRound();
    power().StartPowerUp(true);
    power().Otevrit();
    driver.RunFor(0.4);
    ASSERT_EQ(FindBoundControl(scene, kUse), &*power().tlacitko);

    ui().gamePlay->SetActive(false);
    power().Zavrit();
    power().Restart();
    ui().gamePlay->SetActive(true);
    driver.RunFor(0.4);
    EXPECT_EQ(TouchAt(button()), &tapArea());
}

}  // namespace
}  // namespace kes
