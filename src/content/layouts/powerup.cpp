// The game screen's power-up offer in the lower right corner (the lower left with the mirrored
// layout), and the speed streaks of a warp start's flight.
#include <memory>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/layouts/screens.h"
#include "fight/power_up_dialog_state.h"
#include "fight/power_up_system.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/render/art.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/mirrored_corner.h"
#include "settings/nastaveni.h"

namespace kes::screens {
namespace {

// The offer keeps to the lower right: the course ahead is above the rocket, the score and the
// stars are along the top, and the right thumb rests here (the left one, mirrored).
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kPanel{216, 280};
constexpr Vec2 kRest{-kMargin - kPanel.x / 2, 168 + kPanel.y / 2};
constexpr Vec2 kUseButton{176, 72};

// The streaks run over the whole reference view and a little past it, so none pops in or out
// on screen.
constexpr float kViewHalfHeight = 640;
constexpr float kStreakLoop = 0.6f;

void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

// A hidden offer must not swallow the taps meant for the rocket under it.
void SetGroupBlocks(Entity& e, float on) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->BlocksRaycasts(on > 0.5f);
}

// Where the offer is at `offset` from its rest, toward the right edge; on the left side
// (mirrored) the same toward the left edge.
Vec3 At(Vec2 offset, bool left) {
    const float x = kRest.x + offset.x;
    return {left ? -x : x, kRest.y + offset.y, 0};
}

// Shown pops out of the corner with a slight overshoot; Hide slides it back toward the edge as
// it fades. Hide is left only from Shown: an offer withdrawn before it ever appeared (or while
// the game screen was away) has nothing to fade out, and must not flash up to do it.
std::shared_ptr<const AnimatorController> MakeDialogController(bool left) {
    auto at = [left](Vec2 offset) { return At(offset, left); };
    auto hidden = std::make_shared<AnimationClip>("PowerUpHidden", 0);
    hidden->AddPositionTrack("", {{0, at({48, 0})}});
    hidden->AddFloatTrack("", {{0, 0}}, SetGroupAlpha);
    hidden->AddFloatTrack("", {{0, 0}}, SetGroupBlocks);

    auto shown = std::make_shared<AnimationClip>("PowerUpShow", 0.28f);
    shown->AddPositionTrack("", {{0, at({48, 0})}, {0.2f, at({-4, 0})}, {0.28f, at({0, 0})}});
    shown->AddScaleTrack("", {{0, {0.7f, 0.7f, 1}}, {0.2f, {1.06f, 1.06f, 1}}, {0.28f, {1, 1, 1}}});
    shown->AddFloatTrack("", {{0, 0}, {0.14f, 1}}, SetGroupAlpha);
    shown->AddFloatTrack("", {{0, 1}}, SetGroupBlocks);

    auto hide = std::make_shared<AnimationClip>("PowerUpHide", 0.2f);
    hide->AddPositionTrack("", {{0, at({0, 0})}, {0.2f, at({64, 0})}});
    hide->AddScaleTrack("", {{0, {1, 1, 1}}, {0.2f, {0.85f, 0.85f, 1}}});
    hide->AddFloatTrack("", {{0, 1}, {0.18f, 0}}, SetGroupAlpha);
    hide->AddFloatTrack("", {{0, 0}}, SetGroupBlocks);

    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Open").AddBool("Clsoe");
    c->AddState("Hidden", hidden).AddState("Shown", shown).AddState("Hide", hide);
    c->AddAnyStateTransition(
        "Shown", {AnimCondition::BoolIs("Open", true), AnimCondition::BoolIs("Clsoe", false)});
    c->AddTransition("Shown", "Hide",
                     {AnimCondition::BoolIs("Clsoe", true), AnimCondition::BoolIs("Open", false)});
    return c;
}

// On the right (false) or the mirrored left (true).
std::shared_ptr<const AnimatorController> DialogController(bool left) {
    static const std::shared_ptr<const AnimatorController> right = MakeDialogController(false);
    static const std::shared_ptr<const AnimatorController> mirrored = MakeDialogController(true);
    return left ? mirrored : right;
}

// A light line with a bright head at the bottom and a tail fading upward, as the world
// streams past a rocket going up fast.
std::shared_ptr<Sprite> StreakSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        ArtDescription d;
        d.name = "ui speed streak";
        d.width = 24;
        d.height = 256;
        d.scale = 1;
        // Room around the line for its glow.
        d.Add(Shape::RoundedRect({12, 130}, {8, 236}, 4)
                  .Fill(Paint::Linear({0, 12}, {0, 248}, Color::Rgb8(255, 255, 255, 0),
                                      Color::Rgb8(255, 255, 255, 255))
                            .Stop(0.75f, Color::Rgb8(220, 248, 255, 150)))
                  .Glow(Color::Rgb8(170, 230, 255, 160), 5));
        return MakeSprite(d, 100);
    }();
    return sprite;
}

// Clear in the middle, where the rocket flies, a cool light toward the edges.
std::shared_ptr<Sprite> VignetteSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        ArtDescription d;
        d.name = "ui speed vignette";
        d.width = 100;
        d.height = 100;
        d.scale = 2;
        const Color edge = Color::Rgb8(200, 240, 255, 140);
        auto at = [edge](float share) { return WithAlpha(edge, edge.a * share); };
        d.Add(Shape::RoundedRect({50, 50}, {100, 100}, 0)
                  .Fill(Paint::Radial({50, 50}, 72, at(0), edge)
                            .Stop(0.45f, at(0))
                            .Stop(0.65f, at(0.12f))
                            .Stop(0.82f, at(0.45f))));
        return MakeSprite(d, 100);
    }();
    return sprite;
}

struct Streak {
    float x;  // from the centre of the view
    Vec2 size;
    float phase;  // where in its run it is when the loop starts, 0..1
    int runs;     // runs per loop: 2 is twice as fast
    float alpha;
};

// The keys of a streak running top to bottom `runs` times per loop, starting `phase` of the way
// down; it jumps back to the top between two runs (off screen, so the jump never shows).
std::vector<Keyframe<Vec3>> StreakKeys(const Streak& s) {
    const float top = kViewHalfHeight + s.size.y / 2;
    const float span = 2 * top;
    const float runTime = kStreakLoop / static_cast<float>(s.runs);
    auto y = [&](float progress) { return top - span * progress; };
    std::vector<Keyframe<Vec3>> keys;
    float t = 0;
    float progress = s.phase;
    while (t < kStreakLoop) {
        const float left = (1 - progress) * runTime;  // time to the bottom
        if (t + left >= kStreakLoop) {
            keys.push_back({t, {s.x, y(progress), 0}});
            keys.push_back({kStreakLoop, {s.x, y(progress + (kStreakLoop - t) / runTime), 0}});
            break;
        }
        keys.push_back({t, {s.x, y(progress), 0}});
        keys.push_back({t + left - 1e-4f, {s.x, y(1), 0}});
        t += left;
        progress = 0;
    }
    return keys;
}

const std::vector<Streak>& Streaks() {
    static const std::vector<Streak> streaks = {
        {-300, {14, 300}, 0.10f, 2, 0.7f},  {-236, {12, 220}, 0.62f, 1, 0.55f},
        {-168, {16, 380}, 0.35f, 2, 0.65f}, {-72, {10, 180}, 0.85f, 1, 0.4f},
        {64, {10, 200}, 0.20f, 1, 0.4f},    {156, {16, 360}, 0.70f, 2, 0.65f},
        {224, {12, 240}, 0.45f, 1, 0.55f},  {292, {14, 320}, 0.95f, 2, 0.7f},
    };
    return streaks;
}

std::shared_ptr<const AnimatorController> StreaksController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto run = std::make_shared<AnimationClip>("SpeedStreaks", kStreakLoop, true);
        for (size_t i = 0; i < Streaks().size(); ++i)
            run->AddPositionTrack("Streak" + std::to_string(i), StreakKeys(Streaks()[i]));
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Run", run);
        return c;
    }();
    return controller;
}

// Fades in at once and is nearly gone when the flight's two seconds are up, so switching the
// effect off then never cuts it off at full strength.
std::shared_ptr<const AnimatorController> FastTravelController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto flight = std::make_shared<AnimationClip>("FastTravel", 2);
        flight->AddFloatTrack("", {{0, 0}, {0.15f, 1}, {1.6f, 1}, {2, 0}}, SetGroupAlpha);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("FastTravel", flight);
        return c;
    }();
    return controller;
}

Entity& BuildFastTravelEffect(Scene& scene, Entity& screen) {
    Entity& effect = FillBox(scene, screen, "FastTravelEffect");
    // Pure decoration over the play field: taps go through to the game whatever it shows.
    auto& group = effect.AddComponent<CanvasGroup>();
    group.BlocksRaycasts(false);
    group.Interactable(false);
    group.Alpha(0);
    effect.AddComponent<Animator>(FastTravelController());

    Entity& vignette = FillBox(scene, effect, "Vignette");
    vignette.AddComponent<Image>(VignetteSprite()).RaycastTarget(false);

    Entity& streaks = FillBox(scene, effect, "Streaks");
    for (size_t i = 0; i < Streaks().size(); ++i) {
        const Streak& s = Streaks()[i];
        Image& line = Picture(scene, streaks, "Streak" + std::to_string(i), StreakSprite(), kCentre,
                              {s.x, kViewHalfHeight + s.size.y / 2}, s.size);
        line.SetColor({1, 1, 1, s.alpha});
    }
    streaks.AddComponent<Animator>(StreaksController());

    effect.SetActive(false);
    return effect;
}

Entity& BuildDialog(Scene& scene, Entity& screen, PowerUpSystem& p, Entity& manager) {
    Entity& dialog = Box(scene, screen, "PowerUpDialog", kBottomRight, kRest, kPanel);
    // The panel takes touches, so a press that misses the button by a little does not launch
    // the rocket either.
    dialog.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kPanel.x),
                                                 static_cast<int>(kPanel.y)));
    auto& group = dialog.AddComponent<CanvasGroup>();
    group.Alpha(0);
    group.BlocksRaycasts(false);

    p.warpImage = ui_art::Warp();
    p.empImage = ui_art::Emp();
    Image& icon = Picture(scene, dialog, "Ikona", p.warpImage, kTop, {0, -76}, {120, 120});
    icon.PreserveAspect(true);
    p.ikona = &icon;

    // The stock sits on the icon's upper right corner as a badge, wide enough for the longest
    // compact count ("999.9K") and inside the panel.
    constexpr Vec2 kBadge{100, 44};
    Entity& badge = Box(scene, icon.GetEntity(), "Badge", kTopRight, {-10, -10}, kBadge);
    badge
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Danger, static_cast<int>(kBadge.x),
                                               static_cast<int>(kBadge.y)))
        .RaycastTarget(false);
    p.pocetPowerUpu = &Label(scene, badge, "PocetPowerUpu", "0", kSmallestText, palette::kInk,
                             kCentre, {0, 1}, kBadge, true);

    p.typPowerUpu = &Label(scene, dialog, "TypPowerUpu", "WARP START", 28, palette::kInk, kTop,
                           {0, -160}, {kPanel.x - 16, 36}, true);

    Button& use = TextButton(scene, dialog, "Tlacitko", ui_art::Plate::Primary, "USE", kTop,
                             {0, -218}, kUseButton);
    use.OnClick().Bind("PowerUpSystem.Tlacitko", Ref<PowerUpSystem>(&p), &PowerUpSystem::Tlacitko);
    Spending(use, manager);
    p.tlacitko = &use;

    // Before the animator, so a showing starts on the controller of its side.
    auto& corner = dialog.AddComponent<MirroredCorner>();
    corner.settings = manager.GetComponent<Nastaveni>();
    corner.asBuilt = DialogController(false);
    corner.otherSide = DialogController(true);
    Animator& anim = dialog.AddComponent<Animator>(DialogController(false));
    corner.animator = &anim;
    p.powerUpDialogAnim = &anim;
    auto& state = dialog.AddComponent<PowerUpDialogState>();
    state.power = &p;
    state.animator = &anim;

    dialog.SetActive(false);
    return dialog;
}

}  // namespace

void BuildPowerUp(const Context& c, Entity& screen) {
    PowerUpSystem* p = c.rocket.GetComponent<PowerUpSystem>();
    KES_ASSERT(p, "the power-up dialog is built for a rocket without its power-up system");
    if (!p) return;
    p->fastTravelEffect = &BuildFastTravelEffect(c.scene, screen);
    p->powerUpDialog = &BuildDialog(c.scene, screen, *p, c.manager);
}

}  // namespace kes::screens
