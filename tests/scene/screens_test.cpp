/*
 * Plays one round from the menu through a scored flight, a crash and the wait after it, printing
 * the music, score, robot and continue state along the way. Only the start press is asserted;
 * everything else is there to be read in the output. Each stage builds on the one before, so the
 * steps and waits must keep their order.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/circle_collider2d.h"
#include "platform/input.h"
#include "platform/ui/controls.h"
#include "support/game_fixture.h"

namespace kes {
namespace {
class DebugTest : public test::GameFixture {};
TEST_F(DebugTest, Music) {
    store.SetInt("Tu", 1);
    store.SetInt("PocetRobotu", 3);
    Build();
    std::printf("music playing after build %d\n", nastaveni().zvukPozadi->IsPlaying());
    ASSERT_TRUE(PressBound(scene, "UI.StartGame"));
    driver.Step();
    driver.RunFor(0.5);
    ClearCourse();
    driver.RunFor(5.0);
    std::printf("tl %d active %d score %d\n", udalosti().Tlacitko(), rocket().ActiveSelf(), score().GetScore());
    udalosti().Tap();
    driver.RunFor(1.05);
    ClearCourse();
    std::printf("tl %d active %d score %d pos %f\n", udalosti().Tlacitko(), rocket().ActiveSelf(), score().GetScore(), rocket().Position().y);
    std::printf("score %d robots %d price %d\n", score().GetScore(), store.GetInt("PocetRobotu"), hrac().PocetPokracovani());
    // Queued before the crash so that the draw finds it: 0 means no second chance, and the round
    // really ends.
    random.PushInts({0});
    Entity& wall = scene.CreateEntity("wall");
    wall.Tag("Prekazka");
    wall.Position(rocket().Position());
    wall.AddComponent<CircleCollider2D>(0.5f);
    driver.Step(2);
    scene.Destroy(wall);
    driver.Step();
    std::printf("gameover %d active %d\n", ui().GameOver(), rocket().ActiveSelf());
    driver.RunFor(5.0);
    // ActiveSelf is the button's own switch, while ActiveInHierarchy also needs its parents
    // active, so the last two numbers can differ.
    std::printf("paused %d goscreen %d cont %d contH %d\n", nastaveni().zvukPozadi->IsPaused(), ui().gameOverScreen->ActiveInHierarchy(), ui().continueButton->ActiveSelf(), ui().continueButton->ActiveInHierarchy());
    std::printf("found %p\n", (void*)FindBoundControl(scene, "Hrac.Continue"));
}
}
}
