// The menu's experience display: the rank insignia on its plate, the level, the experience bar
// with its sparkles, the amount, and the level-up effect, wired into XPsystem. It sits in the
// band under the start control, between the achievements and leaderboards buttons.
#include <memory>

#include "content/art/palette.h"
#include "content/art/progress_art.h"
#include "content/layouts/screens.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/xp_system.h"
#include "screens/ui.h"
#include "services/google_play_sluzby.h"

namespace kes::screens {
namespace {

constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kPanel{392, 130};
constexpr float kPanelY = 110;  // centre, from the bottom edge
constexpr Color kBarInk = Color::Rgb8(150, 236, 255);
constexpr Color kLevelUpInk = Color::Rgb8(255, 214, 74);

// Sparks in the interface's own units (the widget's units, see ParticleGraphic).
ParticleSystem& Sparks(Scene& scene, Entity& parent, const char* name, Vec2 at,
                       const ParticleSettings& settings) {
    Entity& e = Box(scene, parent, name, kCentre, at, {0, 0});
    auto& system = e.AddComponent<ParticleSystem>(settings);
    system.SetSprite(progress_art::Spark());
    e.AddComponent<ParticleGraphic>();
    return system;
}

ParticleSettings BarSparks() {
    ParticleSettings s;
    s.playOnAwake = false;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {24, 60};
    s.startSize = {6, 12};
    s.startColor = Color::Rgb8(190, 246, 255);
    s.rateOverTime = 45;
    s.shape = ParticleShape::Cone;
    s.radius = 100;
    s.coneAngle = 30;
    s.colorOverLifetime = true;
    return s;
}

ParticleSettings LevelUpBurst() {
    ParticleSettings s;
    s.playOnAwake = false;
    s.looping = true;  // stopped by the level-up effect after its 4 s
    s.duration = 1;
    s.startLifetime = {0.6f, 1.2f};
    s.startSpeed = {60, 150};
    s.startSize = {8, 16};
    s.startColor = Color::Rgb8(255, 230, 140);
    s.rateOverTime = 14;
    s.bursts = {{0, 36}};
    s.shape = ParticleShape::Circle;
    s.radius = 30;
    s.colorOverLifetime = true;
    return s;
}

void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

// The sign-in prompt drops in under the sign-in button while "vMenu_login" holds (signed out
// with the internet reachable) and fades away when it no longer does.
std::shared_ptr<const AnimatorController> PromptController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        constexpr Vec3 kRest{0, kTopBarY - 78, 0};
        auto hidden = std::make_shared<AnimationClip>("PromptHidden", 0.2f);
        hidden->AddFloatTrack("", {{0, 0}, {0.2f, 0}}, SetGroupAlpha);
        auto shown = std::make_shared<AnimationClip>("PromptShown", 0.3f);
        shown->AddPositionTrack("", {{0, kRest + Vec3{0, 24, 0}}, {0.3f, kRest}});
        shown->AddFloatTrack("", {{0, 0}, {0.3f, 1}}, SetGroupAlpha);
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("vMenu_login");
        c->AddState("Hidden", hidden).AddState("Shown", shown);
        c->AddTransition("Hidden", "Shown", {AnimCondition::BoolIs("vMenu_login", true)});
        c->AddTransition("Shown", "Hidden", {AnimCondition::BoolIs("vMenu_login", false)});
        return c;
    }();
    return controller;
}

}  // namespace

void BuildMenuServices(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    constexpr float kSide = 104;
    Button& achievements = IconButton(scene, menu, "Achievements", progress_art::Trophy(), {0, 0},
                                      {kMargin + kSide / 2, kPanelY}, kSide);
    Bind(achievements.OnClick(), "GooglePlaySluzby.OtevritUspechy", c.manager,
         &GooglePlaySluzby::OtevritUspechy);
    Button& boards = IconButton(scene, menu, "Leaderboards", progress_art::Podium(), {1, 0},
                                {-kMargin - kSide / 2, kPanelY}, kSide);
    Bind(boards.OnClick(), "GooglePlaySluzby.OtevritLeaderboard", c.manager,
         &GooglePlaySluzby::OtevritLeaderboard);

    // Shown by the screen controller only while signed out.
    // Between the settings button and the star counter.
    constexpr Vec2 kLogin{216, 80};
    constexpr float kLoginX = -54;
    Button& login = PlateButton(scene, menu, "LoginButton", ui_art::Plate::Secondary, kTop,
                                {kLoginX, kTopBarY}, kLogin);
    Bind(login.OnClick(), "GooglePlaySluzby.Prihlasit", c.manager, &GooglePlaySluzby::Prihlasit);
    Picture(scene, login.GetEntity(), "Icon", progress_art::GamePad(), kCentre, {-66, 0}, {56, 56});
    Label(scene, login.GetEntity(), "Caption", "SIGN IN", 32, palette::kInk, kCentre, {26, 2},
          {140, 46}, true);
    login.GetEntity().SetActive(false);
    ui.loginButton = &login.GetEntity();

    constexpr Vec2 kPrompt{470, 48};
    Entity& prompt = Box(scene, menu, "SignInPrompt", kTop, {0, kTopBarY - 78}, kPrompt);
    prompt
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kPrompt.x),
                                               static_cast<int>(kPrompt.y)))
        .RaycastTarget(false);
    Label(scene, prompt, "Text", "Sign in to keep achievements and bests", kSmallestText,
          palette::kInk, kCentre, {0, 1}, kPrompt);
    prompt.AddComponent<CanvasGroup>().Alpha(0);
    ui.prihlasitDoPlay = &prompt.AddComponent<Animator>(PromptController());
}

ExperienceDisplay BuildExperienceDisplay(const Context& c, Entity& parent, Vec2 anchor, Vec2 at) {
    Scene& scene = c.scene;
    ExperienceDisplay out;
    Entity& panel = Box(scene, parent, "Experience", anchor, at, kPanel);
    panel
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kPanel.x),
                                               static_cast<int>(kPanel.y)))
        .RaycastTarget(false);

    // The insignia's plate sits 90 above its holder's foot, 111 from the third rank on, when the
    // insignia carry stars; the holder's foot is set so the lower height centres it.
    Entity& holder = Box(scene, panel, "Rank", {0, 0.5f}, {66, -90}, {110, 0});
    Entity& plate = Box(scene, holder, "PozadiHodnosti", kBottom, {0, 90}, {104, 104});
    plate.AddComponent<Image>(progress_art::RankPlate()).RaycastTarget(false);
    out.pozadiHodnosti = &plate;
    out.hodnost =
        &Picture(scene, plate, "Hodnost", progress_art::Rank(0), kCentre, {0, 0}, {76, 76});

    // Level, bar and amount to the right of the insignia (the caption clear of the glow a level-up
    // lights round it).
    constexpr float kLeft = -66;  // from the panel's centre
    constexpr float kBarWidth = 196;
    Text& caption = Label(scene, panel, "LevelCaption", "LEVEL", kSmallestText, palette::kInk,
                          kCentre, {kLeft + 58, 36}, {100, 32});
    caption.Alignment(TextAlign::Left);
    out.level = &Label(scene, panel, "Level", "0", 40, palette::kInk, kCentre, {kLeft + 140, 36},
                       {100, 48}, true);
    out.level->Alignment(TextAlign::Left);

    Entity& bar = Box(scene, panel, "XPBar", kCentre, {kLeft + kBarWidth / 2, -6}, {kBarWidth, 26});
    bar.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kBarWidth), 26))
        .RaycastTarget(false);
    Entity& area = FillBox(scene, bar, "FillArea");
    area.GetComponent<RectTransform>()->FillParent(5);
    Entity& fill = FillBox(scene, area, "Fill");
    fill.AddComponent<Image>(progress_art::BarFill()).RaycastTarget(false);
    auto& slider = bar.AddComponent<Slider>(0.0f, 40.0f, 0.0f);
    slider.Interactable(false);
    slider.FillRect(&fill);
    out.bar = &slider;
    out.sparks = &Sparks(scene, bar, "Sparks", {0, 0}, BarSparks());

    Entity& next = Box(scene, panel, "NextLevel", kCentre, {kLeft + kBarWidth + 30, -6}, {48, 48});
    next.AddComponent<Image>(progress_art::RankPlate()).RaycastTarget(false);
    out.nextLevel = &Label(scene, next, "Value", "1", kSmallestText, palette::kInk, kCentre, {0, 1},
                           {48, 40}, true);

    // Clear of the level-up banner under the insignia.
    Text& amount = Label(scene, panel, "XP", "0 / 40", kSmallestText, kBarInk, kCentre,
                         {kLeft + kBarWidth / 2 + 20, -44}, {kBarWidth, 34});
    amount.Alignment(TextAlign::Left);
    out.xp = &amount;

    // The level-up: rays round the insignia, a burst of sparks and a banner, for 4 s.
    Entity& levelUp = Box(scene, plate, "LevelUp", kCentre, {0, 0}, {0, 0});
    Picture(scene, levelUp, "Glow", progress_art::LevelUpGlow(), kCentre, {0, 0}, {190, 190});
    out.levelUpBurst = &Sparks(scene, levelUp, "Burst", {0, 0}, LevelUpBurst());
    // Wide enough for its word even in the smallest window, where a text is never drawn less
    // than two pixels high and so comes out wider than here.
    Entity& banner = Box(scene, levelUp, "Banner", kCentre, {0, -50}, {140, 32});
    banner.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Banner, 140, 32))
        .RaycastTarget(false);
    Label(scene, banner, "Text", "LEVEL UP!", kSmallestText, kLevelUpInk, kCentre, {0, 1},
          {140, 28}, true);
    levelUp.SetActive(false);
    out.levelUp = &levelUp;
    return out;
}

void BuildMenuExperience(const Context& c, Entity& menu) {
    XPsystem& xp = *c.manager.GetComponent<XPsystem>();
    for (int i = 0; i < XPsystem::kRanks; ++i)
        xp.hodnosti[static_cast<size_t>(i)] = progress_art::Rank(i);
    const ExperienceDisplay d = BuildExperienceDisplay(c, menu, kBottom, {0, kPanelY});
    xp.pozadiHodnosti = d.pozadiHodnosti;
    xp.hodnostMenu = d.hodnost;
    xp.levelTextMenu = d.level;
    xp.xpBarMenu = d.bar;
    xp.startGameParticle = d.sparks;
    xp.nextLevelTextMenu = d.nextLevel;
    xp.xpTextMenu = d.xp;
    xp.levelUPMenu = d.levelUpBurst;
    xp.levelUpGO = d.levelUp;
}

}  // namespace kes::screens
