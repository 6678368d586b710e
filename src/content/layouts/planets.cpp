// The planets screen's contents: the experience display at the top of the list panel, the
// scrolling two-column list of planets under it (entry and empty-cell templates, laid out by
// SpravaPlanet), and the planet dialog with its level, production, capacity and upgrade.
#include <memory>
#include <string>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/planet_art.h"
#include "content/art/progress_art.h"
#include "content/layouts/screens.h"
#include "planets/generator_planet.h"
#include "planets/planeta.h"
#include "planets/sprava_planet.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/picture.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/xp_system.h"
#include "screens/ui.h"

namespace kes::screens {
namespace {

constexpr Vec2 kPanel{640, 920};     // the list panel of the side screen
constexpr float kListTop = 272;      // the panel's top, from the screen's top
constexpr float kExperienceY = -84;  // centre of the experience display, from the panel's top
constexpr float kViewTop = 164;      // the list's top, from the panel's top
constexpr float kViewBottom = 24;
constexpr int kGlyphPixels = 96;  // the corner mark's pictures, drawn at this size
constexpr Vec2 kCell{296, 340};
constexpr Vec2 kPreview{176, 176};
constexpr Vec2 kBar{220, 22};
constexpr Color kBarInk = Color::Rgb8(150, 236, 255);
constexpr Color kDoneInk = Color::Rgb8(255, 214, 74);

// While the period is over, a gold ring breathes round the planet.
std::shared_ptr<const AnimatorController> HaloController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("HaloIdle", 0);
        idle->AddAlphaTrack("", {{0, 0}});
        auto pulse = std::make_shared<AnimationClip>("HaloPulse", 1.4f, true);
        pulse->AddAlphaTrack("", {{0, 0.25f}, {0.7f, 0.9f}, {1.4f, 0.25f}});
        pulse->AddScaleTrack(
            "", {{0, {0.92f, 0.92f, 1}}, {0.7f, {1.08f, 1.08f, 1}}, {1.4f, {0.92f, 0.92f, 1}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Upozornit");
        c->AddState("Idle", idle).AddState("Pulse", pulse);
        c->AddTransition("Idle", "Pulse", {AnimCondition::BoolIs("Upozornit", true)});
        c->AddTransition("Pulse", "Idle", {AnimCondition::BoolIs("Upozornit", false)});
        return c;
    }();
    return controller;
}

// One list entry: a card with the name (child 0), the planet (child 1), its production bar and
// the amount; the whole card is the tap.
Entity& EntryTemplate(Scene& scene) {
    Entity& e = scene.CreateTemplate("Planeta");
    e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, kCell);
    Label(scene, e, "Jmeno", "", 30, palette::kInk, kTop, {0, -34}, {kCell.x - 24, 40}, true);
    Entity& look = Box(scene, e, "Nahled", kTop, {0, -60 - kPreview.y / 2}, kPreview);
    look.AddComponent<Image>(art::PlanetArt(0)).RaycastTarget(false);

    Image& halo = Picture(scene, look, "Halo", ui_art::TapRing(), kCentre, {0, 0},
                          {kPreview.x * 1.1f, kPreview.y * 1.1f});
    halo.SetColor(kDoneInk);
    auto& animator = halo.GetEntity().AddComponent<Animator>(HaloController());
    // Woken as the list scrolls it into view, the ring breathes on in step.
    animator.Resumes(true);

    Entity& bar = Box(scene, e, "Prubeh", kTop, {0, -262}, kBar);
    bar.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kBar.x),
                                              static_cast<int>(kBar.y)))
        .RaycastTarget(false);
    Entity& fillBox = FillBox(scene, bar, "Fill");
    fillBox.GetComponent<RectTransform>()->FillParent(4);
    auto& fill = fillBox.AddComponent<Image>(progress_art::BarFill());
    fill.RaycastTarget(false);
    fill.SetFill(Image::FillMethod::Horizontal);
    fill.FillAmount(0);

    Text& amount =
        Label(scene, e, "Body", "", kSmallestText, kBarInk, kTop, {0, -300}, {kCell.x - 24, 34});
    amount.GetEntity().SetActive(false);

    auto& card = e.AddComponent<Image>(ui_art::MakePlate(
        ui_art::Plate::Panel, static_cast<int>(kCell.x - 12), static_cast<int>(kCell.y - 12)));
    card.SetColor({1, 1, 1, 0.85f});
    // A card in the lower rows lies under the dialog's UPGRADE: the second half of a double
    // tap that opened the dialog must not buy.
    e.AddComponent<Button>().GuardRole(PressGuard::Role::Opening);
    auto& planeta = e.AddComponent<Planeta>();
    planeta.prubeh = &fill;
    planeta.body = &amount.GetEntity();
    planeta.upozornit = &animator;
    return e;
}

// The other column of a row: a faint orbit, so the zigzag reads as a path.
Entity& EmptyTemplate(Scene& scene) {
    Entity& e = scene.CreateTemplate("Prazdna");
    e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, kCell);
    Image& dot = Picture(scene, e, "Orbit", ui_art::TapRing(), kCentre, {0, 10}, {90, 90});
    dot.SetColor({1, 1, 1, 0.12f});
    return e;
}

void BuildDialog(const Context& c, Entity& screen, SpravaPlanet& sprava) {
    Scene& scene = c.scene;
    constexpr Vec2 kDialog{600, 860};
    Entity& panel = Dialog(scene, screen, "PlanetInfo", kDialog);
    sprava.dialog = panel.Parent();

    // The corner mark: a small ringed planet whose silhouette GeneratorPlanet paints red, a
    // red halo under it and its shading over it.
    constexpr Vec2 kGlyphAt{60, -60};
    constexpr float kGlyph = 72;
    Picture(scene, panel, "ZnakZare", art::SoftDot(), kTopLeft, kGlyphAt, {kGlyph, kGlyph})
        .SetColor(Color::Rgb8(255, 60, 70, 110));
    Entity& glyph = Box(scene, panel, "Znak", kTopLeft, kGlyphAt, {kGlyph, kGlyph});
    auto& generator = glyph.AddComponent<GeneratorPlanet>();
    generator.vzor = art::PlanetGlyphTemplate(kGlyphPixels);
    generator.vystup = &glyph.AddComponent<Image>();
    generator.vystup->RaycastTarget(false);
    Picture(scene, glyph, "Stin", art::PlanetGlyphShade(kGlyphPixels), kCentre, {0, 0},
            {kGlyph, kGlyph});
    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-56, -56}, 80);
    Bind(close.OnClick(), "SpravaPlanet.Close", c.manager, &SpravaPlanet::Close);

    sprava.nahledPlanety =
        &Picture(scene, panel, "Nahled", art::PlanetArt(0), kTop, {0, -170}, {220, 220});
    sprava.jmenoPlanety =
        &Label(scene, panel, "Jmeno", "", 50, palette::kInk, kTop, {0, -310}, {520, 64}, true);
    sprava.aktualniLevel =
        &Label(scene, panel, "Level", "", 36, palette::kStar, kTop, {0, -370}, {520, 48}, true);

    Label(scene, panel, "Now", "NOW", kSmallestText, palette::kInkDim, kTop, {0, -430}, {520, 34});
    sprava.aktualniProdukce =
        &Label(scene, panel, "Produkce", "", 30, palette::kInk, kTop, {0, -468}, {520, 40});
    sprava.aktualniKapacita =
        &Label(scene, panel, "Kapacita", "", 30, palette::kInk, kTop, {0, -506}, {520, 40});
    Label(scene, panel, "Next", "NEXT LEVEL", kSmallestText, palette::kInkDim, kTop, {0, -562},
          {520, 34});
    sprava.dalsiProdukce =
        &Label(scene, panel, "DalsiProdukce", "", 30, kBarInk, kTop, {0, -600}, {520, 40});
    sprava.dalsiKapacita =
        &Label(scene, panel, "DalsiKapacita", "", 30, kBarInk, kTop, {0, -638}, {520, 40});

    Button& upgrade = TextButton(scene, panel, "Upgrade", ui_art::Plate::Primary, "UPGRADE", kTop,
                                 {0, -740}, {400, 110});
    Bind(upgrade.OnClick(), "SpravaPlanet.Upgrade", c.manager, &SpravaPlanet::Upgrade);
    Spending(upgrade, c.manager);
    // The caption moves up to leave the price a line of its own under it, in the caption's dark
    // ink, which reads on the orange plate. (The dialog is built hidden, so the caption is found
    // by its name rather than among active children.)
    Color ink = palette::kInk;
    if (Entity* caption = upgrade.GetEntity().FindChild("Caption")) {
        caption->GetComponent<RectTransform>()->AnchoredPosition({0, 22});
        if (auto* text = caption->GetComponent<Text>()) ink = text->GetColor();
    }
    Text& price =
        IconCount(scene, upgrade.GetEntity(), "Cena", ui_art::Star(), kCentre, {0, -30}, 32, ink);
    PriceTag(price, keys::stars, true);
    sprava.cena = &price;
}

}  // namespace

void BuildPlanetList(const Context& c, Entity& screen, Entity& list) {
    Scene& scene = c.scene;
    SpravaPlanet& sprava = *c.manager.GetComponent<SpravaPlanet>();
    for (int i = 0; i < SpravaPlanet::kVzhledu; ++i)
        sprava.nahledy[static_cast<size_t>(i)] = art::PlanetArt(i);

    // The same experience display as the menu's, at the top of the list's panel.
    XPsystem& xp = *c.manager.GetComponent<XPsystem>();
    const ExperienceDisplay d = BuildExperienceDisplay(c, list, kTop, {0, kExperienceY});
    xp.pozadiHodnostiPlanet = d.pozadiHodnosti;
    xp.hodnostPlanet = d.hodnost;
    xp.levelText = d.level;
    xp.xpBar = d.bar;
    xp.planetsGameParticle = d.sparks;
    xp.nextLevelText = d.nextLevel;
    xp.xpText = d.xp;
    xp.levelUPPlanets = d.levelUpBurst;
    xp.levelUpGOPlanets = d.levelUp;

    // The list: a vertical scroll view over two columns; a drag anywhere on it (a card
    // included) or the wheel moves it, and the bar at its right edge shows where it stands.
    const float viewHeight = kPanel.y - kViewTop - kViewBottom;
    const Vec2 viewSize{2 * kCell.x, viewHeight};
    Entity& view = Box(scene, list, "Planety", kTop, {0, -kViewTop - viewHeight / 2}, viewSize);
    view.AddComponent<Image>(nullptr, Color::Clear());
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Horizontal(false);
    scroll.ScrollSensitivity(80);
    // A thousand planets cost what a screenful does: the cards far out of view sleep.
    scroll.SleepFarContent(true);
    Entity& content = scene.CreateEntity("Obsah", &view);
    content.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0.5f, 1})
        .AnchoredPosition({0, 0});
    scroll.Content(&content);

    Entity& barEntity =
        Box(scene, list, "ScrollBar", {1, 1}, {-10, -kViewTop - viewHeight / 2}, {8, viewHeight});
    AttachScrollBar(scene, barEntity, scroll, true, Color::Rgb8(255, 255, 255, 30),
                    Color::Rgb8(150, 236, 255, 160));

    sprava.cil = &content;
    sprava.vzor = &EntryTemplate(scene);
    sprava.prazdna = &EmptyTemplate(scene);
    sprava.bunka = kCell;

    // The first planet's hint points at the first card, above the list: at the planet from its
    // right, clear of the card's bar and its "x / cap" under the planet.
    UI& ui = *c.manager.GetComponent<UI>();
    // It moves from the panel to the screen so that it is drawn over the list.
    if (Entity* hint = ui.tapNewPlanet.Get()) {
        hint->SetParent(&screen, false);
        if (auto* rect = hint->GetComponent<RectTransform>())
            rect->AnchoredPosition({-kCell.x / 2 + 118, -kListTop - kViewTop - 148 - 10});
    }

    BuildDialog(c, screen, sprava);
}

}  // namespace kes::screens
