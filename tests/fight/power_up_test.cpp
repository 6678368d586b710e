// The power-up dialog: when it offers what, what its button spends, and the warp start it sets
// off after the round's first point.
#include <gtest/gtest.h>

#include "fight/power_up_system.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class PowerUpTest : public test::GameFixture {
protected:
    PowerUpSystem& power() { return *rocket().GetComponent<PowerUpSystem>(); }
    bool Param(const char* name) { return power().powerUpDialogAnim->GetBool(name); }
    bool ButtonLive() { return power().tlacitko->Interactable(); }
};

TEST_F(PowerUpTest, OffersOnlyWhatIsOwnedAndKeepsTheKindWhileOpen) {
    BuildAndStart();
    power().StartPowerUp(true);
    power().Otevrit();  // no warp start owned: nothing shows
    EXPECT_FALSE(power().otevreno);
    EXPECT_FALSE(power().powerUpDialog->ActiveSelf());

    store.SetInt("PocetWarpu", 1);
    power().Otevrit();
    EXPECT_TRUE(power().otevreno);
    EXPECT_TRUE(power().powerUpDialog->ActiveSelf());
    EXPECT_EQ(power().typPowerUpu->String(), "WARP START");
    EXPECT_EQ(power().pocetPowerUpu->String(), "1");
    EXPECT_TRUE(Param("Open"));
    EXPECT_FALSE(Param("Clsoe"));
    EXPECT_TRUE(ButtonLive());
    // A second offer while open does not switch the kind.
    store.SetInt("PocetEMP", 4);
    power().StartPowerUp(false);
    power().Otevrit();
    EXPECT_EQ(power().typPowerUpu->String(), "WARP START");

    power().Zavrit();
    EXPECT_FALSE(power().otevreno);
    EXPECT_FALSE(ButtonLive());
    EXPECT_FALSE(Param("Open"));
    EXPECT_TRUE(Param("Clsoe"));
    EXPECT_TRUE(power().powerUpDialog->ActiveSelf());  // its animator hides it
    power().Otevrit();
    EXPECT_EQ(power().typPowerUpu->String(), "EMP");
    EXPECT_EQ(power().pocetPowerUpu->String(), "4");
}

TEST_F(PowerUpTest, ClosingWithTheDialogInactiveOnlyKillsTheButton) {
    BuildAndStart();
    ASSERT_FALSE(power().powerUpDialog->ActiveSelf());
    power().Zavrit();
    EXPECT_FALSE(ButtonLive());
    EXPECT_FALSE(power().otevreno);
    EXPECT_FALSE(Param("Clsoe"));
}

TEST_F(PowerUpTest, PressWhileBarredSpendsNothing) {
    store.SetInt("PocetWarpu", 1);
    BuildAndStart();
    power().Otevrit();
    power().Povoleno(false);
    power().Tlacitko();
    EXPECT_EQ(store.GetInt("PocetWarpu"), 1);
    EXPECT_FALSE(udalosti().PowerUpStart());
}

// A damaged stock counts as none; a press for a kind the player has none of (the kind switched
// under an open dialog) leaves the count at 0, not below.
TEST_F(PowerUpTest, StocksNeverGoBelowZero) {
    store.SetInt("PocetEMP", -3);
    BuildAndStart();
    power().StartPowerUp(false);
    power().Otevrit();
    EXPECT_FALSE(power().otevreno);
    store.SetInt("PocetWarpu", 1);
    store.SetInt("PocetEMP", 0);
    power().StartPowerUp(true);
    power().Otevrit();
    ASSERT_TRUE(power().otevreno);
    power().StartPowerUp(false);
    power().Tlacitko();
    EXPECT_EQ(store.GetInt("PocetEMP"), 0);
    EXPECT_EQ(store.GetInt("PocetWarpu"), 1);
}

TEST_F(PowerUpTest, WarpStartIsOfferedAfterTheFirstPointAndSkipsAhead) {
    store.SetInt("PocetWarpu", 1);
    BuildAndStart();
    ClearCourse();
    EXPECT_FALSE(power().otevreno);  // not at the round's start
    udalosti().Tap();
    driver.RunFor(1.05);
    ASSERT_EQ(score().GetScore(), 1);
    ASSERT_TRUE(power().otevreno);
    EXPECT_EQ(power().typPowerUpu->String(), "WARP START");
    ClearCourse();
    driver.RunFor(0.4);  // the dialog slides in

    const float startY = rocket().Position().y;
    ASSERT_TRUE(PressBound(scene, "PowerUpSystem.Tlacitko"));
    EXPECT_EQ(store.GetInt("PocetWarpu"), 0);
    EXPECT_TRUE(power().fastTravelEffect->ActiveSelf());
    EXPECT_FALSE(power().otevreno);
    EXPECT_EQ(score().GetScore(), 2);
    driver.RunFor(2.05);
    EXPECT_FALSE(power().fastTravelEffect->ActiveSelf());
    EXPECT_FALSE(udalosti().PowerUpStart());
    EXPECT_EQ(rocket().GetComponent<Rigidbody2D>()->Velocity(), Vec2(0, 0));
    // Twice an ordinary flight's length, and 2 + k stages for k in 2..9 without multiples of 5.
    EXPECT_NEAR(rocket().Position().y - startY, 2 * hrac().GetVyslednaPozice().y, 0.1f);
    const int s = score().GetScore();
    EXPECT_TRUE(s >= 4 && s <= 11 && (s - 2) % 5 != 0) << s;
    driver.RunFor(0.35);
    EXPECT_TRUE(udalosti().Tlacitko());
    // The offer does not come back: the stock is spent.
    EXPECT_FALSE(power().otevreno);
}

TEST_F(PowerUpTest, ATapInsteadWithdrawsTheOffer) {
    store.SetInt("PocetWarpu", 1);
    BuildAndStart();
    ClearCourse();
    udalosti().Tap();
    driver.RunFor(1.05);
    ASSERT_TRUE(power().otevreno);
    ClearCourse();
    udalosti().Tap();
    EXPECT_FALSE(power().otevreno);
    EXPECT_FALSE(ButtonLive());
    EXPECT_EQ(store.GetInt("PocetWarpu"), 1);
}

}  // namespace
}  // namespace kes
