// The game screen as the player meets it: the tap area flies the rocket, and until the menu
// exists a tap on a finished round starts the next one.
#include <gtest/gtest.h>

#include "platform/circle_collider2d.h"
#include "platform/ui/controls.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class GameScreenTest : public test::GameFixture {};

TEST_F(GameScreenTest, TapsFlyAndATapAfterACrashStartsTheNextRound) {
    store.SetInt("Tu", 1);
    game = BuildGameScene(scene);  // the run command's scene: the round starts by itself
    driver.RunFor(0.6);
    ASSERT_TRUE(udalosti().Tlacitko());
    ClearCourse();
    ASSERT_TRUE(TapGameScreen(scene));
    driver.Step();
    EXPECT_EQ(score().GetScore(), 1);
    driver.RunFor(1.1);

    Entity& wall = scene.CreateEntity("wall");
    wall.Tag("Prekazka");
    wall.Position(rocket().Position());
    wall.AddComponent<CircleCollider2D>(0.5f);
    driver.Step(2);
    scene.Destroy(wall);
    ASSERT_FALSE(rocket().ActiveSelf());
    // Within the 0.25 s before the round is over on screen a tap does nothing.
    TapGameScreen(scene);
    driver.Step();
    EXPECT_FALSE(rocket().ActiveSelf());
    driver.RunFor(0.3);
    ASSERT_TRUE(ui().GameOverScreen());
    TapGameScreen(scene);
    driver.Step();
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(rocket().Position(), Vec3(0, 0, 0));
    EXPECT_EQ(score().GetScore(), 0);
    EXPECT_EQ(Count("Prekazka_rodic") + Count("EnemyShipRodic"), 1u);
    EXPECT_NEAR(bg().next->Position().y, 26.4f, 1e-4f);
    driver.RunFor(0.5);
    EXPECT_TRUE(udalosti().Tlacitko());
}

}  // namespace
}  // namespace kes
