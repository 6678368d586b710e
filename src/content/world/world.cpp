// The camera with its parallax dust, and the background behind the course.
#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/layers.h"
#include "content/tuning.h"
#include "content/world/world_parts.h"
#include "flight/bg.h"
#include "flight/hrac.h"
#include "flight/nastaveni_kamery.h"
#include "flight/round_rules.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace kes {

namespace {
// A dust layer: motes born still across the view, which the rocket's flight sets streaming down.
ParticleSystem& Dust(Scene& scene, Entity& camera, const char* name, float rate, float size,
                     Color color) {
    Entity& e = scene.CreateEntity(name, &camera);
    // The camera sits at z = -10, so a local depth of 10 puts the dust on the z = 0 plane.
    e.LocalPosition({0, 0, 10});
    ParticleSettings ps;
    ps.rateOverTime = rate;
    // Rate times lifetime sets how many motes are alive once the layer has filled: 6 per second
    // gives 30 to 48, 10 per second gives 50 to 80.
    ps.startLifetime = {5, 8};
    ps.startSpeed = 0;
    ps.startSize = {size * 0.5f, size};
    ps.startColor = color;
    ps.shape = ParticleShape::Circle;
    ps.radius = 6.5f;
    // Local space carries the motes along with the camera; in world space, motes born still would
    // be left behind as it climbs.
    ps.simulationSpace = SimulationSpace::Local;
    ps.colorOverLifetime = true;
    ps.startTint = Color::White();
    // Both tints are white and differ just in alpha, so a mote fades out without shifting its hue.
    ps.endTint = {1, 1, 1, 0};
    auto& system = e.AddComponent<ParticleSystem>(ps);
    system.SetSprite(art::SoftDot());
    system.SortingLayer(layers::kDust);
    return system;
}
}  // namespace

Entity& BuildCamera(Scene& scene, Entity& rocket) {
    Entity& e = scene.CreateEntity("Main Camera");
    e.Position({0, 0, -10});
    auto& camera = e.AddComponent<Camera>();
    camera.OrthographicSize(rules::kZoomResting);
    camera.Background(palette::kNight);
    auto& rig = e.AddComponent<NastaveniKamery>();
    rig.hrac = &rocket;

    // The rocket must already carry its Hrac here, so BuildRocket has to run before this function.
    auto& hrac = *rocket.GetComponent<Hrac>();
    hrac.pozadiParticleParallax =
        &Dust(scene, e, "Prach", tuning::kDustNearRate, 0.09f, palette::kDust);
    hrac.pozadiParticleParallax2 =
        &Dust(scene, e, "PrachDaleko", tuning::kDustFarRate, 0.05f, palette::kDustFar);
    return e;
}

void BuildBackground(Scene& scene, Entity& manager, Entity& rocket) {
    auto& bg = *manager.GetComponent<BG>();
    Entity& canvas = scene.CreateEntity("BGCanvas");
    // World mode leaves the panels standing in the scene while the camera climbs past, which is
    // why they have to leapfrog.
    auto& c = canvas.AddComponent<Canvas>(Canvas::RenderMode::World);
    c.SortingLayer(layers::kBackground);

    auto panel = [&](const char* name, Vec2 at) -> Entity& {
        Entity& p = scene.CreateEntity(name, &canvas);
        auto& rt = p.AddComponent<RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                                                 Vec2{tuning::kPanelWidth, tuning::kPanelHeight},
                                                 Vec2{0, 0});
        rt.AnchoredPosition(at);
        return p;
    };
    Entity& gradient = panel("Gradient", {-9.69f, -10});
    bg.img = &gradient.AddComponent<RawImage>();
    // The two centres are 15 - (-10) = 25 units apart, exactly kPanelHeight, so the panels meet
    // without gap or overlap. These positions are literals: a change to kPanelHeight must be
    // carried into them, and x is likewise minus half of kPanelWidth.
    Entity& solid = panel("Solid", {-9.69f, 15});
    bg.bg = &solid.AddComponent<RawImage>();

    Entity& next = scene.CreateEntity("NextBG");
    next.Tag("NextBG");
    next.Position({0.17f, 26.4f, 0});
    next.AddComponent<BoxCollider2D>(Vec2{tuning::kTriggerWidth, tuning::kTriggerHeight});

    // The panels, canvas, trigger and rocket are all handed over before Restart, which works on
    // them.
    bg.hrac = &rocket;
    bg.canv = &canvas;
    bg.next = &next;
    // The component painted its first colours before the panels existed; lay them out now.
    bg.Restart();
}

}  // namespace kes
