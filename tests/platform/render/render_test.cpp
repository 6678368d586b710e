/*
 * Tests the path from scene components to a sorted draw list, without drawing anything. Drawable
 * components register with the scene's draw registry, which collects their quads and texts and
 * orders them. Sprite and label tests first look at the item a component builds, then collect from
 * the registry to see what is really submitted. Camera tests cover the mapping between world and
 * screen and the choice of the main camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"

namespace kes {
namespace {

using ::testing::ElementsAre;

void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(RenderCameraTest, WorldToScreenRoundTripAtSizes) {
    const Vec2 view{720, 1280};
    // The view is 2 * size units high, so size 5 gives 1280 / 10 = 128 px per unit. Screen y grows
    // downwards while world y grows upwards.
    for (float size : {5.0f, 6.0f}) {
        SCOPED_TRACE(size);
        Scene scene;
        Entity& e = scene.CreateEntity("camera");
        e.Position({1, -2, -10});
        auto& cam = e.AddComponent<Camera>();
        cam.OrthographicSize(size);
        // The camera's position is the centre of the view; the top edge is size units up.
        ExpectNear(cam.WorldToScreen({1, -2}, view), {360, 640});
        ExpectNear(cam.WorldToScreen({1, -2 + size}, view), {360, 0});
        // Both axes share one scale taken from the height. The result, x = 1000, lies outside the
        // 720 px view, so points must not be clamped to the screen.
        ExpectNear(cam.WorldToScreen({1 + size, -2}, view), {360 + 640, 640});
        for (Vec2 w : {Vec2{0, 0}, Vec2{3.5f, 7.25f}, Vec2{-4, -9}})
            ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(w, view), view), w);
    }
}

TEST(RenderCameraTest, MainIsTheMarkedOrFirstActiveCamera) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    auto& a = scene.CreateEntity("a").AddComponent<Camera>();
    auto& b = scene.CreateEntity("b").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &a);
    // The mark beats creation order, but only while the marked camera is active.
    b.IsMain(true);
    EXPECT_EQ(Camera::Main(scene), &b);
    b.GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &a);
    scene.Destroy(a.GetEntity());
    // Destroy is deferred, so a frame has to run before the camera is gone.
    scene.Frame(0.01);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // A size of zero would make the scale divide by zero; 5 is used in its place.
    b.OrthographicSize(0);
    EXPECT_FLOAT_EQ(b.OrthographicSize(), 5.0f);
}

// Records its label as a canvas quad whose tint.r is the label.
class Mark : public ComponentBase<Mark>, public Drawable {
public:
    Mark(int label, int layer, int order) : label(label), layer(layer), order(order) {}
    // Registration happens in Created, which templates do not receive; that is what keeps a
    // template out of the registry.
    void Created() override { reg.Register(*this, *this); }
    void Draw(DrawList& out) const override {
        DrawQuad q;
        q.tint.r = static_cast<float>(label);
        // Canvas is added before World on purpose: the list must come out with World first, which
        // shows that it was sorted.
        out.AddQuad(DrawSpace::Canvas, layer, order, q);
        out.AddQuad(DrawSpace::World, layer, order, q);
    }
    int label, layer, order;
    // Held as a member so that the registration lives exactly as long as the component.
    DrawRegistration reg;
};

std::vector<int> Labels(const DrawList& list) {
    std::vector<int> out;
    // Small whole numbers survive the trip through float exactly, so the labels can be compared as
    // ints.
    for (const DrawItem& i : list.Items()) out.push_back(static_cast<int>(i.quad.tint.r));
    return out;
}

TEST(RenderRegistryTest, DrawOrderIsSpaceLayerOrderThenRegistration) {
    Scene scene;
    scene.CreateEntity("1").AddComponent<Mark>(1, 2, 0);
    scene.CreateEntity("2").AddComponent<Mark>(2, 0, 5);
    scene.CreateEntity("3").AddComponent<Mark>(3, 0, 5);
    scene.CreateEntity("4").AddComponent<Mark>(4, 0, -1);
    scene.CreateEntity("5").AddComponent<Mark>(5, -3, 9);
    DrawList list;
    DrawRegistry::Of(scene).Collect(list);
    // Layer -3 gives 5; layer 0 gives 4 (order -1), then 2 and 3, which tie on order 5 and keep
    // registration order; layer 2 gives 1. The sequence repeats because each mark draws in both
    // spaces.
    EXPECT_THAT(Labels(list), ElementsAre(5, 4, 2, 3, 1, 5, 4, 2, 3, 1));
    EXPECT_EQ(list.Items().front().space, DrawSpace::World);
    EXPECT_EQ(list.Items().back().space, DrawSpace::Canvas);
}

TEST(RenderRegistryTest, InactiveDisabledAndDestroyedDrawablesAreSkipped) {
    Scene scene;
    auto& hidden = scene.CreateEntity("hidden").AddComponent<Mark>(1, 0, 0);
    auto& off = scene.CreateEntity("off").AddComponent<Mark>(2, 0, 0);
    auto& gone = scene.CreateEntity("gone").AddComponent<Mark>(3, 0, 0);
    scene.CreateEntity("kept").AddComponent<Mark>(4, 0, 0);
    Entity& tmpl = scene.CreateTemplate("template");
    tmpl.AddComponent<Mark>(5, 0, 0);
    hidden.GetEntity().SetActive(false);
    off.Enabled(false);
    scene.Destroy(gone.GetEntity());
    scene.Frame(0.01);
    auto& registry = DrawRegistry::Of(scene);
    EXPECT_THAT(Labels(registry.Frame()), ElementsAre(4, 4));
    // Hidden and disabled marks stay registered and are only skipped when collecting. The three
    // are hidden, off and kept; the destroyed one has left and the template never joined.
    EXPECT_EQ(registry.Count(), 3u);
    // A copy of the template registers itself; the template never draws.
    scene.Instantiate(tmpl);
    DrawList list;
    registry.Collect(list);
    // Both marks share layer and order, so the copy, registered later, follows.
    EXPECT_THAT(Labels(list), ElementsAre(4, 5, 4, 5));
}

TEST(RenderSpriteRendererTest, QuadFollowsTransformPivotAndFlip) {
    Scene scene;
    auto pic = std::make_shared<Picture>(40, 20);
    // The right half of the picture, 20x20 px at 10 ppu: 2x2 units, pivot at the bottom centre.
    auto sprite = std::make_shared<Sprite>(pic, RectI{20, 0, 20, 20}, Vec2{0.5f, 0}, 10.0f);
    Entity& e = scene.CreateEntity("s");
    e.Position({3, 4, 0});
    e.LocalScale({2, 1, 1});
    auto& r = e.AddComponent<SpriteRenderer>(sprite);
    // Around the pivot the sprite spans x -1 to 1 and y 0 to 2. The x scale of 2 widens that to -2
    // to 2, and the position (3, 4) moves it to x 1 to 5, y 4 to 6.
    DrawQuad q = r.Quad();
    EXPECT_EQ(q.picture, pic.get());
    ExpectNear(q.corners[0], {1, 6});  // top left
    ExpectNear(q.corners[2], {5, 4});  // bottom right
    // The sprite starts at pixel 20 of 40 and is 20 wide, so u starts at 0.5 and spans 0.5.
    EXPECT_FLOAT_EQ(q.uv.x, 0.5f);
    EXPECT_FLOAT_EQ(q.uv.w, 0.5f);
    r.FlipX(true);
    q = r.Quad();
    // Flipping reverses the texture range, now from 1.0 back to 0.5, and leaves the corners alone.
    EXPECT_FLOAT_EQ(q.uv.x, 1.0f);
    EXPECT_FLOAT_EQ(q.uv.w, -0.5f);
    e.LocalScale({1, 1, 1});
    e.Rotation(90);
    q = r.Quad();
    // (-1, 2) turns into (-2, -1), and adding (3, 4) gives (1, 3).
    ExpectNear(q.corners[0], {1, 3});  // top left (-1, 2) turned a quarter left
    // A fully transparent sprite submits nothing.
    r.SetColor(Color::Clear());
    DrawList list;
    DrawRegistry::Of(scene).Collect(list);
    EXPECT_EQ(list.Size(), 0u);
}

TEST(RenderTextLabelTest, ItemIsAnchoredAtTheEntity) {
    Scene scene;
    Entity& e = scene.CreateEntity("t");
    e.Position({2, 1, 0});
    e.LocalScale({2, 2, 1});
    auto& label = e.AddComponent<TextLabel>("+10");
    label.CharacterSize(0.5f);
    label.Alignment(TextAlign::Right);
    label.WrapWidth(3);
    DrawText t = label.Item();
    EXPECT_EQ(t.text, "+10");
    // The entity's scale of 2 applies to the character size (0.5 to 1) and to the wrap width (3 to
    // 6).
    EXPECT_FLOAT_EQ(t.size, 1.0f);
    // Right alignment puts the right edge of the box on the entity, so the box starts a full width
    // to its left.
    EXPECT_FLOAT_EQ(t.box.x, 2 - 6.0f);
    EXPECT_FLOAT_EQ(t.box.w, 6.0f);
    EXPECT_FLOAT_EQ(t.box.y, 1.0f);
    EXPECT_TRUE(t.wrap);
    label.SortingLayer(3);
    DrawList list;
    DrawRegistry::Of(scene).Collect(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_TRUE(list.Items()[0].isText);
    EXPECT_EQ(list.Items()[0].layer, 3);
}

}  // namespace
}  // namespace kes
