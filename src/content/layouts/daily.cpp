// The daily reward: its panel over the menu (the strip of five reward slots with their
// highlights, the 15-day ship track with the ship it heads for, the panel that replaces the
// track once every ship is given, the effect on a slot just paid) and the countdown on the
// menu's daily button, all wired into DenniOdmeny.
#include <array>
#include <memory>
#include <string>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/ship_art.h"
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
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "workshop/shop.h"

namespace kes::screens {
namespace {

constexpr int kSlots = 5;
constexpr Vec2 kPanel{640, 760};
constexpr Vec2 kSlot{104, 150};
constexpr float kSlotGap = 10;
constexpr float kStripY = -300;  // from the panel's top
constexpr Vec2 kTrack{560, 300};
constexpr float kTrackY = -548;
// Days not reached yet: dimmer than a day reached, still readable on their chips (4.5:1).
constexpr Color kDayDim = Color::Rgb8(200, 210, 235, 170);
constexpr Color kShipDayDim = WithAlpha(palette::kStar, 0.7f);

void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

std::string SlotName(int slot) {
    return "Slot" + std::to_string(slot);
}

// The screen's animator: "Typ" names the slot just paid, which swells and settles a little
// larger while the others rest, so the last claim stands out (closing sets the slots back; the
// next opening shows the last claim so again). The special last reward (6) swells the last
// slot further and opens its rays.
std::shared_ptr<const AnimatorController> SlotController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddInteger("Typ");
        c->AddState("Klid", nullptr);
        for (int typ = 1; typ <= DenniOdmeny::kPosledni; ++typ) {
            const bool posledni = typ == DenniOdmeny::kPosledni;
            const int paid = posledni ? kSlots : typ;
            const float peak = posledni ? 1.3f : 1.2f;
            auto clip = std::make_shared<AnimationClip>("Typ" + std::to_string(typ), 0.7f);
            for (int slot = 1; slot <= kSlots; ++slot) {
                if (slot == paid)
                    clip->AddScaleTrack(
                        SlotName(slot),
                        {{0, {1, 1, 1}}, {0.25f, {peak, peak, 1}}, {0.7f, {1.08f, 1.08f, 1}}});
                else
                    clip->AddScaleTrack(SlotName(slot), {{0, {1, 1, 1}}});
            }
            if (posledni)
                clip->AddScaleTrack("Posledni", {{0, {0.4f, 0.4f, 1}}, {0.7f, {1, 1, 1}}});
            c->AddState("Typ" + std::to_string(typ), clip);
            c->AddAnyStateTransition("Typ" + std::to_string(typ),
                                     {AnimCondition::IntEquals("Typ", typ)});
        }
        return c;
    }();
    return controller;
}

// The effect on a slot just paid: a ring and sparks thrown out of it, once.
std::shared_ptr<const AnimatorController> EffectController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Vyplaceno", 1.1f);
        clip->AddFloatTrack("", {{0, 1}, {0.7f, 1}, {1.1f, 0}}, SetGroupAlpha);
        clip->AddScaleTrack("Ring", {{0, {0.3f, 0.3f, 1}}, {0.8f, {1.5f, 1.5f, 1}}});
        clip->AddAlphaTrack("Ring", {{0, 1}, {0.8f, 0}});
        for (int i = 0; i < 10; ++i) {
            const Vec2 d = Rotate({0, 130}, 36.0f * static_cast<float>(i) + 18);
            clip->AddPositionTrack("Spark" + std::to_string(i),
                                   {{0, {d.x * 0.2f, d.y * 0.2f, 0}}, {0.9f, {d.x, d.y, 0}}});
        }
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Vyplaceno", clip);
        return c;
    }();
    return controller;
}

Entity& SlotEffect(Scene& scene) {
    Entity& root = scene.CreateTemplate("UiDailyParticle");
    root.AddComponent<RectTransform>(kCentre, kCentre, Vec2{40, 40});
    auto& group = root.AddComponent<CanvasGroup>();
    group.BlocksRaycasts(false);
    group.Interactable(false);
    Picture(scene, root, "Ring", art::ShockRing(), kCentre, {0, 0}, {190, 190})
        .SetColor(palette::kStar);
    for (int i = 0; i < 10; ++i)
        Picture(scene, root, "Spark" + std::to_string(i), art::SoftDot(), kCentre, {0, 0}, {28, 28})
            .SetColor(i % 2 ? palette::kStar : palette::kInk);
    root.AddComponent<Animator>(EffectController());
    return root;
}

// While a reward is due, a ring breathes out of the menu's daily button.
std::shared_ptr<const AnimatorController> ButtonController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("DailyIdle", 0);
        idle->AddAlphaTrack("Glow", {{0, 0}});
        auto open = std::make_shared<AnimationClip>("DailyOpen", 1.2f, true);
        open->AddScaleTrack("Glow", {{0, {1, 1, 1}}, {1.2f, {1.45f, 1.45f, 1}}});
        open->AddAlphaTrack("Glow", {{0, 0.9f}, {1.2f, 0}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("DailyRewardOpen");
        c->AddState("Idle", idle).AddState("Open", open);
        c->AddTransition("Idle", "Open", {AnimCondition::BoolIs("DailyRewardOpen", true)});
        c->AddTransition("Open", "Idle", {AnimCondition::BoolIs("DailyRewardOpen", false)});
        return c;
    }();
    return controller;
}

struct SlotLook {
    std::shared_ptr<Sprite> icon;
    std::string caption;
};

// The strip: slots 1 to 4 pay stars, slot 5 is the bonus (the ship on ship days, 30 stars once
// the ship track is complete). Each slot has its highlight (a gold frame and a tick) shown once
// claimed; the special last reward's rays stand behind the last slot.
void Strip(Scene& scene, Entity& panel, DenniOdmeny& daily) {
    const auto stars = [](int slot) { return std::to_string(DenniOdmeny::Hvezdy(slot)); };
    const SlotLook looks[kSlots] = {{ui_art::Stars(1), stars(1)},
                                    {ui_art::Stars(2), stars(2)},
                                    {ui_art::Stars(2), stars(3)},
                                    {ui_art::Stars(3), stars(4)},
                                    {ui_art::Gift(), "BONUS"}};
    Entity& strip = Box(scene, panel, "Sloty", kTop, {0, kStripY},
                        {kSlots * kSlot.x + (kSlots - 1) * kSlotGap, kSlot.y});
    const auto x = [](int i) { return (static_cast<float>(i) - 2) * (kSlot.x + kSlotGap); };

    Image& rays =
        Picture(scene, strip, "Posledni", ui_art::Rays(), kCentre, {x(kSlots - 1), 0}, {230, 230});
    rays.SetColor(WithAlpha(palette::kStar, 0.85f));
    rays.GetEntity().SetActive(false);
    daily.bgPosledniho = &rays.GetEntity();

    daily.bg.clear();
    daily.polozky.clear();
    for (int i = 0; i < kSlots; ++i) {
        Entity& slot = Box(scene, strip, SlotName(i + 1), kCentre, {x(i), 0}, kSlot);
        slot.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kSlot.x),
                                                   static_cast<int>(kSlot.y)))
            .RaycastTarget(false);
        // Low enough to stay inside the highlight's rounded corners.
        Label(scene, slot, "Day", "DAY " + std::to_string(i + 1), kSmallestText, palette::kInkDim,
              kTop, {0, -30}, {100, 30});
        Picture(scene, slot, "Icon", looks[i].icon, kCentre, {0, 4}, {64, 64});
        // The last slot's word is longer than the others' numbers: not bold, so it fits its chip.
        Label(scene, slot, "Amount", looks[i].caption, kSmallestText,
              i == kSlots - 1 ? palette::kStar : palette::kInk, kTop, {0, -116}, {100, 34},
              i != kSlots - 1);

        Entity& lit = FillBox(scene, slot, "Zvyrazneni");
        lit.AddComponent<Image>(
               ui_art::SelectedFrame(static_cast<int>(kSlot.x), static_cast<int>(kSlot.y)))
            .RaycastTarget(false);
        // Clipped on the middle of the frame's top edge, above the slot's "DAY N".
        Picture(scene, lit, "Tick", ui_art::Tick(), kTop, {0, 2}, {30, 30});
        lit.SetActive(false);
        daily.bg.emplace_back(&lit);
        daily.polozky.emplace_back(&slot);
    }
    daily.animaceUnvitr = &strip.AddComponent<Animator>(SlotController());
}

// The ship track: the ship it heads for on the left, the 15 days on the right, every fifth a
// ship day in gold. Days claimed turn white (ship days bright gold).
void ShipTrack(Scene& scene, Entity& panel, DenniOdmeny& daily) {
    Entity& track = Box(scene, panel, "LodeOdmena", kTop, {0, kTrackY}, kTrack);
    Label(scene, track, "Title", "SHIP EVERY 5 DAYS", kLabelSize, palette::kInkDim, kTop, {0, -10},
          {560, 40});
    for (int k = 0; k < 3; ++k)
        daily.ikonyLodi[static_cast<size_t>(k)] = art::ShipPreview(Shop::kDenniLod + k);
    daily.icona =
        &Picture(scene, track, "Icona", daily.ikonyLodi[0], kTopLeft, {56, -170}, {104, 170});
    Label(scene, track, "Next", "NEXT SHIP", kSmallestText, palette::kInkDim, kTopLeft, {56, -276},
          {120, 24}, true);

    constexpr Vec2 kCell{76, 56};
    constexpr float kGap = 10;
    Entity& grid = Box(scene, track, "Dny", kTopRight, {-5 * (kCell.x + kGap) / 2, -170},
                       {5 * kCell.x + 4 * kGap, 3 * kCell.y + 2 * kGap});
    for (int i = 0; i < DenniOdmeny::kDny; ++i) {
        const int row = i / 5, column = i % 5;
        const Vec2 at{(static_cast<float>(column) - 2) * (kCell.x + kGap),
                      (1 - static_cast<float>(row)) * (kCell.y + kGap)};
        Entity& cell = Box(scene, grid, "Den" + std::to_string(i + 1), kCentre, at, kCell);
        cell.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kCell.x),
                                                   static_cast<int>(kCell.y)))
            .RaycastTarget(false);
        const bool shipDay = DenniOdmeny::DenLode(i + 1);
        daily.dny[static_cast<size_t>(i)] =
            &Label(scene, cell, "Number", std::to_string(i + 1), 28,
                   shipDay ? kShipDayDim : kDayDim, kCentre, {0, 1}, kCell, true);
    }
    daily.lodeOdmena = &track;
    daily.denLode = palette::kStar;
    daily.den = palette::kInk;
}

// In the track's place once all three ships are given: what the bonus slot pays now.
void OtherRewards(Scene& scene, Entity& panel, DenniOdmeny& daily) {
    Entity& other = Box(scene, panel, "OstatniOdmeny", kTop, {0, kTrackY}, kTrack);
    Picture(scene, other, "Stars", ui_art::Stars(3), kTop, {0, -80}, {130, 130});
    Label(scene, other, "Title", "ALL SHIPS COLLECTED", 38, palette::kStar, kTop, {0, -170},
          {560, 48}, true);
    Text& how = Label(scene, other, "How",
                      "Every fifth day's bonus now pays " +
                          std::to_string(DenniOdmeny::Hvezdy(DenniOdmeny::kPosledni)) + " stars.",
                      28, palette::kInkDim, kTop, {0, -240}, {500, 80});
    how.Wrap(true);
    other.SetActive(false);
    daily.ostatniOdmeny = &other;
}

}  // namespace

Entity& BuildDailyReward(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    DenniOdmeny& daily = *c.manager.GetComponent<DenniOdmeny>();
    Entity& panel = Dialog(scene, canvas, "DailyReward", kPanel);
    Picture(scene, panel, "Icon", ui_art::DailyButton(), kTop, {0, 20}, {150, 150});
    Label(scene, panel, "Title", "DAILY REWARD", 56, palette::kStar, kTop, {0, -116}, {560, 72},
          true);
    Label(scene, panel, "Subtitle", "A reward every 24 hours", kLabelSize, palette::kInkDim, kTop,
          {0, -170}, {560, 44});
    Strip(scene, panel, daily);
    ShipTrack(scene, panel, daily);
    OtherRewards(scene, panel, daily);
    daily.uiDailyParticle = &SlotEffect(scene);

    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    Bind(close.OnClick(), "DenniOdmeny.Close", c.manager, &DenniOdmeny::Close);
    daily.daily = panel.Parent();
    return *panel.Parent();
}

void BuildDailyButton(const Context& c, Entity& button, Text& caption) {
    DenniOdmeny& daily = *c.manager.GetComponent<DenniOdmeny>();
    const Vec2 side = button.GetComponent<RectTransform>()->SizeDelta();
    Image& glow = Picture(c.scene, button, "Glow", ui_art::TapRing(), kCentre, {0, 0}, side);
    glow.SetColor(palette::kStar);
    daily.animator = &button.AddComponent<Animator>(ButtonController());
    // "Daily Reward" is wider than the view's edge leaves the caption: it takes two lines (the
    // countdown one), growing downwards from where the caption's first line stands.
    Entity& e = caption.GetEntity();
    auto* box = e.GetComponent<RectTransform>();
    const Vec2 size = box->SizeDelta();
    box->SizeDelta({size.x, 2 * size.y});
    const Vec3 at = e.LocalPosition();
    e.LocalPosition({at.x, at.y - size.y / 2, at.z});
    caption.Wrap(true);
    caption.Alignment(TextAlign::Center, TextVAlign::Top);
    daily.text = &caption;
}

}  // namespace kes::screens
