// The background: colour draws that never repeat, the leapfrog with its seam rule, the restart
// layout and the canvas following the rocket sideways, on a world canvas in the real scene.
#include "flight/bg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_driver.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "support/scripted_random.h"

namespace kes {
namespace {

const Color32 kPalette[] = {{129, 28, 28, 255},
                            {42, 103, 116, 255},
                            {141, 79, 0, 255},
                            {30, 113, 48, 255},
                            {117, 72, 164, 255}};
constexpr float kPanelH = 25;

Color32 Bytes(Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Entity& Panel(Scene& scene, Entity& canvas, const char* name) {
    Entity& e = scene.CreateEntity(name, &canvas);
    e.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{19.38f, kPanelH},
                                  Vec2{0, 0});
    e.AddComponent<RawImage>();
    return e;
}

// The manager is wired while inactive, so BG meets its panels when it is created.
struct BackgroundScene {
    explicit BackgroundScene(std::initializer_list<int> draws) {
        scene.GetServices().random = &random;
        random.PushInts(draws);
        canvas.AddComponent<Canvas>(Canvas::RenderMode::World);
        trigger.Tag("NextBG");
        trigger.AddComponent<BoxCollider2D>(Vec2{60, 1});
        trigger.AddComponent<Rigidbody2D>();
        manager.SetActive(false);
        BG& b = manager.AddComponent<BG>();
        b.img = gradient.GetComponent<RawImage>();
        b.bg = solid.GetComponent<RawImage>();
        b.hrac = rocket.Ref();
        b.canv = canvas.Ref();
        b.next = trigger.Ref();
        gradient.LocalPosition({-9.69f, -10, 0});
        solid.LocalPosition({-9.69f, 15, 0});
        manager.SetActive(true);
    }

    BG& Bg() { return *manager.GetComponent<BG>(); }
    Color32 GradientBottom() { return Bytes(Bg().backgroundTexture->GetPixel(0, 1)); }
    Color32 GradientTop() { return Bytes(Bg().backgroundTexture->GetPixel(0, 0)); }
    Color32 Solid() { return Bytes(solid.GetComponent<RawImage>()->GetColor()); }

    Scene scene;
    ScriptedRandom random;
    HeadlessDriver driver{scene};
    Entity& rocket = scene.CreateEntity("rocket");
    Entity& canvas = scene.CreateEntity("bgCanvas");
    Entity& gradient = Panel(scene, canvas, "gradient");
    Entity& solid = Panel(scene, canvas, "solid");
    Entity& trigger = scene.CreateEntity("next");
    Entity& manager = scene.CreateEntity("manager");
};

void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BG, CreatedWithItsPaletteAndAClampedBilinearTwoPixelTexture) {
    BackgroundScene s({3, 1});
    BG& b = s.Bg();
    EXPECT_THAT(b.barvy, ::testing::ElementsAreArray(kPalette));
    ASSERT_TRUE(b.backgroundTexture);
    EXPECT_EQ(b.backgroundTexture->Width(), 1);
    EXPECT_EQ(b.backgroundTexture->Height(), 2);
    EXPECT_EQ(b.backgroundTexture->Wrap(), WrapMode::Clamp);
    EXPECT_EQ(b.backgroundTexture->Filter(), FilterMode::Bilinear);
    EXPECT_EQ(s.gradient.GetComponent<RawImage>()->GetPicture(), b.backgroundTexture);
    EXPECT_EQ(BG::Convertor({255, 0, 51, 102}), (Color{1, 0, 0.2f, 0.4f}));
}

TEST(BG, EachColourDrawDiffersFromThePreviousOne) {
    // Every row: what the generator answers (repeats of the previous index first), which end
    // the solid panel shows, and the palette indices the gradient runs between.
    struct Step {
        std::initializer_list<int> draws;
        bool stav;
        int bottom, top;
    };
    const Step steps[] = {
        {{3, 3, 0}, true, 3, 0},
        {{0, 0, 0, 4}, false, 0, 4},
        {{2}, true, 4, 2},
    };
    // Creation: the first colour (1), then two repeats of it before 3.
    BackgroundScene s({1, 1, 1, 3});
    EXPECT_EQ(s.Bg().predchoziIndex, 1);
    EXPECT_EQ(s.Bg().indexBarvy, 3);
    EXPECT_EQ(s.GradientBottom(), kPalette[1]);
    EXPECT_EQ(s.GradientTop(), kPalette[3]);
    EXPECT_EQ(s.Solid(), kPalette[3]);
    size_t asked = 4;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.top);
        s.random.PushInts(st.draws);
        s.Bg().GenerujBarvy(st.stav);
        asked += st.draws.size();
        EXPECT_EQ(s.random.IntRanges().size(), asked);  // stops at the first different index
        EXPECT_EQ(s.Bg().predchoziIndex, st.bottom);
        EXPECT_EQ(s.Bg().indexBarvy, st.top);
        EXPECT_EQ(s.Bg().predchoziBarva, kPalette[st.bottom]);
        EXPECT_EQ(s.Bg().aktualniBarva, kPalette[st.top]);
        EXPECT_EQ(s.GradientBottom(), kPalette[st.bottom]);
        EXPECT_EQ(s.GradientTop(), kPalette[st.top]);
        EXPECT_EQ(s.Solid(), kPalette[st.stav ? st.bottom : st.top]);
    }
    for (const auto& r : s.random.IntRanges()) EXPECT_EQ(r, (ScriptedRandom::IntRange{0, 5}));
}

TEST(BG, LeapfrogKeepsTheSeamOneColourAndTheTriggerAboveTheMovedPanel) {
    BackgroundScene s({0, 1});
    s.random.FallBackToSeed(11);
    s.rocket.Position({4, 0, 0});
    s.driver.Step();  // the canvas moves under the rocket; panels stay where the canvas puts them
    s.Bg().Restart();
    s.rocket.Position({-6.5f, 0, 0});
    s.driver.Step();
    bool zmena = false;
    for (int step = 1; step <= 24; ++step) {
        SCOPED_TRACE(step);
        zmena = !zmena;  // the rocket toggles its flag at every contact, starting from false
        const Color32 shown = s.Solid();
        const Color32 top = s.GradientTop();
        s.Bg().ZmenPoziciGradientu(zmena);
        Entity& moved = zmena ? s.gradient : s.solid;
        Entity& other = zmena ? s.solid : s.gradient;
        // Edge to edge above the other panel.
        EXPECT_NEAR(moved.LocalPosition().y, other.LocalPosition().y + kPanelH, 1e-3f);
        EXPECT_FLOAT_EQ(moved.LocalPosition().x, -9.69f);
        ExpectAt(s.trigger.Position(), {moved.Position().x, moved.Position().y + 10, 0});
        if (zmena) {
            // Gradient above: it starts at the colour the solid panel shows and moves on.
            EXPECT_EQ(s.Solid(), shown);
            EXPECT_EQ(s.GradientBottom(), s.Solid());
            EXPECT_NE(s.GradientTop(), s.GradientBottom());
        } else {
            // Solid above: it takes the colour the gradient below ends on.
            EXPECT_EQ(s.GradientTop(), top);
            EXPECT_EQ(s.Solid(), s.GradientTop());
        }
    }
    // Twelve full rounds: both panels climbed 12 x 50 units from the start layout.
    EXPECT_NEAR(s.gradient.LocalPosition().y, -10 + 12 * 2 * kPanelH, 1e-2f);
    EXPECT_NEAR(s.solid.LocalPosition().y, 15 + 12 * 2 * kPanelH, 1e-2f);
}

TEST(BG, RestartPutsTriggerPanelsAndCanvasBackWhateverHappenedBefore) {
    struct Case {
        const char* name;
        int leapfrogs;
        Vec3 rocket;
    };
    for (const Case c : {Case{"fresh", 0, {0, 0, 0}}, Case{"after one jump", 1, {3, 30, 0}},
                         Case{"after many", 9, {-12, 240, 0}}}) {
        SCOPED_TRACE(c.name);
        BackgroundScene s({2, 4});
        s.random.FallBackToSeed(3);
        s.canvas.Position({1, 2, 3});
        s.trigger.Position({50, -8, 0});
        for (int i = 0; i < c.leapfrogs; ++i) s.Bg().ZmenPoziciGradientu(i % 2 == 0);
        s.rocket.Position(c.rocket);
        s.driver.Step();

        const int current = s.Bg().indexBarvy;
        s.Bg().Restart();
        ExpectAt(s.canvas.Position(), {0, 0, 0});
        ExpectAt(s.gradient.LocalPosition(), {-9.69f, -10, 0});
        ExpectAt(s.solid.LocalPosition(), {-9.69f, 15, 0});
        ExpectAt(s.trigger.Position(), {0.17f, 26.4f, 0});
        // The gradient runs on from the current colour; the solid panel above shows the new one.
        EXPECT_EQ(s.GradientBottom(), kPalette[current]);
        EXPECT_NE(s.GradientTop(), s.GradientBottom());
        EXPECT_EQ(s.Solid(), s.GradientTop());
    }
}

TEST(BG, CanvasFollowsTheRocketSidewaysOnly) {
    BackgroundScene s({0, 1});
    s.canvas.Position({0, 4, 2});
    for (Vec3 rocket : {Vec3{7.5f, 40, 0}, Vec3{-3, -2, 5}, Vec3{0, 100, 0}}) {
        s.rocket.Position(rocket);
        s.driver.Step();
        ExpectAt(s.canvas.Position(), {rocket.x, 4, 2});
    }
}

}  // namespace
}  // namespace kes
