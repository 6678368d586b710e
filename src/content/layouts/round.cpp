// The screens of a round: the game screen, the game-over screen and the second-chance banner.
#include <memory>

#include "content/art/palette.h"
#include "content/layouts/screens.h"
#include "content/layouts/video.h"
#include "flight/hrac.h"
#include "flight/udalosti.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "screens/round_hud.h"
#include "screens/ui.h"
#include "services/reklama.h"

namespace kes::screens {
namespace {

constexpr Color kDarkInk = Color::Rgb8(52, 26, 34);
constexpr float kBannerY = -420;

// The video continue's operation while the scene has no video service.
void NoVideo() {}

// In from the left, a hold long enough to read, out to the right just before the screen
// controller hides the banner three seconds after it showed it.
std::shared_ptr<const AnimatorController> SecondChanceController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("SecondChance", 2.95f);
        clip->AddPositionTrack("Banner", {{0, {-760, kBannerY, 0}},
                                          {0.24f, {16, kBannerY, 0}},
                                          {0.32f, {0, kBannerY, 0}},
                                          {2.75f, {0, kBannerY, 0}},
                                          {2.95f, {760, kBannerY, 0}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("SecondChance", clip);
        return c;
    }();
    return controller;
}

// The robot continue: the robot, what it does, and below it the price against the robots owned.
Button& RobotContinue(const Context& c, Entity& screen) {
    Scene& scene = c.scene;
    Button& b = PlateButton(scene, screen, "ContinueButton", ui_art::Plate::Primary, kTop,
                            {0, -760}, {520, 152});
    Entity& e = b.GetEntity();
    Picture(scene, e, "Robot", ui_art::Robot(), {0, 0.5f}, {88, 0}, {108, 108});
    Label(scene, e, "Caption", "CONTINUE", kButtonTextSize, kDarkInk, kCentre, {56, 24}, {340, 56},
          true);
    Picture(scene, e, "PriceIcon", ui_art::Robot(), kCentre, {-6, -30}, {40, 40});
    Text& price = Label(scene, e, "Price", "1 / 0", kLabelSize, kDarkInk, kCentre, {92, -28},
                        {156, 44}, true);
    price.Alignment(TextAlign::Left);
    PriceTag(price, keys::PocetRobotu, true);
    c.manager.GetComponent<Odmeny>()->cenaPokracovani = &price;
    Bind(b.OnClick(), "Hrac.Continue", c.rocket, &Hrac::Continue);
    Spending(b, c.manager);
    return b;
}

Button& VideoContinue(const Context& c, Entity& screen) {
    Scene& scene = c.scene;
    Button& b = PlateButton(scene, screen, "ContinueFree", ui_art::Plate::Secondary, kTop,
                            {0, -936}, {520, 120});
    Picture(scene, b.GetEntity(), "Video", ui_art::Video(), {0, 0.5f}, {80, 0}, {76, 76});
    Label(scene, b.GetEntity(), "Caption", "FREE CONTINUE", 40, palette::kInk, kCentre, {44, 2},
          {380, 56}, true);
    if (c.manager.GetComponent<Reklama>())
        Bind(b.OnClick(), "Reklama.SpustitReklamu", c.manager, &Reklama::SpustitReklamu);
    else
        b.OnClick().Bind("Reklama.SpustitReklamu", NoVideo);
    return b;
}

// The round's read-out: the centre of its band from the top, and the shade behind it (the
// menu's night sky fading to clear, in black).
constexpr float kHudY = -78;
constexpr float kHudShadeHeight = 210;
constexpr Color kHudShadeTint = Color::Rgb8(0, 0, 0, 225);

}  // namespace

Entity& BuildGamePlay(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    Entity& screen = FillBox(scene, canvas, "GamePlay");

    Entity& tapEntity = FillBox(scene, screen, "TapArea");
    Bind(tapEntity.AddComponent<TapArea>().OnTap(), "Udalosti.Tap", c.manager, &Udalosti::Tap);
    // Under everything of the round's screen but over the world: the read-out's shade.
    Entity& shade = Box(scene, screen, "HudShade", kTop, {0, -kHudShadeHeight / 2},
                        {kReferenceWidth + 8.0f, kHudShadeHeight});
    shade.AddComponent<Image>(ui_art::MenuShadeTop(), kHudShadeTint).RaycastTarget(false);
    // Built after the tap area, so the offer's button takes its touches before the game does.
    BuildPowerUp(c, screen);
    BuildNewPlanetNotice(c, screen);

    // The read-out keeps to the top corners, clear of the stage ahead in the middle, in a band a
    // little higher than the other screens' top bars, above where a fight's ships carry their
    // health bars. The course climbs under it all the same (the camera follows the rocket, so
    // stars and obstacles pass the top of the view), so it stands on a shade that darkens the
    // world there: what passes reads as passing beneath, and the numbers read on any stage.
    auto& hud = screen.AddComponent<RoundHud>();
    hud.manager = &c.manager;
    Text& score = Label(scene, screen, "Score", "0", 80, palette::kInk, kTopLeft,
                        {kMargin + 150, kHudY - 4}, {300, 96}, true);
    score.Alignment(TextAlign::Left);
    hud.score = &score;
    hud.stars = &StarCounter(scene, screen);
    if (auto* chip = hud.stars->GetEntity().Parent()->GetComponent<RectTransform>())
        chip->AnchoredPosition({chip->AnchoredPosition().x, kHudY});

    screen.SetActive(false);
    c.manager.GetComponent<UI>()->gamePlay = &screen;
    return screen;
}

Entity& BuildGameOver(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Entity& screen = FillBox(scene, canvas, "GameOverScreen");
    // The round stays visible behind, darkened so the numbers read on any stage.
    screen.AddComponent<Image>(nullptr, Color::Rgb8(10, 12, 30, 200));

    c.manager.GetComponent<Odmeny>()->starTextGO = &StarCounter(scene, screen);
    Label(scene, screen, "Title", "GAME OVER", kTitleSize, palette::kInk, kTop, {0, -236},
          {680, 120}, true);

    Entity& card = Box(scene, screen, "ScoreCard", kTop, {0, -468}, {560, 320});
    card.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, 560, 320))
        .RaycastTarget(false);
    Label(scene, card, "ScoreLabel", "SCORE", kLabelSize, palette::kInkDim, kCentre, {0, 112},
          {400, 40});
    ui.scoreText =
        &Label(scene, card, "Score", "0", 128, palette::kInk, kCentre, {0, 24}, {520, 136}, true);
    Entity& best = Box(scene, card, "GameOverScreenBestValue", kCentre, {0, -100}, {480, 64});
    Label(scene, best, "BestLabel", "BEST", kLabelSize, palette::kInkDim, kCentre, {-88, 0},
          {160, 48})
        .Alignment(TextAlign::Right);
    Text& bestValue = Label(scene, best, "BestScore", "0", 48, palette::kRecord, kCentre, {92, 2},
                            {168, 60}, true);
    bestValue.Alignment(TextAlign::Left);
    ui.bestScoreText = &bestValue;
    ui.GameOverScreenBestValue = &best;

    ui.continueButton = &RobotContinue(c, screen).GetEntity();
    Entity& free = VideoContinue(c, screen).GetEntity();
    free.SetActive(false);  // only while a video is ready
    ui.continueFree = &free;

    Button& menu = TextButton(scene, screen, "Menu", ui_art::Plate::Neutral, "MENU", kTop,
                              {0, -1100}, {320, 104});
    Bind(menu.OnClick(), "UI.RestartGame", c.manager, &UI::RestartGame);
    Bind(menu.OnClick(), "Hrac.RestartGame", c.rocket, &Hrac::RestartGame);
    BuildShare(c, screen);

    screen.SetActive(false);
    ui.gameOverScreen = &screen;
    return screen;
}

Entity& BuildSecondChance(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Entity& root = FillBox(scene, canvas, "LastChanceUI");
    // The round goes on under the banner, so none of it takes a touch.
    Image& banner =
        Picture(scene, root, "Banner", ui_art::MakePlate(ui_art::Plate::Banner, 720, 184), kTop,
                {-760, kBannerY}, {720, 184});
    Entity& b = banner.GetEntity();
    Label(scene, b, "Title", "SECOND CHANCE!", 60, palette::kStar, kCentre, {0, 26}, {680, 76},
          true);
    Label(scene, b, "Subtitle", "Keep climbing!", kLabelSize, palette::kInk, kCentre, {0, -40},
          {680, 44});
    ui.secondChanceAnim = &root.AddComponent<Animator>(SecondChanceController());
    root.SetActive(false);
    ui.LastChanceUI = &root;
    return root;
}

}  // namespace kes::screens
