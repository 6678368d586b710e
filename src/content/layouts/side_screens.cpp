// The planets screen: its frame, counters, hints and the way back. The planet list belongs to
// its own component.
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
#include "progress/odmeny.h"
#include "screens/ui.h"
#include "workshop/vyzkum.h"

namespace kes::screens {
namespace {

constexpr Vec2 kListPanel{640, 920};
constexpr Vec2 kBottomRight{1, 0};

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

}  // namespace kes::screens
