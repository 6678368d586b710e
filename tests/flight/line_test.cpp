// The aim line: the swing against its clock, stopping, hiding, the rocket's own turn, the set
// values and the launch vector, run through the real frame loop.
#include "flight/line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {
namespace {

constexpr float kDt = static_cast<float>(HeadlessDriver::kDefaultFrameTime);

struct AimScene {
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& rocket = scene.CreateEntity("rocket");
    // Not under the rocket, so its world rotation is exactly what the line set.
    Entity& miridlo = scene.CreateEntity("miridlo");
    Entity& marker = scene.CreateEntity("pozice", &miridlo);
    Line& line = rocket.AddComponent<Line>();

    AimScene() {
        line.miridlo = miridlo.Ref();
        line.pozice = marker.Ref();
        rocket.Rotation(45);
    }
    float Expected(float clock) const { return line.maxUhel * std::sin(clock / line.rychlost); }
};

TEST(Line, SwingFollowsTheSineOfItsClock) {
    struct Case {
        float rychlost, maxUhel;
        bool rotaceHrace;
    };
    for (const Case c : {Case{0.6f, 40, true}, Case{0.25f, 15, true}, Case{1.3f, 70, false}}) {
        SCOPED_TRACE(c.rychlost);
        AimScene s;
        s.line.rychlost = c.rychlost;
        s.line.maxUhel = c.maxUhel;
        s.line.rotaceHrace = c.rotaceHrace;
        float peak = 0;
        // Long enough for a whole swing of every case (2 pi x rychlost seconds).
        for (int frame = 1; frame <= 500; ++frame) {
            s.driver.Step();
            const float clock = frame * kDt;
            ASSERT_NEAR(s.line.casovac, clock, 1e-4f);
            const float angle = s.Expected(s.line.casovac);
            ASSERT_NEAR(s.line.Hodnota(), angle, 1e-4f);
            ASSERT_NEAR(s.miridlo.Rotation(), angle, 1e-4f);
            // The rocket's attitude is 45 degrees off the aim, or left alone.
            ASSERT_NEAR(s.rocket.Rotation(), c.rotaceHrace ? angle + 45 : 45, 1e-4f);
            peak = std::max(peak, std::fabs(angle));
        }
        EXPECT_NEAR(peak, c.maxUhel, c.maxUhel * 1e-3f);
    }
}

TEST(Line, StoppedLineKeepsClockAndRotationsAndResumesWhereItStopped) {
    struct Case {
        const char* name;
        void (*stop)(Line&);
        void (*start)(Line&);
        bool shownWhileStopped;
    };
    const Case cases[] = {
        {"Spusten hides", [](Line& l) { l.Spusten(false); }, [](Line& l) { l.Spusten(true); },
         false},
        {"Spusten2 keeps it shown", [](Line& l) { l.Spusten2(false); },
         [](Line& l) { l.Spusten2(true); }, true},
        {"field alone", [](Line& l) { l.spusten = false; }, [](Line& l) { l.spusten = true; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AimScene s;
        s.line.rotaceHrace = true;
        s.driver.Step(20);
        const float clock = s.line.casovac, aim = s.miridlo.Rotation(), turn = s.rocket.Rotation();

        c.stop(s.line);
        s.driver.Step(30);
        EXPECT_FALSE(s.line.spusten);
        EXPECT_FLOAT_EQ(s.line.casovac, clock);
        EXPECT_FLOAT_EQ(s.miridlo.Rotation(), aim);
        EXPECT_FLOAT_EQ(s.rocket.Rotation(), turn);
        EXPECT_EQ(s.miridlo.ActiveSelf(), c.shownWhileStopped);
        EXPECT_EQ(s.line.Aktivni(), c.shownWhileStopped);

        c.start(s.line);
        EXPECT_TRUE(s.miridlo.ActiveSelf());
        s.driver.Step();
        EXPECT_NEAR(s.line.casovac, clock + kDt, 1e-5f);
        EXPECT_NEAR(s.miridlo.Rotation(), s.Expected(clock + kDt), 1e-4f);
    }
}

TEST(Line, SetValuesTurnTheLineBySineOfTheValue) {
    struct Case {
        float value, degrees;
    };
    // The value is read as radians and its sine used as degrees: 45 leans the line by ~0.851.
    for (const Case c : {Case{45, 0.8509f}, Case{0, 0}, Case{kPi / 2, 1}, Case{-kPi / 6, -0.5f}}) {
        SCOPED_TRACE(c.value);
        AimScene s;
        s.driver.Step(10);
        const float clock = s.line.casovac;
        s.line.spusten = false;
        s.line.Hodnota(c.value);
        EXPECT_NEAR(s.miridlo.Rotation(), c.degrees, 1e-4f);
        EXPECT_FLOAT_EQ(s.line.casovac, clock);  // the clock is not touched

        s.miridlo.Rotation(30);
        s.line.StartovaciHodnota(c.value);
        EXPECT_NEAR(s.miridlo.Rotation(), c.degrees, 1e-4f);
        EXPECT_FLOAT_EQ(s.line.casovac, c.value);
        EXPECT_NEAR(s.line.StartovaciHodnota(), s.Expected(c.value), 1e-4f);
    }
}

TEST(Line, StartingValueZeroSwingsFromPhaseZero) {
    AimScene s;
    s.line.rotaceHrace = true;
    s.driver.Step(47);
    ASSERT_GT(std::fabs(s.miridlo.Rotation()), 1);

    s.line.StartovaciHodnota(0);
    EXPECT_FLOAT_EQ(s.miridlo.Rotation(), 0);
    EXPECT_FLOAT_EQ(s.line.Hodnota(), 0);
    s.driver.Step();
    EXPECT_NEAR(s.line.casovac, kDt, 1e-6f);
    EXPECT_NEAR(s.miridlo.Rotation(), s.line.maxUhel * std::sin(kDt / s.line.rychlost), 1e-4f);
    EXPECT_NEAR(s.rocket.Rotation(), s.miridlo.Rotation() + 45, 1e-4f);
}

TEST(Line, VectorIsTheNegatedMarkerPosition) {
    AimScene s;
    s.line.spusten = false;
    s.rocket.Position({3, 7, 0});
    s.miridlo.Position({3, 7, 0});
    s.miridlo.Rotation(20);
    s.marker.LocalPosition({0, -1.5f, 0});  // behind the rocket along the line
    const Vec3 marker = s.marker.Position();
    const Vec3 v = s.line.GetVector();
    EXPECT_FLOAT_EQ(v.x, -marker.x);
    EXPECT_FLOAT_EQ(v.y, -marker.y);
    // Added to the rocket's position it points from the marker through the rocket, along the aim.
    const Vec2 launch = (v + s.rocket.Position()).XY();
    EXPECT_NEAR(launch.Length(), 1.5f, 1e-5f);
    EXPECT_NEAR(Cross(launch, s.miridlo.Up()), 0, 1e-5f);
    EXPECT_GT(Dot(launch, s.miridlo.Up()), 0);

    s.line.pozice = {};
    EXPECT_EQ(s.line.GetVector(), Vec3{});  // no marker: no launch vector
}

}  // namespace
}  // namespace kes
