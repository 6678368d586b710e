// Particles shown among widgets: drawn in the canvas at the widget, in its units, in the
// particles' own faded colour, and no longer in the world.
#include <gtest/gtest.h>

#include "platform/headless/headless_driver.h"
#include "platform/render/draw_registry.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/particle_graphic.h"
#include "platform/ui/rect_transform.h"

namespace kes {
namespace {

TEST(ParticleGraphic, DrawsTheSystemsParticlesInTheCanvasInsteadOfTheWorld) {
    Scene scene;
    HeadlessDriver driver(scene);
    Entity& root = scene.CreateEntity("Canvas");
    root.AddComponent<Canvas>(Canvas::RenderMode::Overlay);
    root.AddComponent<RectTransform>().FillParent();
    Entity& e = scene.CreateEntity("Sparks", &root);
    // 100 units right of the view's centre, scaled twice.
    e.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0, 0})
        .AnchoredPosition({100, 0});
    e.LocalScale({2, 2, 1});
    ParticleSettings s;
    s.playOnAwake = false;
    s.startSpeed = 0;
    s.startSize = 10;
    s.startLifetime = 2;
    s.colorOverLifetime = true;
    auto& system = e.AddComponent<ParticleSystem>(s);
    e.AddComponent<ParticleGraphic>();
    EXPECT_FALSE(system.DrawnInWorld());
    system.Emit(1);
    driver.RunFor(1.0);  // half the lifetime

    const DrawList& frame = DrawRegistry::Of(scene).Frame();
    ASSERT_EQ(frame.Size(), 1u);
    const DrawItem& item = frame.Items()[0];
    EXPECT_EQ(item.space, DrawSpace::Canvas);
    // Canvas space is y down from the top left: the centre of the view plus 100, 20 wide.
    EXPECT_NEAR(item.quad.corners[0].x, 360 + 100 - 10, 1e-3f);
    EXPECT_NEAR(item.quad.corners[2].x, 360 + 100 + 10, 1e-3f);
    EXPECT_NEAR(item.quad.corners[0].y, 640 - 10, 1e-3f);
    EXPECT_NEAR(item.quad.tint.a, 0.5f, 0.02f) << "faded half-way";
}

}  // namespace
}  // namespace kes
