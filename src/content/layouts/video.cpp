// The free-stars buttons, the bonus-stars notice, the house video's clip and the share control.
#include "content/layouts/video.h"

#include <memory>
#include <string>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "screens/ui.h"
#include "services/house_video.h"
#include "services/house_video_clip.h"
#include "services/local_services.h"
#include "services/reklama.h"
#include "services/service_config.h"
#include "services/share_script.h"

namespace kes::screens {
namespace {

constexpr Vec2 kFreeStarsSize{180, 96};
constexpr Color kClipBackdrop = Color::Rgb8(10, 12, 30);
// How far the clip's course scrolls down in its five seconds, and when the rocket takes each
// star (halfway through each of its flights).
constexpr float kCourseScroll = 160;
constexpr float kStarTaken[] = {0.9f, 2.4f, 3.9f};
// Where the rocket waits before its first flight, and the pitch's lines below it (from the
// centre of the view).
constexpr float kRocketStartY = -400;
constexpr float kPitchY = -520;

// A free-stars button inside its holder: the video mark and "+15" with a star. The holder is
// what the video loop shows and hides.
void FreeStars(const Context& c, Entity& holder) {
    Scene& scene = c.scene;
    Button& b = PlateButton(scene, holder, "Button", ui_art::Plate::Secondary, kCentre, {0, 0},
                            kFreeStarsSize);
    Entity& e = b.GetEntity();
    // The mark, the amount and its star side by side, each clear of the next and of the rim.
    Picture(scene, e, "Video", ui_art::Video(), kCentre, {-50, 0}, {52, 52});
    Text& plus = Label(scene, e, "Amount", "+" + std::to_string(Reklama::BonusStars()), 32,
                       palette::kInk, kCentre, {8, 2}, {64, 48}, true);
    plus.Alignment(TextAlign::Right);
    Picture(scene, e, "Star", ui_art::Star(), kCentre, {60, 0}, {34, 34});
    Ref<Reklama> reklama(c.manager.GetComponent<Reklama>());
    b.OnClick().Bind("Reklama.SpustitReklamuBody", [reklama] {
        if (Reklama* r = reklama.Get()) r->SpustitReklamuBody(true);
    });
}

// Shown for 3.5 s once bonus stars are paid, over whichever screen the video was asked from;
// it lets touches through.
Entity& StarsNotice(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kSize{460, 200};
    Entity& notice = Box(scene, canvas, "OdmenaDialog", kCentre, {0, 120}, kSize);
    notice
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kSize.x),
                                               static_cast<int>(kSize.y)))
        .RaycastTarget(false);
    Picture(scene, notice, "Stars", ui_art::Stars(3), kCentre, {-150, 0}, {120, 120});
    Label(scene, notice, "Title", "+" + std::to_string(Reklama::BonusStars()) + " STARS", 50,
          palette::kStar, kCentre, {66, 30}, {310, 68}, true);
    Label(scene, notice, "Subtitle", "Thanks for watching!", 30, palette::kInkDim, kCentre,
          {66, -36}, {310, 44});
    notice.AddComponent<Toast>();
    notice.SetActive(false);
    return notice;
}

// Five seconds in the game's own pictures: the rocket hops up the course past stars, planets
// and an enemy ship in three one-second flights (as a round plays), the two lines of the pitch
// in turn, then the title as the close control appears.
std::shared_ptr<const AnimatorController> ClipController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("HouseVideo", 5.0f);
        clip->AddPositionTrack("Raketa", {{0, {0, kRocketStartY, 0}},
                                          {0.4f, {0, kRocketStartY, 0}},
                                          {1.4f, {-90, -190, 0}},
                                          {1.9f, {-90, -190, 0}},
                                          {2.9f, {80, 90, 0}},
                                          {3.4f, {80, 90, 0}},
                                          {4.4f, {0, 330, 0}}});
        // The course scrolls down under the rocket as it climbs.
        clip->AddPositionTrack("Kurz", {{0, {0, 0, 0}}, {5.0f, {0, -kCourseScroll, 0}}});
        // Each star is taken halfway through a flight.
        for (int i = 0; i < 3; ++i) {
            const float t = kStarTaken[i];
            clip->AddScaleTrack("Kurz/Hvezda" + std::to_string(i + 1),
                                {{0, {1, 1, 1}},
                                 {t, {1, 1, 1}},
                                 {t + 0.15f, {1.6f, 1.6f, 1}},
                                 {t + 0.3f, {0, 0, 1}}});
        }
        clip->AddPositionTrack("Lod", {{0, {520, 330, 0}},
                                       {2.6f, {520, 330, 0}},
                                       {3.4f, {210, 330, 0}},
                                       {4.6f, {220, 350, 0}}});
        clip->AddAlphaTrack("Veta1", {{0, 0}, {0.3f, 1}, {2.1f, 1}, {2.4f, 0}});
        clip->AddAlphaTrack("Veta2", {{0, 0}, {2.4f, 0}, {2.7f, 1}, {4.2f, 1}, {4.5f, 0}});
        for (const char* part : {"Nazev/Title", "Nazev/Subtitle"})
            clip->AddAlphaTrack(part, {{0, 0}, {4.3f, 0}, {4.8f, 1}});
        clip->AddScaleTrack("Nazev",
                            {{0, {0.8f, 0.8f, 1}}, {4.3f, {0.8f, 0.8f, 1}}, {4.8f, {1, 1, 1}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("HouseVideo", clip);
        return c;
    }();
    return controller;
}

Entity& Clip(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    Entity& root = FillBox(scene, canvas, "HouseVideo");
    // Opaque over the whole view: it takes every touch while it plays.
    root.AddComponent<Image>(nullptr, kClipBackdrop);
    Entity& backdrop = FillBox(scene, root, "Backdrop");
    backdrop.AddComponent<Image>(ui_art::ScreenBackdrop()).RaycastTarget(false);
    auto& clip = root.AddComponent<HouseVideoClip>();
    Bind(root.AddComponent<BackKeyListener>().OnBack(), "HouseVideoClip.Zavrit", root,
         &HouseVideoClip::Zavrit);

    Entity& stage = FillBox(scene, root, "Scena");
    Entity& course = FillBox(scene, stage, "Kurz");
    Picture(scene, course, "Planeta1", art::PlanetLook(1), kCentre, {-190, 420}, {230, 230});
    Picture(scene, course, "Planeta2", art::PlanetLook(2), kCentre, {230, 160}, {150, 150});
    Picture(scene, course, "Prekazka", art::HazardBar(2.4f, 0.28f), kCentre, {170, -330},
            {300, 36});
    Picture(scene, course, "Mina", art::HazardMine(0.4f), kCentre, {-230, 140}, {100, 100});
    // Where the rocket is at those moments, on the course as it has scrolled by then.
    const Vec2 stars[] = {{-45, (kRocketStartY - 190) / 2}, {-5, -50}, {40, 210}};
    for (int i = 0; i < 3; ++i)
        Picture(scene, course, "Hvezda" + std::to_string(i + 1), art::StarPickup(), kCentre,
                {stars[i].x, stars[i].y + kCourseScroll * kStarTaken[i] / 5}, {60, 60});
    Picture(scene, stage, "Lod", art::EnemyShipLook(1), kCentre, {520, 330}, {140, 140});
    Image& rocket =
        Picture(scene, stage, "Raketa", art::Rocket(), kCentre, {0, kRocketStartY}, {120, 120});
    rocket.GetEntity().LocalRotation(45);

    // The pitch's lines under the rocket's start, where it never flies; the title where it has
    // flown past by the time the title shows.
    Label(scene, stage, "Veta1", "ONE TAP. ONE FLIGHT.", 56, palette::kInk, kCentre, {0, kPitchY},
          {680, 72}, true)
        .SetColor(WithAlpha(palette::kInk, 0));
    Label(scene, stage, "Veta2", "HOW HIGH CAN YOU CLIMB?", 46, palette::kStar, kCentre,
          {0, kPitchY}, {680, 72}, true)
        .SetColor(WithAlpha(palette::kStar, 0));
    Entity& title = Box(scene, stage, "Nazev", kCentre, {0, -300}, {680, 220});
    Label(scene, title, "Title", "KESTRILO", 116, palette::kInk, kCentre, {0, 30}, {680, 140},
          true);
    Label(scene, title, "Subtitle", "Play it now", 40, palette::kInkDim, kCentre, {0, -64},
          {680, 56});
    clip.animace = &stage.AddComponent<Animator>(ClipController());

    // The top bar: what the clip is for and the seconds left, then the way out in their place.
    Entity& countdown =
        Box(scene, root, "Odpocet", kTopRight, {-kMargin - 180, kTopBarY}, {360, 96});
    Label(scene, countdown, "Caption", "REWARD IN", kLabelSize, palette::kInkDim, kCentre, {-70, 0},
          {200, 44})
        .Alignment(TextAlign::Right);
    clip.odpocetPanel = &countdown;
    Entity& chip = Box(scene, countdown, "Chip", kCentre, {132, 0}, {96, 96});
    chip.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, 96, 96)).RaycastTarget(false);
    clip.odpocet =
        &Label(scene, chip, "Seconds", "5", 52, palette::kInk, kCentre, {0, 2}, {96, 72}, true);
    Button& close =
        IconButton(scene, root, "Close", ui_art::Close(), kTopRight, {-kMargin - 48, kTopBarY}, 96);
    Bind(close.OnClick(), "HouseVideoClip.Zavrit", root, &HouseVideoClip::Zavrit);
    close.GetEntity().SetActive(false);
    clip.zavrit = &close.GetEntity();
    Label(scene, root, "Hint", "Watch to the end for your reward", kLabelSize, palette::kInkDim,
          kTop, {0, -1238}, {680, 44});

    root.SetActive(false);
    return root;
}

}  // namespace

void BuildVideo(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    auto& reklama = *c.manager.GetComponent<Reklama>();

    // The menu's button sits right of the best score, clear of the aim line's swing; the planets
    // screen and the laboratory have their holders at their lower right.
    if (Entity* menu = ui.mainMenu.Get()) {
        Entity& holder =
            Box(scene, *menu, "FreeBody", kTopRight, {-kMargin - 90, -404}, kFreeStarsSize);
        holder.SetActive(false);
        ui.freeBody = &holder;
    }
    for (const EntityRef* holder : {&ui.freeBody, &ui.freeBodyPlanets, &ui.freeBodyLab})
        if (Entity* e = holder->Get()) FreeStars(c, *e);

    reklama.player = &c.rocket;
    reklama.odmenaDialog = &StarsNotice(c, canvas);
    Entity& clip = Clip(c, canvas);
    if (auto* local = scene.GetSystem<LocalServices>())
        if (HouseVideo* video = local->Video()) video->Screen(clip.GetComponent<HouseVideoClip>());
}

void BuildShare(const Context& c, Entity& gameOver) {
    Scene& scene = c.scene;
    Button& share = TextButton(scene, gameOver, "Share", ui_art::Plate::Neutral, "SHARE", kTop,
                               {0, -1212}, {240, 80});
    auto& script = share.GetEntity().AddComponent<ShareScript>();
    script.body = BuiltInServiceConfig().storePage;
    Bind(share.OnClick(), "ShareScript.OnAndroidTextSharingClick", share.GetEntity(),
         &ShareScript::OnAndroidTextSharingClick);

    // Over the control for a moment (opaque, so its caption does not show through), letting its
    // touches through.
    constexpr Vec2 kSize{240, 80};
    Entity& notice = Box(scene, gameOver, "Zkopirovano", kTop, {0, -1212}, kSize);
    notice
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Secondary, static_cast<int>(kSize.x),
                                               static_cast<int>(kSize.y)))
        .RaycastTarget(false);
    Label(scene, notice, "Text", "COPIED", kLabelSize, palette::kInk, kCentre, {0, 1}, kSize, true);
    notice.AddComponent<Toast>();
    notice.SetActive(false);
    script.zkopirovano = &notice;
}

}  // namespace kes::screens
