// Layout and drawing of the interface: rect transforms, what a canvas submits
// (order, clip, colours, fills, texts) and in which space.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kes {
namespace {

// Builds small scenes in memory, draws a canvas straight into a draw list and compares the items
// with rectangles, tints and uvs worked out by hand. Most tests place entities with Widget,
// collect items through CanvasScene::Draw and measure them with QuadRect and ExpectRect. Two y
// directions meet here: WorldRect and frame rects count up from the bottom of the canvas, while
// canvas-space items count down from the top. A canvas in camera mode submits world coordinates,
// which count up again. Every Draw fills a new list, so a test can change a widget and draw again
// without leftovers.
constexpr float kW = static_cast<float>(kReferenceWidth);
constexpr float kH = static_cast<float>(kReferenceHeight);

// A widget placed by its top-left corner inside its parent, in y-down units.
Entity& Widget(Scene& scene, Entity& parent, RectF r, const char* name = "w") {
    Entity& e = scene.CreateEntity(name, &parent);
    // Both anchors sit on the parent's top-left corner, so the size delta is the whole size. The
    // pivot is the same corner, so scaling a widget keeps its top-left in place; the text,
    // mirroring and aspect tests rely on that.
    auto& rt = e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{r.w, r.h}, Vec2{0, 1});
    // Anchored positions count up, so a widget 20 units below the parent's top has y -20.
    rt.AnchoredPosition({r.x, -r.y});
    return e;
}

// The screen rectangle (y down) a quad covers.
RectF QuadRect(const DrawQuad& q) {
    // Starting from a real corner and taking extremes gives the same rectangle for mirrored quads
    // and for either y direction. For a world-space quad the resulting y is the bottom edge.
    // Corner order is lost, so a test that cares about orientation has to look at the corners
    // itself.
    float x0 = q.corners[0].x, y0 = q.corners[0].y, x1 = x0, y1 = y0;
    for (const Vec2& c : q.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Also used for uv rectangles, where a negative width is meaningful and is compared with its sign.
void ExpectRect(RectF actual, RectF expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// Members are initialised in declaration order, so the scene has to stay above the references
// created from it.
struct CanvasScene {
    Scene scene;
    Entity& root = scene.CreateEntity("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();

    // Draws directly, with no frame step, so changes made by a test show up at once.
    std::vector<DrawItem> Draw() {
        DrawList list;
        canvas.Draw(list);
        return list.Items();
    }
};

struct LayoutCase {
    const char* name;
    // The pivot comes before the size here, but the RectTransform constructor takes the size
    // first. Both are Vec2, so a swap would still compile.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Vec3 parentScale;
    RectF expected;  // canvas units, y up, inside a 200x100 parent centred at (360, 640)
};

TEST(UiRectTransform, ResolvesAnchorsPivotSizeAndScale) {
    // The unscaled parent spans x 260..460 and y 590..690. For the top-left case the left edge is
    // 260 + 5 = 265 and the top is 690 - 5 = 685, which less the height of 10 gives y 675. For the
    // stretched case the anchors span 200x100 and the negative size delta shrinks that to 180x90.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {1, 1, 1},
         {340, 630, 40, 20}},
        {"stretched with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {1, 1, 1},
         {270, 595, 180, 90}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, 10},
         {5, -5},
         {1, 1, 1},
         {265, 675, 30, 10}},
        {"bottom stretch bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 12},
         {0, 3},
         {1, 1, 1},
         {260, 593, 200, 12}},
        {"parent scaled twice about its centre",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {2, 2, 1},
         {160, 540, 200, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScene s;
        Entity& parent = s.scene.CreateEntity("parent", &s.root);
        parent.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{200, 100});
        // Scaling by two about the centre makes the parent span x 160..560 and y 540..740, so a
        // child anchored to its left half is 200 wide and 200 high.
        parent.LocalScale(c.parentScale);
        Entity& child = s.scene.CreateEntity("child", &parent);
        auto& rt =
            child.AddComponent<RectTransform>(c.anchorMin, c.anchorMax, c.sizeDelta, c.pivot);
        rt.AnchoredPosition(c.position);
        ExpectRect(rt.WorldRect(), c.expected);
        RectF screen = rt.ScreenRect();
        // The screen's y is the distance from the top of the view to the upper edge: an upper edge
        // at 685 gives 1280 - 685 = 595.
        EXPECT_NEAR(screen.y, kH - (c.expected.y + c.expected.h), 1e-3f);
    }
}

TEST(UiRectTransform, RootCanvasFillsTheViewAndPlainEntitiesFillTheirParent) {
    CanvasScene s;
    s.root.LocalScale({3, 3, 1});  // a root canvas ignores its own placement
    Entity& panel = Widget(s.scene, s.root, {100, 200, 300, 400});
    // Has no RectTransform of its own, so its frame is expected to equal the panel's.
    Entity& plain = s.scene.CreateEntity("plain", &panel);
    ExpectRect(RectTransform::FrameOf(s.root).Rect(), {0, 0, kW, kH});
    ExpectRect(CanvasToScreen(RectTransform::FrameOf(plain).Rect()), {100, 200, 300, 400});
}

TEST(UiCanvas, DrawsActiveSubtreeInHierarchyOrderAtItsSortingOrder) {
    CanvasScene s;
    s.canvas.SortingLayer(2);
    s.canvas.SortingOrder(7);
    Entity& a = Widget(s.scene, s.root, {0, 0, 10, 10}, "a");
    a.AddComponent<Image>(nullptr, Color{1, 0, 0, 1});
    // Created before b but nested under a, so the expected order is depth first: a, its child,
    // then b.
    Widget(s.scene, a, {1, 1, 5, 5}, "a.child").AddComponent<Image>(nullptr, Color{0, 1, 0, 1});
    Entity& hidden = Widget(s.scene, s.root, {0, 0, 10, 10}, "hidden");
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    Entity& b = Widget(s.scene, s.root, {20, 0, 10, 10}, "b");
    b.AddComponent<Image>(nullptr, Color{0, 0, 1, 1});
    // A second image on the same entity, switched off on its own: the component is skipped while
    // its entity still draws. If it were drawn there would be a fourth item.
    b.AddComponent<Image>(nullptr, Color{1, 1, 1, 1}).Enabled(false);

    auto items = s.Draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].quad.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(items[1].quad.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(items[2].quad.tint, (Color{0, 0, 1, 1}));
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.space, DrawSpace::Canvas);
        EXPECT_EQ(item.layer, 2);
        EXPECT_EQ(item.order, 7);
    }
    ExpectRect(QuadRect(items[1].quad), {1, 1, 5, 5});
}

TEST(UiCanvas, RegistersWithTheDrawRegistry) {
    CanvasScene s;
    Widget(s.scene, s.root, {0, 0, 10, 10}).AddComponent<Image>();
    // Here the item arrives through a frame step rather than a direct Draw call, which shows that
    // the canvas is found by the registry without being handed over.
    HeadlessDriver(s.scene).Step();
    EXPECT_EQ(DrawRegistry::Of(s.scene).Frame().Size(), 1u);
    // The next frame has to come out empty, not keep the item of the frame before.
    s.root.SetActive(false);
    HeadlessDriver(s.scene).Step();
    EXPECT_EQ(DrawRegistry::Of(s.scene).Frame().Size(), 0u);
}

TEST(UiCanvas, CameraModeDrawsInTheWorldThroughTheMainCamera) {
    CanvasScene s;
    Entity& cam = s.scene.CreateEntity("camera");
    // The size is half the view's height, so the camera at y 50 sees y 40..60.
    cam.AddComponent<Camera>().OrthographicSize(10);
    cam.LocalPosition({100, 50, -10});
    s.canvas.Mode(Canvas::RenderMode::Camera);
    Widget(s.scene, s.root, {0, 0, kW, kH}).AddComponent<Image>();
    // Covers the upper half of the view, which is y 50..60 in the world.
    Widget(s.scene, s.root, {0, 0, kW, kH / 2}).AddComponent<Text>("hi", 64);

    auto items = s.Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].space, DrawSpace::World);
    // The full view is 20 world units high around the camera, and 720/1280 as wide.
    const float halfW = 10 * kW / kH;
    ExpectRect(QuadRect(items[0].quad), {100 - halfW, 40, 2 * halfW, 20});
    EXPECT_NEAR(items[0].quad.corners[0].y, 60, 1e-3f);  // top-left is up in the world
    EXPECT_EQ(items[1].space, DrawSpace::World);
    // 1280 canvas units share 20 world units, so size 64 becomes 1.
    EXPECT_NEAR(items[1].text.size, 64 * 20 / kH, 1e-4f);
    ExpectRect(items[1].text.box, {100 - halfW, 50, 2 * halfW, 10});
}

TEST(UiCanvas, TextBecomesOneTextItemInItsBox) {
    CanvasScene s;
    Entity& e = Widget(s.scene, s.root, {10, 20, 300, 80});
    // The uneven scale tells the axes apart: the box keeps its width of 300 while its height goes
    // from 80 to 40, and the font size follows the vertical scale from 40 to 20.
    e.LocalScale({1, 0.5f, 1});
    auto& t = e.AddComponent<Text>("Score\n42", 40, Color{1, 1, 0, 1});
    t.Alignment(TextAlign::Left, TextVAlign::Top);
    t.Bold(true);
    t.Wrap(true);
    auto items = s.Draw();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].isText);
    const DrawText& d = items[0].text;
    EXPECT_EQ(d.text, "Score\n42");
    EXPECT_EQ(d.style, FontStyle::Bold);
    EXPECT_EQ(d.align, TextAlign::Left);
    EXPECT_EQ(d.valign, TextVAlign::Top);
    EXPECT_TRUE(d.wrap);
    EXPECT_FLOAT_EQ(d.size, 20);  // scaled with the widget
    ExpectRect(d.box, {10, 20, 300, 40});
}

TEST(UiCanvas, GroupsMultiplyAlphaAndControlsTintTheirTargetGraphic) {
    CanvasScene s;
    Entity& panel = Widget(s.scene, s.root, {0, 0, 400, 400});
    panel.AddComponent<CanvasGroup>().Alpha(0.5f);
    Entity& b = Widget(s.scene, panel, {0, 0, 100, 50});
    b.AddComponent<Image>(nullptr, Color{1, 1, 1, 0.8f});
    // No target graphic is set, so the button tints the image on its own entity.
    auto& button = b.AddComponent<Button>();
    Entity& label = Widget(s.scene, b, {0, 0, 100, 50});
    label.AddComponent<Text>("Go");

    auto items = s.Draw();
    ASSERT_EQ(items.size(), 2u);
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(items[0].quad.tint.a, 0.4f, 1e-5f);
    EXPECT_NEAR(items[1].text.color.a, 0.5f, 1e-5f);  // the label is not the target graphic

    button.Interactable(false);
    items = s.Draw();
    const Color d = button.Colors().disabled;
    EXPECT_NEAR(items[0].quad.tint.r, d.r, 1e-5f);
    // Three factors multiply here: the image's alpha, the group's and that of the disabled colour.
    // The image is white, so the red channel above is the disabled colour's alone.
    EXPECT_NEAR(items[0].quad.tint.a, 0.8f * 0.5f * d.a, 1e-5f);

    // A group that switches interaction off makes its buttons look disabled too.
    button.Interactable(true);
    panel.GetComponent<CanvasGroup>()->Interactable(false);
    items = s.Draw();
    EXPECT_NEAR(items[0].quad.tint.r, d.r, 1e-5f);
}

TEST(UiCanvas, ToggleHidesItsCheckmarkWhileOff) {
    CanvasScene s;
    Entity& box = Widget(s.scene, s.root, {0, 0, 50, 50});
    box.AddComponent<Image>();
    auto& toggle = box.AddComponent<Toggle>(false);
    Entity& check = Widget(s.scene, box, {5, 5, 40, 40});
    check.AddComponent<Image>(nullptr, Color{0, 1, 0, 1});
    // The checkmark is a separate child with its own image, so while the toggle is off only the
    // box is left to draw.
    toggle.Checkmark(&check);
    auto items = s.Draw();
    ASSERT_EQ(items.size(), 1u);
    // No frame is stepped in between; the new state has to show in the very next Draw.
    toggle.SetIsOnWithoutNotify(true);
    items = s.Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].quad.tint, (Color{0, 1, 0, 1}));
}

TEST(UiCanvas, ScrollViewClipsItsContentUvIncluded) {
    CanvasScene s;
    Entity& view = Widget(s.scene, s.root, {100, 100, 200, 100});
    auto& scroll = view.AddComponent<ScrollRect>();
    Entity& content = Widget(s.scene, view, {0, 0, 200, 400});
    // The view covers y 100..200 on screen and the content starts at its top. The first row spans
    // 150..250 and loses its lower half, uv included; the second starts at 400 and is dropped.
    scroll.Content(&content);
    auto picture = std::make_shared<Picture>(4, 4);
    auto sprite = std::make_shared<Sprite>(picture);
    Widget(s.scene, content, {0, 50, 200, 100}).AddComponent<Image>(sprite);  // half inside
    Widget(s.scene, content, {0, 300, 200, 50}).AddComponent<Image>(sprite);  // outside
    Widget(s.scene, content, {0, 0, 200, 30}).AddComponent<Text>("row");

    auto items = s.Draw();
    ASSERT_EQ(items.size(), 2u);
    ExpectRect(QuadRect(items[0].quad), {100, 150, 200, 50});
    ExpectRect(items[0].quad.uv, {0, 0, 1, 0.5f});
    ASSERT_TRUE(items[1].isText);
    // Text is not cut like a quad: it carries the view's rectangle as a clip, even though this row
    // lies wholly inside it.
    ASSERT_TRUE(items[1].clip.has_value());
    ExpectRect(*items[1].clip, {100, 100, 200, 100});
}

// Both rectangles count down from the top, so a fill kept at the bottom has a uv that starts at
// 0.5.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    RectF expected;  // screen rect of the single quad
    RectF uv;
};

// The kept part of the uv matches the kept part of the rectangle, so the picture is cut and not
// squeezed. A quarter from the right keeps 200 * 0.25 = 50 units, from x 250, with u starting at
// 0.75.
TEST(UiImage, LinearFillsCutTheRectAndItsUv) {
    // The image covers (100, 100)-(300, 200) on screen.
    const FillCase cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::Left,
         0.5f,
         {100, 100, 100, 100},
         {0, 0, 0.5f, 1}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::Right,
         0.25f,
         {250, 100, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         Image::FillOrigin::Bottom,
         0.5f,
         {100, 150, 200, 50},
         {0, 0.5f, 1, 0.5f}},
        {"vertical from the top",
         Image::FillMethod::Vertical,
         Image::FillOrigin::Top,
         0.3f,
         {100, 100, 200, 30},
         {0, 0, 1, 0.3f}},
        {"full",
         Image::FillMethod::Horizontal,
         Image::FillOrigin::Left,
         1,
         {100, 100, 200, 100},
         {0, 0, 1, 1}},
    };
    auto picture = std::make_shared<Picture>(8, 8);
    auto sprite = std::make_shared<Sprite>(picture);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScene s;
        auto& img = Widget(s.scene, s.root, {100, 100, 200, 100}).AddComponent<Image>(sprite);
        img.SetFill(c.method, c.origin);
        img.FillAmount(c.amount);
        auto items = s.Draw();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].quad.picture, picture.get());
        ExpectRect(QuadRect(items[0].quad), c.expected);
        ExpectRect(items[0].quad.uv, c.uv);
    }
}

TEST(UiImage, FillAmountIsClampedAndEmptyDrawsNothing) {
    // NaN fails every ordered comparison, so a plain clamp would let it through; it has to read as
    // 0.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.3f, 0.3f}, {2, 1}, {NAN, 0}};
    for (auto [in, out] : cases) {
        Image img;
        img.FillAmount(in);
        EXPECT_FLOAT_EQ(img.FillAmount(), out) << in;
    }
    CanvasScene s;
    auto& img = Widget(s.scene, s.root, {0, 0, 100, 100}).AddComponent<Image>();
    img.SetFill(Image::FillMethod::Vertical);
    img.FillAmount(0);
    // An empty fill submits no item at all, rather than a quad without area.
    EXPECT_TRUE(s.Draw().empty());
}

TEST(UiImage, RadialFillCoversItsShareStartingAtTheOrigin) {
    for (float amount : {0.125f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(amount);
        CanvasScene s;
        auto& img = Widget(s.scene, s.root, {100, 100, 240, 120}).AddComponent<Image>();
        img.SetFill(Image::FillMethod::Radial360);  // from the bottom, clockwise
        img.FillAmount(amount);
        // Adding up bounding boxes gives the covered area only if the quads are upright and do not
        // overlap. If nothing were drawn the sum would stay 0 and fail the check after the loop.
        float area = 0;
        for (const DrawItem& item : s.Draw()) {
            RectF r = QuadRect(item.quad);
            area += r.w * r.h;
            // Clockwise from the bottom goes through the bottom left quarter first.
            if (amount <= 0.25f) {
                // The widget's centre is (220, 160), so the bottom left quarter lies left of 220
                // and below 160.
                EXPECT_LE(r.x + r.w, 220 + 1e-3f);
                EXPECT_GE(r.y, 160 - 1e-3f);
            }
        }
        // At 0.125 the share is 3600 of 28800 square units; the tolerance leaves room for a sweep
        // built from rectangles.
        EXPECT_NEAR(area / (240 * 120), amount, 0.02f);
    }
}

TEST(UiRawImage, ShowsItsUvRectMirroredWithTheWidget) {
    CanvasScene s;
    auto picture = std::make_shared<Picture>(8, 8);
    Entity& e = Widget(s.scene, s.root, {0, 0, 100, 100});
    auto& raw = e.AddComponent<RawImage>(picture, Color{1, 1, 1, 0.5f});
    raw.UvRect({0.25f, 0, 0.5f, 1});
    auto items = s.Draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].quad.picture, picture.get());
    ExpectRect(items[0].quad.uv, {0.25f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(items[0].quad.tint.a, 0.5f);
    e.LocalScale({-1, 1, 1});  // mirrored about its pivot: runs the uv backwards
    items = s.Draw();
    ASSERT_EQ(items.size(), 1u);
    // The uv starts at the far edge, 0.25 + 0.5 = 0.75, and runs back by 0.5. The quad itself
    // flips over its left edge to x -100..0.
    ExpectRect(items[0].quad.uv, {0.75f, 0, -0.5f, 1});
    ExpectRect(QuadRect(items[0].quad), {-100, 0, 100, 100});
}

TEST(UiImage, PreserveAspectFitsTheSpriteByThePivot) {
    CanvasScene s;
    auto sprite = std::make_shared<Sprite>(std::make_shared<Picture>(20, 10));
    auto& img = Widget(s.scene, s.root, {0, 0, 100, 100}).AddComponent<Image>(sprite);
    // A 20x10 sprite fits a 100x100 widget at five times its size, 100x50, which leaves 50 units
    // of height for the pivot to share out.
    img.PreserveAspect(true);
    auto items = s.Draw();
    ASSERT_EQ(items.size(), 1u);
    // The widget's pivot is its top-left, so the fitted sprite hugs the top.
    ExpectRect(QuadRect(items[0].quad), {0, 0, 100, 50});
}

}  // namespace
}  // namespace kes
