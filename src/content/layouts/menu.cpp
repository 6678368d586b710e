// The main menu: title, best score, stars, the start control with its tap hints, the settings
// drawer, the experience notice, and the menu's own entrance and exit.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/consent_art.h"
#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "flight/hrac.h"
#include "flight/start_tap_anim_script.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"
#include "settings/settings_drawer.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes::screens {
namespace {

constexpr Color kNoticeInk = Color::Rgb8(120, 236, 255);
// Where the experience notice rests between rounds, in its holder's units; the score code puts
// it back there after each showing.
constexpr float kNoticeRestY = 285;

void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

// Entering the menu slides it up into place as it fades in; leaving lifts it away faster, as
// the round is already starting beneath it.
std::shared_ptr<const AnimatorController> MenuController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto enter = std::make_shared<AnimationClip>("MenuReturn", 0.3f);
        enter->AddPositionTrack("", {{0, {0, -56, 0}}, {0.3f, {0, 0, 0}}});
        enter->AddFloatTrack("", {{0, 0}, {0.24f, 1}}, SetGroupAlpha);
        auto leave = std::make_shared<AnimationClip>("MenuLeave", 0.16f);
        leave->AddPositionTrack("", {{0, {0, 0, 0}}, {0.16f, {0, 72, 0}}});
        leave->AddFloatTrack("", {{0, 1}, {0.14f, 0}}, SetGroupAlpha);
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("ZMenu").AddBool("Menu");
        c->AddState("Return", enter).AddState("Leave", leave);
        c->AddAnyStateTransition("Leave", {AnimCondition::BoolIs("ZMenu", true)});
        c->AddAnyStateTransition(
            "Return", {AnimCondition::BoolIs("Menu", true), AnimCondition::BoolIs("ZMenu", false)});
        return c;
    }();
    return controller;
}

// The drawer unfolds downward from under the settings button (its pivot is its top edge).
std::shared_ptr<const AnimatorController> DrawerController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto closed = std::make_shared<AnimationClip>("DrawerClosed", 0);
        closed->AddScaleTrack("", {{0, {1, 0.2f, 1}}});
        closed->AddFloatTrack("", {{0, 0}}, SetGroupAlpha);
        auto open = std::make_shared<AnimationClip>("SettingsOpen", 0.22f);
        open->AddScaleTrack("", {{0, {0.9f, 0.2f, 1}}, {0.16f, {1, 1.04f, 1}}, {0.22f, {1, 1, 1}}});
        open->AddFloatTrack("", {{0, 0}, {0.12f, 1}}, SetGroupAlpha);
        auto close = std::make_shared<AnimationClip>("SettingsClose", 0.16f);
        close->AddScaleTrack("", {{0, {1, 1, 1}}, {0.16f, {0.9f, 0.2f, 1}}});
        close->AddFloatTrack("", {{0, 1}, {0.16f, 0}}, SetGroupAlpha);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Closed", closed)
            .AddState("SettingsOpen", open)
            .AddState("SettingsClose", close);
        return c;
    }();
    return controller;
}

// A short rise while it fades in and out; it plays again each time the notice is shown.
std::shared_ptr<const AnimatorController> NoticeController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto rise = std::make_shared<AnimationClip>("NoticeRise", 2.4f);
        rise->AddPositionTrack("", {{0, {0, kNoticeRestY, 0}}, {2.4f, {0, kNoticeRestY + 36, 0}}});
        rise->AddFloatTrack("", {{0, 0}, {0.25f, 1}, {1.9f, 1}, {2.4f, 0}}, SetGroupAlpha);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Rise", rise);
        return c;
    }();
    return controller;
}

void BuildSettings(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    auto& nastaveni = *c.manager.GetComponent<Nastaveni>();
    constexpr float kSide = 104;
    Button& open = IconButton(scene, menu, "Settings", ui_art::Gear(), kTopLeft,
                              {kMargin + kSide / 2, kTopBarY}, kSide);
    Bind(open.OnClick(), "Nastaveni.Otevrit", c.manager, &Nastaveni::Otevrit);

    // Five switches in a column, each with its caption on the right, hanging 16 below the
    // button; under them, past a wider gap, the privacy choices and the analytics data's
    // deletion. The drawer's left edge lines up under the button's.
    constexpr float kIcon = 92, kGap = 10, kPad = 16, kSectionGap = 28;
    constexpr float kCaptionGap = 16, kCaptionWidth = 220, kCaptionSize = kSmallestText;
    const Vec2 size{kPad + kIcon + kCaptionGap + kCaptionWidth + kPad,
                    7 * kIcon + 5 * kGap + kSectionGap + 2 * kPad};
    Entity& drawer = scene.CreateEntity("SettingsPanel", &menu);
    auto& rt = drawer.AddComponent<RectTransform>(kTopLeft, kTopLeft, size, Vec2{0.5f, 1});
    rt.AnchoredPosition({kMargin + size.x / 2, kTopBarY - kSide / 2 - 16});
    drawer.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(size.x),
                                                 static_cast<int>(size.y)));
    drawer.AddComponent<CanvasGroup>();
    nastaveni.animace = &drawer.AddComponent<Animator>(DrawerController());
    drawer.AddComponent<SettingsDrawer>().settings = &nastaveni;

    float y = -kPad - kIcon / 2;
    // One row: the control and its caption, then down to the next row.
    auto row = [&](const char* name, const char* caption, std::shared_ptr<Sprite> icon) -> Button& {
        Button& b = IconButton(scene, drawer, name, std::move(icon), kTopLeft,
                               {kPad + kIcon / 2, y}, kIcon);
        Text& text =
            Label(scene, drawer, std::string(name) + "Caption", caption, kCaptionSize,
                  palette::kInk, kTopLeft, {kPad + kIcon + kCaptionGap + kCaptionWidth / 2, y},
                  {kCaptionWidth, 40}, true);
        text.Alignment(TextAlign::Left);
        y -= kIcon + kGap;
        return b;
    };

    struct Switch {
        const char* name;
        const char* caption;
        std::shared_ptr<Sprite> on, off;
        Ref<Button>* button;
        std::array<std::shared_ptr<Sprite>, 2>* icons;
        void (Nastaveni::*op)();
        const char* binding;
    };
    const Switch switches[] = {
        {"Zvuk", "SOUND", ui_art::Sound(true), ui_art::Sound(false), &nastaveni.zvukTlacitko,
         &nastaveni.zvukImg, &Nastaveni::Zvuk, "Nastaveni.Zvuk"},
        {"Vibrace", "VIBRATION", ui_art::Vibration(true), ui_art::Vibration(false),
         &nastaveni.vibraceTlacitko, &nastaveni.vibraceImg, &Nastaveni::Vibrace,
         "Nastaveni.Vibrace"},
        {"Hudba", "MUSIC", ui_art::Music(true), ui_art::Music(false), &nastaveni.hudbaTlacitko,
         &nastaveni.hudbaImg, &Nastaveni::Hudba, "Nastaveni.Hudba"},
        {"OmezitPohyb", "LESS MOTION", ui_art::CalmMotion(true), ui_art::CalmMotion(false),
         &nastaveni.pohybTlacitko, &nastaveni.pohybImg, &Nastaveni::OmezitPohyb,
         "Nastaveni.OmezitPohyb"},
        {"Zrcadlit", "LEFT HAND", ui_art::Mirror(true), ui_art::Mirror(false),
         &nastaveni.zrcadleniTlacitko, &nastaveni.zrcadleniImg, &Nastaveni::Zrcadlit,
         "Nastaveni.Zrcadlit"},
    };
    for (const Switch& s : switches) {
        // Built showing "on"; the settings' start hook shows each switch as it was saved.
        Button& b = row(s.name, s.caption, s.on);
        Bind(b.OnClick(), s.binding, c.manager, s.op);
        *s.button = &b;
        *s.icons = {s.on, s.off};
    }
    y -= kSectionGap - kGap;
    Button& privacy = row("Privacy", "PRIVACY", ui_art::Privacy());
    Bind(privacy.OnClick(), "UI.OtevritDialogPerzonalizace", c.manager,
         &UI::OtevritDialogPerzonalizace);
    Button& erase = row("DeleteData", "DELETE STATS", ui_art::DeleteData());
    Bind(erase.OnClick(), "UI.SmazatDataZAnalytiky", c.manager, &UI::SmazatDataZAnalytiky);
}

// The hints pop up at random over the band above the rocket, where the round's taps will go.
void BuildTapHints(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    Entity& hints = Box(scene, menu, "HlavniTlacitka", kCentre, {0, 0}, {584, 172});
    Image& hand = Picture(scene, hints, "Tap", ui_art::Hand(), kCentre, {0, 0}, {104, 104});
    // The fingertip, not the middle of the picture, lands on the chosen spot.
    hand.GetEntity().GetComponent<RectTransform>()->Pivot({0.43f, 0.84f});
    hand.SetColor({1, 1, 1, 0.9f});
    Image& ring = Picture(scene, hints, "Tap2", ui_art::TapRing(), kCentre, {0, 0}, {96, 96});
    ring.SetColor({1, 1, 1, 0.85f});
    auto& script = hints.AddComponent<StartTapAnimScript>();
    script.tap = &hand.GetEntity();
    script.tap2 = &ring.GetEntity();
    hand.GetEntity().SetActive(false);
    ring.GetEntity().SetActive(false);
    c.manager.GetComponent<UI>()->HlavniTlacitka = &hints;
}

void BuildNotice(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    // The holder puts the notice's resting height just under the best score.
    Entity& holder = Box(scene, menu, "XPNotice", kCentre, {0, 96 - kNoticeRestY}, {480, 0});
    Text& notice = Label(scene, holder, "Notifikace", "", 52, kNoticeInk, kCentre,
                         {0, kNoticeRestY}, {480, 64}, true);
    Entity& e = notice.GetEntity();
    e.AddComponent<CanvasGroup>();
    Label(scene, e, "Caption", "EXPERIENCE", 28, palette::kInk, kCentre, {0, 46}, {480, 36});
    e.AddComponent<Animator>(NoticeController());
    e.SetActive(false);
    c.manager.GetComponent<Score>()->notifikace = &e;
}

// While a planet's production waits to be collected, a ring breathes out of the planets button.
std::shared_ptr<const AnimatorController> NoticeRingController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("NoticeIdle", 0);
        idle->AddAlphaTrack("", {{0, 0}});
        auto pulse = std::make_shared<AnimationClip>("NoticePulse", 1.2f, true);
        pulse->AddScaleTrack("", {{0, {1, 1, 1}}, {1.2f, {1.45f, 1.45f, 1}}});
        pulse->AddAlphaTrack("", {{0, 0.9f}, {1.2f, 0}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("UpozorneniPlanety");
        c->AddState("Idle", idle).AddState("Pulse", pulse);
        c->AddTransition("Idle", "Pulse", {AnimCondition::BoolIs("UpozorneniPlanety", true)});
        c->AddTransition("Pulse", "Idle", {AnimCondition::BoolIs("UpozorneniPlanety", false)});
        return c;
    }();
    return controller;
}

// A badge on a button's upper right: a red pill with a short word, reaching at most a little
// past the button's right side (the buttons of the right column stand near the view's edge).
Entity& Badge(Scene& scene, Entity& button, const char* name, const char* word, float width) {
    const Vec2 size{width, 40};
    Entity& badge = Box(scene, button, name, kTopRight, {6 - width / 2, -6}, size);
    badge
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Danger, static_cast<int>(size.x),
                                               static_cast<int>(size.y)))
        .RaycastTarget(false);
    Label(scene, badge, "Word", word, kSmallestText, palette::kInk, kCentre, {0, 1}, size, true);
    badge.SetActive(false);
    return badge;
}

}  // namespace

// Four round buttons in two columns at the view's edges, each with its caption: the bottom row
// belongs to the experience panel and the game-service buttons, and the edges stay clear of the
// aim line, whose swing reaches about 150 units either side of the rocket.
void BuildSideButtons(const Context& c, Entity& menu) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    constexpr float kSide = 100, kColumnX = 290, kTopY = 60, kRowGap = 170, kCaptionGap = 72;
    struct SideButton {
        const char* name;
        const char* caption;
        std::shared_ptr<Sprite> icon;
        void (UI::*op)();
        const char* binding;
    };
    const SideButton buttons[] = {
        {"Planets", "PLANETS", ui_art::PlanetsButton(), &UI::Planets, "UI.Planets"},
        {"Laboratory", "LAB", ui_art::LabButton(), &UI::Laboratory, "UI.Laboratory"},
        {"Shop", "SHOP", ui_art::ShopButton(), &UI::ShopButton, "UI.ShopButton"},
        {"DailyReward", "DAILY", ui_art::DailyButton(), &UI::DailyReward, "UI.DailyReward"},
    };
    Entity& row = Box(scene, menu, "SideButtons", kCentre, {0, 0}, {2 * kColumnX + kSide, kSide});
    int slot = 0;
    for (const SideButton& b : buttons) {
        // Planets and the laboratory on the left, the shop and the daily reward on the right.
        const float x = slot < 2 ? -kColumnX : kColumnX;
        const float y = kTopY - static_cast<float>(slot % 2) * kRowGap;
        ++slot;
        Button& button = IconButton(scene, row, b.name, b.icon, kCentre, {x, y}, kSide);
        Bind(button.OnClick(), b.binding, c.manager, b.op);
        // The laboratory refreshes its counts and hint as it opens.
        if (std::string_view(b.name) == "Laboratory")
            Bind(button.OnClick(), "Vyzkum.Otevrit", c.manager, &Vyzkum::Otevrit);
        // Hung from the top of its box, so a caption of two lines ("Daily Reward") grows
        // downwards, away from its button.
        Text& caption =
            Label(scene, menu, std::string(b.name) + "Caption", b.caption, kSmallestText,
                  palette::kInk, kCentre, {x, y - kCaptionGap}, {150, 32}, true);
        caption.Alignment(TextAlign::Center, TextVAlign::Top);
        Entity& e = button.GetEntity();
        if (std::string_view(b.name) == "Planets") {
            // A ripple over the button's face that grows past its rim as it fades.
            Image& ring =
                Picture(scene, e, "Upozorneni", ui_art::TapRing(), kCentre, {0, 0}, {kSide, kSide});
            ring.SetColor(palette::kStar);
            ui.upozorneniPlanety = &ring.GetEntity().AddComponent<Animator>(NoticeRingController());
            ui.newPlanetIndikator = &Badge(scene, e, "NewPlanet", "!", 40);
        } else if (std::string_view(b.name) == "Shop") {
            // The shop shows the same badge when a ship is completed.
            ui.novaLodIndikator = &Badge(scene, e, "NovaLod", "NEW", 72);
            c.manager.GetComponent<Shop>()->novaLodIndikator = ui.novaLodIndikator;
        } else if (std::string_view(b.name) == "DailyReward") {
            BuildDailyButton(c, e, caption);
        }
    }
}

Entity& BuildMainMenu(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Entity& menu = FillBox(scene, canvas, "MainMenu");
    menu.AddComponent<CanvasGroup>();
    ui.mainMenu = &menu;

    // Wider than the view, so the edges never show while the menu slides; drawn as its two
    // parts that are not clear, so the band where the rocket waits costs nothing.
    Entity& shade = FillBox(scene, menu, "PozadiMenu");
    shade.GetComponent<RectTransform>()->FillParent(-96);
    Entity& top = FillBox(scene, shade, "Top");
    top.GetComponent<RectTransform>()->Anchors({0, 1 - ui_art::kMenuShadeTopShare}, {1, 1});
    top.AddComponent<Image>(ui_art::MenuShadeTop()).RaycastTarget(false);
    Entity& bottom = FillBox(scene, shade, "Bottom");
    bottom.GetComponent<RectTransform>()->Anchors({0, 0}, {1, ui_art::kMenuShadeBottomShare});
    bottom.AddComponent<Image>(ui_art::MenuShadeBottom()).RaycastTarget(false);
    ui.pozadiMenu = &shade;

    c.manager.GetComponent<Odmeny>()->starText = &StarCounter(scene, menu);
    c.manager.GetComponent<Vyzkum>()->multakMenu = &XPMultiplier(scene, menu);
    Label(scene, menu, "Title", "KESTRILO", 116, palette::kInk, kTop, {0, -268}, {680, 140}, true);
    Label(scene, menu, "BestLabel", "BEST", kLabelSize, palette::kInkDim, kTop, {0, -364},
          {300, 40});
    ui.bestScoreMenuText = &Label(scene, menu, "BestScore", "0", 72, palette::kRecord, kTop,
                                  {0, -420}, {400, 84}, true);
    BuildNotice(c, menu);
    BuildTapHints(c, menu);
    BuildSideButtons(c, menu);

    Button& play =
        PlateButton(scene, menu, "Play", ui_art::Plate::Primary, kCentre, {0, -372}, {440, 152});
    Bind(play.OnClick(), "UI.StartGame", c.manager, &UI::StartGame);
    Bind(play.OnClick(), "Hrac.NewGame", c.rocket, &Hrac::NewGame);
    Picture(scene, play.GetEntity(), "Icon", ui_art::Play(), kCentre, {-84, 0}, {84, 84});
    Text& caption = Label(scene, play.GetEntity(), "Caption", "PLAY", 64, Color::Rgb8(52, 26, 34),
                          kCentre, {40, 2}, {200, 80}, true);
    caption.Alignment(TextAlign::Center);

    BuildMenuExperience(c, menu);
    BuildMenuServices(c, menu);

    // Last, so the open drawer lies over everything else on the menu.
    BuildSettings(c, menu);
    ui.startMenuAnimace = &menu.AddComponent<Animator>(MenuController());
    return menu;
}

}  // namespace kes::screens
