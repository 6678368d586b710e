// The camera rig: the one-second zoom, the eased follow, and the spherical interpolation under it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flight/nastaveni_kamery.h"
#include "flight/slerp.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

namespace kes {
namespace {

// One frame of the driver, 1/60 s, so 60 steps make the full second that a zoom lasts.
constexpr float kDt = static_cast<float>(HeadlessDriver::kDefaultFrameTime);

// Members are built in declaration order: the scene has to exist before the driver and the
// entities taken from it, and the references stay usable only as long as this struct lives.
struct RigScene {
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& rocket = scene.CreateEntity("rocket");
    Entity& cam = scene.CreateEntity("camera");
    Camera& camera = cam.AddComponent<Camera>();
    NastaveniKamery& rig = cam.AddComponent<NastaveniKamery>();

    RigScene() {
        rig.hrac = rocket.Ref();
        cam.Position({0, 0, -10});
    }
    float Size() const { return camera.OrthographicSize(); }
};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Start size and target size are both 5, so a new rig has no zoom pending.
TEST(NastaveniKamery, CreatedWithMenuOffsetAndRate) {
    RigScene s;
    EXPECT_FLOAT_EQ(s.rig.Offset(), 0.8f);
    EXPECT_FLOAT_EQ(s.rig.Rychlost(), 1.5f);
    EXPECT_FLOAT_EQ(s.rig.vzdalenost, 5);
    EXPECT_FLOAT_EQ(s.rig.vzdalenostCil, 5);
}

TEST(NastaveniKamery, ZoomOutAndBackTakeOneSecondEachAndEndOnTheTarget) {
    RigScene s;
    s.rig.SetZmena(6);
    for (int frame = 1; frame <= 60; ++frame) {
        s.driver.Step();
        // The size moves linearly with time: frame 30 on the way out expects 5 + 30/60 = 5.5.
        ASSERT_NEAR(s.Size(), 5 + frame * kDt, 1e-4f) << frame;
    }
    // Compared exactly, unlike the frames before: the last frame has to land on the target itself,
    // not on a sum of rounded steps.
    EXPECT_EQ(s.Size(), 6);
    s.rig.SetZmena(5);
    for (int frame = 1; frame <= 60; ++frame) {
        s.driver.Step();
        ASSERT_NEAR(s.Size(), 6 - frame * kDt, 1e-4f) << frame;
    }
    EXPECT_EQ(s.Size(), 5);
    const float doba = s.rig.doba;
    s.driver.Step(10);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(s.rig.doba, doba);  // a finished zoom does nothing until the next one
}

TEST(NastaveniKamery, NewZoomStartsOverFromTheSizeReached) {
    RigScene s;
    s.rig.SetZmena(6);
    s.driver.Step(30);
    ASSERT_NEAR(s.Size(), 5.5f, 1e-4f);
    s.rig.SetZmena(5);
    // The size reached becomes the new start and the second begins again, so 30 frames later half
    // of the remaining 0.5 is covered: 5.25.
    EXPECT_NEAR(s.rig.vzdalenost, 5.5f, 1e-4f);
    s.driver.Step(30);
    EXPECT_NEAR(s.Size(), 5.25f, 1e-4f);
    s.driver.Step(30);
    EXPECT_EQ(s.Size(), 5);
}

TEST(NastaveniKamery, ZoomToCurrentOrUnusableSizeChangesNothing) {
    test::LogCapture quiet;
    // 5 is the size already shown; zero, a negative size and NaN cannot be zoomed to. NaN needs
    // its own case because every ordered comparison with it is false.
    for (float size : {5.0f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        RigScene s;
        s.rig.SetZmena(size);
        s.driver.Step(90);
        EXPECT_EQ(s.Size(), 5);
        EXPECT_EQ(s.rig.vzdalenostCil, 5);
        EXPECT_EQ(s.rig.doba, 0);
    }
}

TEST(NastaveniKamery, FollowLandsInOneFrameWhenRateTimesFrameReachesOne) {
    struct Case {
        float rychlost, offset;
        Vec3 rocket;
    };
    // Rate times frame time gives 1, about 16.7 and 1.5. The fraction is capped at 1, so even the
    // second row lands on its target instead of flying past it.
    const Case cases[] = {
        {60, 0.8f, {2, 3, 0}},       // exactly one frame's worth
        {1000, -3.7f, {-4, 12, 0}},  // far past it
        {90, 0, {0, -1, 0}},         // onto the view axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rychlost);
        RigScene s;
        s.cam.Position({5, 40, -10});
        s.rig.Rychlost(c.rychlost);
        s.rig.Offset(c.offset);
        s.rocket.Position(c.rocket);
        s.driver.Step();
        // The aim point is one unit plus the offset above the rocket, at the camera's own depth.
        // The last row gives -1 + 1 + 0 = 0, straight ahead on the z axis.
        const Vec3 target{c.rocket.x, c.rocket.y + 1 + c.offset, -10};
        ExpectNear(s.rig.cil, target, 1e-6f);
        ExpectNear(s.cam.Position(), target, 1e-5f);
    }
}

TEST(NastaveniKamery, FollowEasesTowardAPointAboveTheRocket) {
    RigScene s;
    s.rocket.Position({3, 20, 0});
    const Vec3 target{3, 21.8f, -10};
    float gap = Distance(s.cam.Position(), target);
    // Each frame covers 1/40 of what is left, so 0.975 to the power 120, about 5 %, remains. The
    // 10 % bound below leaves room for the curved path.
    for (int frame = 0; frame < 120; ++frame) {
        s.driver.Step();
        const float now = Distance(s.cam.Position(), target);
        ASSERT_LT(now, gap) << frame;
        gap = now;
    }
    // 1.5 x 1/60 of the way each frame: about 95 % of it is covered in two seconds.
    EXPECT_LT(gap, 0.1f * Distance(Vec3{0, 0, -10}, target));
    EXPECT_GT(gap, 0.0f);
}

TEST(Slerp, TurnsTheDirectionAndMovesTheLengthByTheFraction) {
    struct Case {
        const char* name;
        Vec3 a, b;
        float t;
        Vec3 expected;
    };
    const float r = std::sqrt(0.5f);
    // Direction and length are blended separately: lengths 2 and 4 give 3 at 45 degrees, where a
    // straight blend would give {1, 2, 0}. A zero vector has no direction, so those rows expect
    // the straight blend, and t is held to 0..1.
    const Case cases[] = {
        {"quarter turn halfway", {2, 0, 0}, {0, 4, 0}, 0.5f, Vec3{r, r, 0} * 3},
        {"same direction", {0, 0, -10}, {0, 0, -20}, 0.25f, {0, 0, -12.5f}},
        {"from zero", {0, 0, 0}, {4, 0, -8}, 0.5f, {2, 0, -4}},
        {"to zero", {4, 2, 0}, {0, 0, 0}, 0.25f, {3, 1.5f, 0}},
        {"t below 0", {1, 2, 3}, {-3, 0, 1}, -0.5f, {1, 2, 3}},
        {"t past 1", {1, 2, 3}, {-3, 0, 1}, 7, {-3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Slerp(c.a, c.b, c.t), c.expected, 1e-5f);
    }
}

// At 180 degrees the turning plane is undefined and the usual division by the sine breaks down.
// Any perpendicular will do, so only the right angle and the length are checked: lengths 3 and 9
// average to 6, twice the first.
TEST(Slerp, OppositeDirectionsTurnThroughAPerpendicular) {
    for (Vec3 a : {Vec3{0, 0, -10}, Vec3{3, 0, 0}, Vec3{1, -2, 2}}) {
        const Vec3 b = a * -3;
        const Vec3 mid = Slerp(a, b, 0.5f);
        ASSERT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.y) && std::isfinite(mid.z));
        EXPECT_NEAR(mid.Length(), 2 * a.Length(), 1e-4f);
        EXPECT_NEAR(mid.x * a.x + mid.y * a.y + mid.z * a.z, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace kes
