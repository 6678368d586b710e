// The notice of a discovered planet over the round: it rises in at the landing, holds while
// the round's taps are closed, and drops away before they open again. The round's events drive
// its two flags; the notice itself takes no touch.
#include <memory>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "flight/udalosti.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kes::screens {
namespace {

// Shown in the lower half, clear of the planet, which lands ahead of the rocket; the round's
// events park it at (0, 348) once hidden, and every showing starts from below the view anyway.
constexpr Vec3 kShown{0, -400, 0};
constexpr Vec3 kBelow{0, -900, 0};
constexpr Vec2 kPanel{600, 236};

// "Planeta" brings the notice up into view; "Zpet" sends it back down out of it.
std::shared_ptr<const AnimatorController> NoticeController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 0);
        auto in = std::make_shared<AnimationClip>("In", 0.3f);
        in->AddPositionTrack("", {{0, kBelow}, {0.22f, {0, -384, 0}}, {0.3f, kShown}});
        auto out = std::make_shared<AnimationClip>("Out", 0.45f);
        out->AddPositionTrack("", {{0, kShown}, {0.12f, {0, -384, 0}}, {0.45f, kBelow}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Planeta").AddBool("Zpet");
        c->AddState("Idle", idle).AddState("In", in).AddState("Out", out);
        c->AddAnyStateTransition("In", {AnimCondition::BoolIs("Planeta", true)});
        c->AddAnyStateTransition("Out", {AnimCondition::BoolIs("Zpet", true)});
        return c;
    }();
    return controller;
}

}  // namespace

void BuildNewPlanetNotice(const Context& c, Entity& gamePlay) {
    Scene& scene = c.scene;
    Entity& panel = Box(scene, gamePlay, "NovaPlaneta", kCentre, {kBelow.x, kBelow.y}, kPanel);
    panel
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Banner, static_cast<int>(kPanel.x),
                                               static_cast<int>(kPanel.y)))
        .RaycastTarget(false);
    Picture(scene, panel, "Planet", ui_art::PlanetsButton(), {0, 0.5f}, {96, 0}, {132, 132});
    Label(scene, panel, "Title", "NEW PLANET!", 56, palette::kStar, kCentre, {64, 34}, {420, 72},
          true);
    Label(scene, panel, "Subtitle", "Added to your planets", kLabelSize, palette::kInk, kCentre,
          {64, -40}, {420, 48});
    Animator& animator = panel.AddComponent<Animator>(NoticeController());
    panel.SetActive(false);

    Udalosti& events = *c.manager.GetComponent<Udalosti>();
    events.novaPlaneta = &panel;
    events.novaPlanetaAnimace = &animator;
}

}  // namespace kes::screens
