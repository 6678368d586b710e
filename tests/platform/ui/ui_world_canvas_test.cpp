// A canvas standing in the world: where its widgets land (entity, scale, not the camera) and
// how touches reach them through the main camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "support/log_capture.h"

namespace kes {
namespace {

// Stands a canvas in the world with one panel and checks where the panel is drawn and where it can
// be touched. The drawing tests move or scale the canvas entity and read the quad back through
// DrawnRect, without stepping a frame. The touch test goes the other way: it turns world points
// into screen points through the camera, queues them as input and steps the driver so that the
// button can react.
constexpr Vec2 kView{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};

struct WorldCanvasScene {
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& cam = scene.CreateEntity("camera");
    Entity& root = scene.CreateEntity("bgCanvas");
    Canvas& canvas = root.AddComponent<Canvas>(Canvas::RenderMode::World);
    // Anchored at the canvas centre by its bottom-left corner, as background panels are.
    Entity& panel = scene.CreateEntity("panel", &root);

    WorldCanvasScene() {
        cam.AddComponent<Camera>().OrthographicSize(6);
        // The panel, at x -9.69..9.69 and y -10..15, is far outside this camera's view, so the
        // drawing tests would notice if the camera affected its place.
        cam.Position({-30, 55, -10});
        panel.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{19.38f, 25},
                                          Vec2{0, 0});
        // Puts the panel's bottom-left corner half its width left of the canvas centre: 19.38 / 2
        // = 9.69.
        panel.LocalPosition({-9.69f, -10, 0});
        panel.AddComponent<Image>();
    }
    RectF DrawnRect() {
        DrawList list;
        canvas.Draw(list);
        EXPECT_EQ(list.Size(), 1u);
        // A fatal assertion cannot be used in a function that returns a value, so this return
        // keeps an empty list from being indexed.
        if (list.Size() != 1) return {};
        const DrawItem& item = list.Items()[0];
        EXPECT_EQ(item.space, DrawSpace::World);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& c : item.quad.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        EXPECT_GT(item.quad.corners[0].y, item.quad.corners[3].y);  // top-left is up in the world
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST(UiWorldCanvas, CanvasUnitsAreWorldUnitsFromTheEntityTimesItsScale) {
    struct Case {
        const char* name;
        Vec3 at, scale;
        RectF expected;  // world units, y up
    };
    // Only the size of the x scale counts, for both axes. With {2, 3} at (10, 20) the bottom edge
    // is 20 - 10 * 2 = 0 and the height 25 * 2 = 50; with -0.5 the width is 19.38 * 0.5 = 9.69.
    const Case cases[] = {
        {"at the origin", {0, 0, 0}, {1, 1, 1}, {-9.69f, -10, 19.38f, 25}},
        {"moved, z ignored", {4.5f, 300, 7}, {1, 1, 1}, {4.5f - 9.69f, 290, 19.38f, 25}},
        {"scaled by x", {10, 20, 0}, {2, 3, 1}, {10 - 19.38f, 0, 38.76f, 50}},
        {"mirrored scale keeps it upright", {0, 0, 0}, {-0.5f, 1, 1}, {-4.845f, -5, 9.69f, 12.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldCanvasScene s;
        s.root.Position(c.at);
        s.root.LocalScale(c.scale);
        const RectF r = s.DrawnRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
        EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
    }
}

TEST(UiWorldCanvas, UnusableScaleIsReportedOnceAndReadAsOne) {
    test::LogCapture log(LogLevel::Warning);
    WorldCanvasScene s;
    s.root.LocalScale({0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        const RectF r = s.DrawnRect();
        EXPECT_NEAR(r.x, -9.69f, 1e-3f);
        EXPECT_NEAR(r.h, 25, 1e-3f);
    }
    // Three draws, one line: the warning must not repeat with each draw.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(UiWorldCanvas, TouchesReachWidgetsWhereTheCameraShowsThem) {
    WorldCanvasScene s;
    s.root.Position({-25, 60, 0});
    s.cam.Position({-33, 55, -10});
    int clicks = 0;
    s.panel.AddComponent<Button>().OnClick().Bind("Test.panel", [&] { ++clicks; });
    const Camera& camera = *s.cam.GetComponent<Camera>();
    // The panel covers world x -34.69..-15.31 and y 50..75; the view x -36.4..-29.6, y 49..61.
    struct Case {
        Vec2 world;
        int clicks;
    };
    // The points are inside the panel, just inside its bottom-left corner, left of it and below
    // it. All four are within the camera's view, so a miss is due to the panel's edges.
    for (const Case c : {Case{{-31, 55}, 1}, Case{{-34.5f, 50.5f}, 1}, Case{{-35.5f, 55}, 0},
                         Case{{-31, 49.5f}, 0}}) {
        SCOPED_TRACE(c.world.x + c.world.y);
        clicks = 0;
        const Vec2 screen = camera.WorldToScreen(c.world, kView);
        // Press and release are queued at the same point before a single step, so one frame has to
        // handle the whole click.
        Input::Of(s.scene).PushTouch({TouchPhase::Began, screen, 0});
        Input::Of(s.scene).PushTouch({TouchPhase::Ended, screen, 0});
        s.driver.Step();
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
}  // namespace kes
