// The menu's experience display: the rank insignia on its plate, the level, the experience bar
// with its sparkles, the amount, and the level-up effect, wired into XPsystem. It sits in the
// band under the start control, between the achievements and leaderboards buttons.
#include <memory>

#include "content/art/palette.h"
#include "content/art/progress_art.h"
#include "content/layouts/screens.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/xp_system.h"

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

}  // namespace

void BuildMenuExperience(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    XPsystem& xp = *c.manager.GetComponent<XPsystem>();
    for (int i = 0; i < XPsystem::kRanks; ++i)
        xp.hodnosti[static_cast<size_t>(i)] = progress_art::Rank(i);

    Entity& panel = Box(scene, menu, "Experience", kBottom, {0, kPanelY}, kPanel);
    panel
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kPanel.x),
                                               static_cast<int>(kPanel.y)))
        .RaycastTarget(false);

    // The insignia's plate sits 90 above its holder's foot, 111 from the third rank on, when the
    // insignia carry stars; the holder's foot is set so the lower height centres it.
    Entity& holder = Box(scene, panel, "Rank", {0, 0.5f}, {66, -90}, {110, 0});
    Entity& plate = Box(scene, holder, "PozadiHodnosti", kBottom, {0, 90}, {104, 104});
    plate.AddComponent<Image>(progress_art::RankPlate()).RaycastTarget(false);
    xp.pozadiHodnosti = &plate;
    xp.hodnostMenu =
        &Picture(scene, plate, "Hodnost", progress_art::Rank(0), kCentre, {0, 0}, {76, 76});

    // Level, bar and amount to the right of the insignia.
    constexpr float kLeft = -66;  // from the panel's centre
    constexpr float kBarWidth = 196;
    Text& caption = Label(scene, panel, "LevelCaption", "LEVEL", 24, palette::kInkDim, kCentre,
                          {kLeft + 50, 36}, {100, 32});
    caption.Alignment(TextAlign::Left);
    xp.levelTextMenu = &Label(scene, panel, "Level", "0", 40, palette::kInk, kCentre,
                              {kLeft + 140, 36}, {100, 48}, true);
    xp.levelTextMenu->Alignment(TextAlign::Left);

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
    xp.xpBarMenu = &slider;
    xp.startGameParticle = &Sparks(scene, bar, "Sparks", {0, 0}, BarSparks());

    Entity& next = Box(scene, panel, "NextLevel", kCentre, {kLeft + kBarWidth + 30, -6}, {48, 48});
    next.AddComponent<Image>(progress_art::RankPlate()).RaycastTarget(false);
    xp.nextLevelTextMenu =
        &Label(scene, next, "Value", "1", 26, palette::kInk, kCentre, {0, 1}, {48, 40}, true);

    Text& amount = Label(scene, panel, "XP", "0 / 40", 26, kBarInk, kCentre,
                         {kLeft + kBarWidth / 2, -44}, {kBarWidth + 40, 34});
    amount.Alignment(TextAlign::Left);
    xp.xpTextMenu = &amount;

    // The level-up: rays round the insignia, a burst of sparks and a banner, for 4 s.
    Entity& levelUp = Box(scene, plate, "LevelUp", kCentre, {0, 0}, {0, 0});
    Picture(scene, levelUp, "Glow", progress_art::LevelUpGlow(), kCentre, {0, 0}, {190, 190});
    xp.levelUPMenu = &Sparks(scene, levelUp, "Burst", {0, 0}, LevelUpBurst());
    Entity& banner = Box(scene, levelUp, "Banner", kCentre, {0, -50}, {132, 34});
    banner.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Banner, 132, 34))
        .RaycastTarget(false);
    Label(scene, banner, "Text", "LEVEL UP!", 24, kLevelUpInk, kCentre, {0, 1}, {132, 30}, true);
    levelUp.SetActive(false);
    xp.levelUpGO = &levelUp;
}

}  // namespace kes::screens
