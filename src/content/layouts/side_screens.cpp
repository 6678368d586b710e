// The planets screen and the daily-reward panel: their frames, counters, hints and the ways
// back. The planet list and the reward slots' contents belong to their own components.
#include <memory>
#include <string>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "progress/odmeny.h"
#include "screens/ui.h"
#include "workshop/vyzkum.h"

namespace kes::screens {
namespace {

constexpr Vec2 kListPanel{640, 920};
constexpr Vec2 kBottomRight{1, 0};

void Slots(Scene& scene, Entity& panel) {
    constexpr Vec2 kSlot{104, 132};
    constexpr float kGap = 10;
    Entity& strip = Box(scene, panel, "Sloty", kTop, {0, -276}, {5 * kSlot.x + 4 * kGap, kSlot.y});
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2) * (kSlot.x + kGap);
        Entity& slot = Box(scene, strip, "Slot" + std::to_string(i + 1), kCentre, {x, 0}, kSlot);
        slot.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kSlot.x),
                                                   static_cast<int>(kSlot.y)))
            .RaycastTarget(false);
        Image& icon = Picture(scene, slot, "Icon",
                              i == 4 ? ui_art::ShopButton() : ui_art::Stars(i < 2 ? 1 : 2), kTop,
                              {0, -50}, {64, 64});
        icon.SetColor({1, 1, 1, 0.35f});
        Label(scene, slot, "Day", "DAY " + std::to_string(i + 1), 22, palette::kInkDim, kTop,
              {0, -104}, {100, 30}, true);
    }
}

void ShipTrack(Scene& scene, Entity& panel) {
    Label(scene, panel, "ShipTrackTitle", "SHIP EVERY 5 DAYS", kLabelSize, palette::kInkDim, kTop,
          {0, -384}, {560, 40});
    constexpr Vec2 kCell{92, 56};
    constexpr float kGap = 12;
    Entity& grid = Box(scene, panel, "Dny", kTop, {0, -530}, {5 * kCell.x + 4 * kGap, 3 * kCell.y});
    for (int i = 0; i < 15; ++i) {
        const int row = i / 5, column = i % 5;
        const Vec2 at{(static_cast<float>(column) - 2) * (kCell.x + kGap),
                      (1 - static_cast<float>(row)) * (kCell.y + kGap)};
        Entity& cell = Box(scene, grid, "Den" + std::to_string(i + 1), kCentre, at, kCell);
        cell.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kCell.x),
                                                   static_cast<int>(kCell.y)))
            .RaycastTarget(false);
        const bool shipDay = (i + 1) % 5 == 0;
        Label(scene, cell, "Number", std::to_string(i + 1), 28,
              shipDay ? WithAlpha(palette::kStar, 0.6f) : palette::kInkDim, kCentre, {0, 1}, kCell,
              shipDay);
    }
}

}  // namespace

Entity& BuildPlanets(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    SideScreenParts parts = SideScreen(c, canvas, "Planets", "PLANETS", ui_art::ScreenBackdrop());
    Entity& screen = *parts.root;
    Bind(parts.back->OnClick(), "UI.ClosePlanets", c.manager, &UI::ClosePlanets);
    c.manager.GetComponent<Odmeny>()->starPlanets = &StarCounter(scene, screen);
    c.manager.GetComponent<Vyzkum>()->multakPlanets = &XPMultiplier(scene, screen);

    Entity& list = Box(scene, screen, "Seznam", kCentre, {0, -92}, kListPanel);
    list.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kListPanel.x),
                                               static_cast<int>(kListPanel.y)))
        .RaycastTarget(false);

    // Shown while no planet is owned: what the screen is for and how to fill it.
    Entity& popis = Box(scene, list, "PopisPlanets", kCentre, {0, 40}, {560, 520});
    Picture(scene, popis, "Planet", art::PlanetLook(1), kTop, {0, -110}, {220, 220});
    Label(scene, popis, "Title", "No planets yet", 48, palette::kInk, kTop, {0, -270}, {560, 64},
          true);
    Text& how = Label(scene, popis, "How",
                      "Planets turn up on the course as you fly. Land on one to make it yours.", 34,
                      palette::kInkDim, kTop, {0, -380}, {520, 140});
    how.Wrap(true);
    popis.SetActive(false);
    ui.popisPlanets = &popis;

    // Points at the first planet's place in the list until it is tapped.
    Image& hint =
        Picture(scene, list, "TapNewPlanet", ui_art::Hand(), kTop, {40, -190}, {120, 120});
    hint.GetEntity().SetActive(false);
    ui.tapNewPlanet = &hint.GetEntity();

    // Where the free-stars video button will stand.
    Entity& video =
        Box(scene, screen, "FreeBodyPlanets", kBottomRight, {-kMargin - 80, 96}, {160, 96});
    video.SetActive(false);
    ui.freeBodyPlanets = &video;

    BuildPlanetList(c, screen, list);

    ui.planets = &screen;
    return screen;
}

Entity& BuildDailyReward(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kPanel{640, 760};
    Entity& panel = Dialog(scene, canvas, "DailyReward", kPanel);
    Picture(scene, panel, "Icon", ui_art::DailyButton(), kTop, {0, 20}, {150, 150});
    Label(scene, panel, "Title", "DAILY REWARD", 56, palette::kStar, kTop, {0, -116}, {560, 72},
          true);
    Label(scene, panel, "Subtitle", "A reward every 24 hours", kLabelSize, palette::kInkDim, kTop,
          {0, -170}, {560, 44});
    Slots(scene, panel);
    ShipTrack(scene, panel);

    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    Bind(close.OnClick(), "DenniOdmeny.Close", c.manager, &DenniOdmeny::Close);
    c.manager.GetComponent<DenniOdmeny>()->daily = panel.Parent();
    return *panel.Parent();
}

}  // namespace kes::screens
