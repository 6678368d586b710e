// The start screen's tap hints: one at a time, every 0.9 s, alternating, inside their area.
#include <gtest/gtest.h>

#include "flight/start_tap_anim_script.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/scripted_random.h"

namespace kes {
namespace {

class StartTapTest : public ::testing::Test {
protected:
    StartTapTest() {
        random.FallBackToSeed(3);
        scene.GetServices().random = &random;
        Entity& canvas = scene.CreateEntity("canvas");
        canvas.AddComponent<Canvas>();
        buttons = &scene.CreateEntity("HlavniTlacitka", &canvas);
        buttons->AddComponent<RectTransform>().FillParent();
        tap = &Hint("tap");
        tap2 = &Hint("tap2");
        hints = &buttons->AddComponent<StartTapAnimScript>();
        hints->tap = tap;
        hints->tap2 = tap2;
    }
    Entity& Hint(const char* name) {
        Entity& e = scene.CreateEntity(name, buttons);
        e.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{80, 80});
        e.SetActive(false);  // as the scene builds them
        return e;
    }
    int Shown() { return tap->ActiveSelf() + tap2->ActiveSelf(); }

    ScriptedRandom random;
    Scene scene;
    HeadlessDriver driver{scene};
    Entity* buttons = nullptr;
    Entity* tap = nullptr;
    Entity* tap2 = nullptr;
    StartTapAnimScript* hints = nullptr;
};

TEST_F(StartTapTest, OneHintAtATimeAlternatingInsideTheArea) {
    driver.Step();
    EXPECT_EQ(Shown(), 0);
    hints->Spustit(true);
    driver.RunFor(0.88);
    EXPECT_EQ(Shown(), 0);
    driver.RunFor(0.05);
    EXPECT_TRUE(tap2->ActiveSelf());  // the first hint is the second image
    Entity* expected = tap;
    for (int i = 0; i < 40; ++i) {
        driver.RunFor(0.9);
        ASSERT_EQ(Shown(), 1);
        EXPECT_TRUE(expected->ActiveSelf());
        const Vec2 at = expected->GetComponent<RectTransform>()->AnchoredPosition();
        EXPECT_GE(at.x, -292);
        EXPECT_LE(at.x, 290);
        EXPECT_GE(at.y, -103);
        EXPECT_LE(at.y, 69);
        expected = expected == tap ? tap2 : tap;
    }
    EXPECT_TRUE(random.WasAsked(-292, 291));
    EXPECT_TRUE(random.WasAsked(-103, 70));
}

TEST_F(StartTapTest, StoppingShowsOneLastHintAndReenablingHidesThem) {
    driver.Step();
    hints->Spustit(true);
    driver.RunFor(1.0);
    hints->Spustit(false);
    driver.RunFor(1.0);
    EXPECT_EQ(Shown(), 1);  // the running routine showed one more and ended
    driver.RunFor(3.0);
    EXPECT_EQ(Shown(), 1);
    buttons->SetActive(false);
    buttons->SetActive(true);
    driver.Step();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(StartTapTest, StartingTwiceRunsTwoChains) {
    driver.Step();
    hints->Spustit(true);
    driver.RunFor(0.3);
    hints->Spustit(true);
    const size_t asked = random.IntRanges().size();
    driver.RunFor(1.7);
    // Two chains side by side: hints at 0.9, 1.2 and 1.8 s (one chain alone: 0.9 and 1.8), each
    // a pair of draws.
    EXPECT_EQ(random.IntRanges().size() - asked, 6u);
}

}  // namespace
}  // namespace kes
