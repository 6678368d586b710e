// The materializer's page inside the laboratory: the machine and its price, the effects of a
// run, one animation per outcome, the scrolling log and its line, and the rows of the list of
// rewards with their chances.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout.h"
#include "workshop/lod_anim_log.h"
#include "workshop/materializator.h"
#include "workshop/mozne_odmeny.h"
#include "workshop/stavba_lodi.h"

namespace kes::screens {
namespace {

constexpr float kMachineY = -445;  // from the top
constexpr float kMachineSide = 340;
constexpr Vec2 kAnimBox{300, 300};
// Below the machine: the outcome's caption this far under its rim (it drifts 28 units up as it
// fades), then the price's chip, clear of a ship part's two lines.
constexpr float kCaptionGap = 40;
constexpr float kPriceGap = 150;
constexpr Color kViolet = Color::Rgb8(190, 160, 255);

// The setter behind the alpha tracks for whole groups. An entity without a CanvasGroup is silently
// left as it is, so a missing group shows up as an animation that never fades.
void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

// A group that is pure decoration: it never takes a touch meant for the machine beneath.
CanvasGroup& Decoration(Entity& e) {
    // Returns the group so that the caller can go on to set its starting alpha.
    auto& group = e.AddComponent<CanvasGroup>();
    group.BlocksRaycasts(false);
    group.Interactable(false);
    return group;
}

// Hidden until a run restarts it, then played once from the start.
std::shared_ptr<AnimatorController> EffectController(std::shared_ptr<AnimationClip> clip) {
    // The idle state is a clip of zero length with a single key, alpha 0. It keeps the effect
    // invisible while nothing plays.
    auto idle = std::make_shared<AnimationClip>("Idle", 0);
    idle->AddFloatTrack("", {{0, 0}}, SetGroupAlpha);
    auto c = std::make_shared<AnimatorController>();
    // The effect state is named by Materializator::kEfekt, so the code that starts it and the code
    // that builds it share one constant. The clip is moved from and must not be used here
    // afterwards.
    c->AddState("Idle", idle).AddState(Materializator::kEfekt, std::move(clip));
    return c;
}

// The machine's own effect: two rings leave its core, one after the other.
std::shared_ptr<const AnimatorController> MachineEffect() {
    // Built on the first call and shared from then on; later calls return the same controller,
    // which is const because several animators may use it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>(Materializator::kEfekt, 0.9f);
        // Lifts the group from the idle state's alpha of 0; without it the rings would play
        // unseen. The group stays at 1 afterwards, so each part has to fade itself out, and their
        // alpha tracks all end at 0.
        clip->AddFloatTrack("", {{0, 1}}, SetGroupAlpha);
        // The ring is 340 wide, so it grows from 102 to 510 while fading out over 0.6 seconds.
        clip->AddScaleTrack("Ring1", {{0, {0.3f, 0.3f, 1}}, {0.6f, {1.5f, 1.5f, 1}}});
        clip->AddAlphaTrack("Ring1", {{0, 1}, {0.6f, 0}});
        clip->AddScaleTrack(
            "Ring2", {{0, {0.3f, 0.3f, 1}}, {0.2f, {0.3f, 0.3f, 1}}, {0.9f, {1.8f, 1.8f, 1}}});
        // The second ring holds its small size for 0.2 seconds while its alpha rises to 0.9, then
        // spreads until 0.9 seconds, the clip's full length. That delay is what sets it apart from
        // the first.
        clip->AddAlphaTrack("Ring2", {{0, 0}, {0.2f, 0.9f}, {0.9f, 0}});
        clip->AddScaleTrack(
            "Flash", {{0, {0.4f, 0.4f, 1}}, {0.15f, {1.2f, 1.2f, 1}}, {0.5f, {0.8f, 0.8f, 1}}});
        clip->AddAlphaTrack("Flash", {{0, 0.2f}, {0.12f, 1}, {0.5f, 0}});
        return EffectController(clip);
    }();
    return controller;
}

// Used both for the tracks in PressEffect and for the pictures in Effects. The two loops must
// agree on the number and on the names Spark0 to Spark9, as the tracks find their targets by name.
constexpr int kSparks = 10;
// Farther than the machine's half side of 170, so the sparks end outside its middle edges.
constexpr float kSparkReach = 210;

// The press: sparks thrown out of the button's face in every direction.
std::shared_ptr<const AnimatorController> PressEffect() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>(Materializator::kEfekt, 0.5f);
        // Sparks stay fully visible for 0.3 seconds and fade over the last 0.2, ending at 0 so
        // that nothing is left on the machine.
        clip->AddFloatTrack("", {{0, 1}, {0.3f, 1}, {0.5f, 0}}, SetGroupAlpha);
        for (int i = 0; i < kSparks; ++i) {
            // Ten sparks are 36 degrees apart, turned by 9 so that none flies straight up: the
            // angles are 9, 45, 81 and so on to 333.
            const Vec2 d = Rotate({0, kSparkReach}, 360.0f * static_cast<float>(i) / kSparks + 9);
            // Sparks start at 35 percent of their path, 73.5 from the centre, so they seem to
            // leave the button's face and not one point.
            const Vec2 near = d * 0.35f;
            clip->AddPositionTrack("Spark" + std::to_string(i),
                                   {{0, {near.x, near.y, 0}}, {0.5f, {d.x, d.y, 0}}});
        }
        return EffectController(clip);
    }();
    return controller;
}

// An outcome pops out of the machine with a little overshoot and drifts up while it stays.
std::shared_ptr<const AnimatorController> PopController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Pop", 2.0f);
        // The empty path means the animated entity itself, so scale, alpha and position all act on
        // the outcome's root and carry its children along.
        clip->AddScaleTrack("",
                            {{0, {0.2f, 0.2f, 1}}, {0.18f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}});
        // There is no closing key back to 0: an outcome is still fully visible when the two
        // seconds are over.
        clip->AddFloatTrack("", {{0, 0}, {0.12f, 1}}, SetGroupAlpha);
        clip->AddPositionTrack("", {{0, {0, 0, 0}}, {2.0f, {0, 28, 0}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Pop", clip);
        return c;
    }();
    return controller;
}

// A jackpot's rays breathe behind it for as long as it stays.
std::shared_ptr<const AnimatorController> RaysController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Rays", 1.2f, true);
        // The first and last keys are equal, so the looping clip repeats without a jump.
        clip->AddScaleTrack(
            "", {{0, {0.9f, 0.9f, 1}}, {0.6f, {1.12f, 1.12f, 1}}, {1.2f, {0.9f, 0.9f, 1}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Rays", clip);
        return c;
    }();
    return controller;
}

// What an outcome pays as its animation shows it: "+15".
std::string Plus(MozneOdmeny odmena) {
    return "+" + std::to_string(odmeny::Kolik(odmena));
}

struct Outcome {
    const char* name;
    std::shared_ptr<Sprite> icon;
    std::string caption;  // empty for a ship part: its count is written when it starts
    Color glow;
    // A jackpot gets turning-point differences in looks only: rays behind it, a larger icon, and a
    // smaller caption in star colour to fit the longer text.
    bool jackpot = false;
    // Zero means no ship part; 1 to 3 is the ship's number, which goes to the counter and also
    // makes the caption box taller.
    int ship = 0;
};

Entity& OutcomeTemplate(Scene& scene, const Outcome& o) {
    Entity& root = scene.CreateTemplate(o.name);
    root.Tag("MatAnimace");
    root.AddComponent<RectTransform>(kCentre, kCentre, kAnimBox);
    Decoration(root);
    root.AddComponent<Animator>(PopController());
    if (o.jackpot) {
        Image& rays = Picture(scene, root, "Rays", ui_art::Rays(), kCentre, {0, 14}, {380, 380});
        rays.SetColor(WithAlpha(o.glow, 0.8f));
        rays.GetEntity().AddComponent<Animator>(RaysController());
    }
    Picture(scene, root, "Glow", art::SoftDot(), kCentre, {0, 14}, {260, 260})
        .SetColor(WithAlpha(o.glow, 0.7f));
    const float side = o.jackpot ? 200 : 160;
    Picture(scene, root, "Icon", o.icon, kCentre, {0, 24}, {side, side});
    // Under the machine, clear of its ring: hung from the top of its box, so a ship part's two
    // lines grow downwards, towards the price.
    const float height = o.ship ? 96.0f : 56.0f;
    Text& caption = Label(scene, root, "Caption", o.caption, o.jackpot ? 40 : 44,
                          o.jackpot ? palette::kStar : palette::kInk, kCentre,
                          {0, -kMachineSide / 2 - kCaptionGap - height / 2}, {440, height}, true);
    caption.Alignment(TextAlign::Center, TextVAlign::Top);
    if (o.ship) {
        caption.Size(34);
        auto& counter = caption.GetEntity().AddComponent<LodAnimLog>();
        counter.ktera = o.ship;
        counter.text = &caption;
    }
    return root;
}

void OutcomeTemplates(Scene& scene, Materializator& m) {
    const Color gold = Color::Rgb8(255, 200, 60), cyan = Color::Rgb8(110, 230, 255);
    const Color violet = Color::Rgb8(170, 140, 255), amber = Color::Rgb8(255, 170, 60);
    const Color teal = Color::Rgb8(60, 220, 200), orange = Color::Rgb8(255, 150, 60);
    struct Slot {
        EntityRef* anim;
        Outcome outcome;
    };
    const Slot slots[] = {
        {&m.Warpanim, {"Warpanim", ui_art::Warp(), "+1 WARP START", cyan}},
        {&m.AIanim, {"AIanim", ui_art::Robot(), "+1 ROBOT", cyan}},
        {&m.EMPanim, {"EMPanim", ui_art::Emp(), "+1 EMP", violet}},
        {&m.starAnimMax, {"StarAnimMax", ui_art::Stars(3), Plus(MozneOdmeny::COIN15), gold}},
        {&m.starAnimMed, {"StarAnimMed", ui_art::Stars(2), Plus(MozneOdmeny::COIN10), gold}},
        {&m.starAnim, {"StarAnim", ui_art::Stars(1), Plus(MozneOdmeny::COIN5), gold}},
        {&m.lod1Anim, {"Lod1Anim", ui_art::ShipPart(1), "", teal, false, 1}},
        {&m.lod2Anim, {"Lod2Anim", ui_art::ShipPart(2), "", orange, false, 2}},
        {&m.lod3Anim, {"Lod3Anim", ui_art::ShipPart(3), "", violet, false, 3}},
        {&m.aurusAnim, {"AurusAnim", ui_art::Aurus(), "+1 AURUS", amber}},
        {&m.antimonAnim, {"AntimonAnim", ui_art::Antimon(), "+1 ANTIMON", violet}},
        {&m.starAnimJackpot,
         {"StarAnimJackpot", ui_art::StarJackpot(), "JACKPOT! " + Plus(MozneOdmeny::JACKPOTCOIN),
          gold, true}},
        {&m.aurusAnimJackpot,
         {"AurusAnimJackpot", ui_art::AurusJackpot(),
          "JACKPOT! " + Plus(MozneOdmeny::JACKPOTAURUS) + " AURUS", amber, true}},
        {&m.antimonAnimJackpot,
         {"AntimonAnimJackpot", ui_art::AntimonJackpot(),
          "JACKPOT! " + Plus(MozneOdmeny::JACKPOTANTIMON) + " ANTIMON", violet, true}},
    };
    for (const Slot& s : slots) *s.anim = &OutcomeTemplate(scene, s.outcome);
}

void Effects(Scene& scene, Entity& page, Materializator& m) {
    Entity& machine = Box(scene, page, "Efekt", kTop, {0, kMachineY}, {kMachineSide, kMachineSide});
    // Starts at alpha 0, so the rings are not seen before the animator applies its idle state.
    Decoration(machine).Alpha(0);
    // Flash, Ring1 and Ring2 are the names the tracks in MachineEffect look for. Renaming a
    // picture here detaches it from its animation.
    Picture(scene, machine, "Flash", art::SoftDot(), kCentre, {0, 0}, {260, 260})
        .SetColor(WithAlpha(kViolet, 0.9f));
    for (const char* ring : {"Ring1", "Ring2"})
        Picture(scene, machine, ring, art::ShockRing(), kCentre, {0, 0},
                {kMachineSide, kMachineSide})
            .SetColor(kViolet);
    m.efektMaterializatoru = &machine.AddComponent<Animator>(MachineEffect());
    m.efektMaterializatoruGO = &machine;

    // The box can stay small, because it only marks the centre: the sparks' positions are measured
    // from it and reach far outside.
    Entity& press = Box(scene, page, "PoKliku", kTop, {0, kMachineY}, {40, 40});
    Decoration(press).Alpha(0);
    // All sparks begin at the centre and the clip places them. Odd ones take the star colour and
    // even ones a pale violet.
    for (int i = 0; i < kSparks; ++i)
        Picture(scene, press, "Spark" + std::to_string(i), art::SoftDot(), kCentre, {0, 0},
                {36, 36})
            .SetColor(i % 2 ? palette::kStar : Color::Rgb8(214, 200, 255));
    m.particlePoKliku = &press.AddComponent<Animator>(PressEffect());
}

// The log line as the log shows it: the text, a rule under it, and the icon on its disc.
Entity& LogTemplate(Scene& scene) {
    Entity& line = scene.CreateTemplate("LogCelk");
    line.Tag("log");
    // Stretched across the list's width by its anchors, with a fixed height of 58 and the pivot on
    // the top edge, as suits lines stacked downwards.
    line.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 58}, Vec2{0.5f, 1});
    Label(scene, line, "Text", "", 30, palette::kInk, {0, 0.5f}, {318, 0}, {460, 50})
        .Alignment(TextAlign::Left);
    Entity& rule = scene.CreateEntity("Rule", &line);
    // Also stretched, so its width is relative: -24 makes the rule 24 shorter than the line, and 2
    // is its thickness.
    rule.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{1, 0}, Vec2{-24, 2});
    rule.AddComponent<Image>(nullptr, Color::Rgb8(255, 255, 255, 30)).RaycastTarget(false);
    Picture(scene, line, "Disc", ui_art::MakePlate(ui_art::Plate::Chip, 54, 54), {0, 0.5f}, {46, 0},
            {54, 54});
    // Left without a sprite, since the picture depends on the run's result. It is created after
    // the disc so that it lies on top of it.
    Picture(scene, line, "Icon", nullptr, {0, 0.5f}, {46, 0}, {50, 50});
    return line;
}

void Log(Scene& scene, Entity& page, Materializator& m) {
    constexpr Vec2 kPanel{640, 400};
    Entity& panel = Box(scene, page, "Log", kTop, {0, -1024}, kPanel);
    panel
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kPanel.x),
                                               static_cast<int>(kPanel.y)))
        .RaycastTarget(false);
    Entity& view = Box(scene, panel, "ScrollView", kCentre, {0, 0}, {kPanel.x - 32, kPanel.y - 32});
    // The viewport takes touches, so a drag anywhere on the log scrolls it.
    view.AddComponent<Image>(nullptr, Color::Clear());
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Horizontal(false);
    Entity& list = scene.CreateEntity("ListBox", &view);
    list.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0.5f, 1});
    list.AddComponent<VerticalLayout>().Spacing(4);
    scroll.Content(&list);
    // Over the empty list until the first run writes its line.
    m.prazdnyLog = &Label(scene, panel, "Prazdny", "Nothing materialized yet", 30, palette::kInkDim,
                          kCentre, {0, 0}, {kPanel.x - 64, 50})
                        .GetEntity();
    m.scrollRect = &scroll;
    m.listBox = &list;
    m.logCelk = &LogTemplate(scene);
}

}  // namespace

void BuildMaterializerPage(const Context& c, Entity& page) {
    Scene& scene = c.scene;
    Materializator& m = *c.manager.GetComponent<Materializator>();
    Button& machine = IconButton(scene, page, "Stroj", ui_art::Materializer(), kTop, {0, kMachineY},
                                 kMachineSide);
    Bind(machine.OnClick(), "Materializator.Tlacitko", c.manager, &Materializator::Tlacitko);
    Spending(machine, c.manager);
    Entity& price =
        Box(scene, page, "Cena", kTop, {0, kMachineY - kMachineSide / 2 - kPriceGap}, {260, 56});
    price.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, 260, 56)).RaycastTarget(false);
    Label(scene, price, "Run", "RUN", 30, palette::kInkDim, {0, 0.5f}, {60, 1}, {90, 44}, true);
    Text& stars =
        IconCount(scene, price, "Stars", ui_art::Star(), kCentre, {56, 0}, 44, palette::kStar);
    stars.String(std::to_string(Materializator::Cena()));
    PriceTag(stars, keys::stars, false);

    Effects(scene, page, m);
    Entity& target = Box(scene, page, "Cil", kTop, {0, kMachineY}, kAnimBox);
    Decoration(target);
    m.cil = &target;
    OutcomeTemplates(scene, m);
    Log(scene, page, m);

    m.failed = ui_art::Failed();
    m.star1 = ui_art::Stars(1);
    m.star2 = ui_art::Stars(2);
    m.star3 = ui_art::Stars(3);
    m.starJackpot = ui_art::StarJackpot();
    m.aurus = ui_art::Aurus();
    m.antimon = ui_art::Antimon();
    m.aurusJackpot = ui_art::AurusJackpot();
    m.antimonJackpot = ui_art::AntimonJackpot();
    m.lod1 = ui_art::ShipPart(1);
    m.lod2 = ui_art::ShipPart(2);
    m.lod3 = ui_art::ShipPart(3);
    m.emp = ui_art::Emp();
    m.ai = ui_art::Robot();
    m.warp = ui_art::Warp();
}

// One row per outcome with its chance, then a failed run's; the chances are written by the
// materializer from its own table.
void BuildRewardRows(const Context& c, Entity& panel) {
    Scene& scene = c.scene;
    Materializator& m = *c.manager.GetComponent<Materializator>();
    struct Row {
        std::shared_ptr<Sprite> icon;
        std::string name;
        Ref<Text>* chance;
    };
    // Named with the log's own words, so a line of the log is found in the list; the three ships'
    // parts, one text in the log, are told apart by the ship's name as the shop gives it.
    auto at = [&m](MozneOdmeny o) { return &m.sance[static_cast<size_t>(o)]; };
    auto named = [&at](std::shared_ptr<Sprite> icon, MozneOdmeny o) {
        return Row{std::move(icon), odmeny::LogText(o), at(o)};
    };
    auto part = [&named](int ship, MozneOdmeny o) {
        Row r = named(ui_art::ShipPart(ship), o);
        r.name += std::string(" (") + stavba::Lode(ship).nazev + ")";
        return r;
    };
    const Row rows[] = {
        named(ui_art::Stars(1), MozneOdmeny::COIN5),
        named(ui_art::Stars(2), MozneOdmeny::COIN10),
        named(ui_art::Stars(3), MozneOdmeny::COIN15),
        named(ui_art::Aurus(), MozneOdmeny::AURUS),
        named(ui_art::Antimon(), MozneOdmeny::ANTIMON),
        named(ui_art::Warp(), MozneOdmeny::WARP),
        named(ui_art::Robot(), MozneOdmeny::AI),
        named(ui_art::Emp(), MozneOdmeny::HOMING),
        part(1, MozneOdmeny::LOD1),
        part(2, MozneOdmeny::LOD2),
        part(3, MozneOdmeny::LOD3),
        named(ui_art::StarJackpot(), MozneOdmeny::JACKPOTCOIN),
        named(ui_art::AurusJackpot(), MozneOdmeny::JACKPOTAURUS),
        named(ui_art::AntimonJackpot(), MozneOdmeny::JACKPOTANTIMON),
        {ui_art::Failed(), std::string(odmeny::kNeuspech), &m.sanceNeuspechu},
    };
    constexpr float kRow = 48;
    Entity& list = Box(scene, panel, "Odmeny", kTop, {0, -160 - 7.5f * kRow}, {560, 15 * kRow});
    float y = -kRow / 2;
    for (const Row& r : rows) {
        Entity& row = Box(scene, list, r.name, kTop, {0, y}, {560, kRow});
        Picture(scene, row, "Icon", r.icon, {0, 0.5f}, {24, 0}, {44, 44});
        Label(scene, row, "Name", r.name, 28, palette::kInk, {0, 0.5f}, {240, 0}, {370, 44})
            .Alignment(TextAlign::Left);
        Text& chance = Label(scene, row, "Chance", "", 28, palette::kStar, {1, 0.5f}, {-70, 0},
                             {140, 44}, true);
        chance.Alignment(TextAlign::Right);
        *r.chance = &chance;
        y -= kRow;
    }
    // A part of a ship already built is given as its stand-in instead.
    Label(scene, panel, "Note", "A complete ship's parts turn into other rewards.", kSmallestText,
          palette::kInkDim, kTop, {0, -904}, {560, 36});
}

}  // namespace kes::screens
