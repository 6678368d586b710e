// The screens canvas and the widget shapes its screens share.
#include "content/layouts/screens.h"
#include "content/layouts/video.h"

#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "content/layers.h"
#include "content/world/world_parts.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/cenovka.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes {

namespace screens {
namespace {
// One look for every button: darker while held, faded while it cannot be used.
constexpr ColorBlock kButtonColors{Color::White(), Color::Rgb8(184, 184, 200),
                                   Color::Rgb8(140, 140, 156, 140)};
// InkOn puts this on the Primary plate; the lighter palette ink goes on the others.
constexpr Color kDarkInk = Color::Rgb8(52, 26, 34);
// Alpha 184 of 255 is about 72% cover, so what lies behind an open dialog stays visible but
// dimmed.
constexpr Color kBackdrop = Color::Rgb8(8, 10, 24, 184);

// Both anchor corners get the same point, so the widget does not stretch with its parent and
// `size` is its real size. `at` is then the offset from that point, with y up.
RectTransform& Place(Entity& e, Vec2 anchor, Vec2 at, Vec2 size) {
    auto& rt = e.AddComponent<RectTransform>(anchor, anchor, size);
    rt.AnchoredPosition(at);
    return rt;
}

Color InkOn(ui_art::Plate look) {
    return look == ui_art::Plate::Primary ? kDarkInk : palette::kInk;
}
}  // namespace

// The returned entity already carries its RectTransform; callers add an Image, Text or Button to
// it and adjust the existing transform if they need another shape.
Entity& Box(Scene& scene, Entity& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size) {
    Entity& e = scene.CreateEntity(std::move(name), &parent);
    Place(e, anchor, at, size);
    return e;
}

// No size is passed because the rectangle follows the parent's. A caller can call FillParent again
// with a value of its own, as the achievement rows do for the bar's fill area.
Entity& FillBox(Scene& scene, Entity& parent, std::string name) {
    Entity& e = scene.CreateEntity(std::move(name), &parent);
    e.AddComponent<RectTransform>().FillParent();
    return e;
}

// The Text sits on the box entity itself, so GetEntity() on the result gives the box. XPMultiplier
// relies on this to hang further widgets on a label and to hide them together with it.
Text& Label(Scene& scene, Entity& parent, std::string name, std::string text, float size,
            Color color, Vec2 anchor, Vec2 at, Vec2 box, bool bold) {
    Entity& e = Box(scene, parent, std::move(name), anchor, at, box);
    auto& label = e.AddComponent<Text>(std::move(text), size, color);
    label.Bold(bold);
    return label;
}

Image& Picture(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> sprite,
               Vec2 anchor, Vec2 at, Vec2 size) {
    Entity& e = Box(scene, parent, std::move(name), anchor, at, size);
    auto& image = e.AddComponent<Image>(std::move(sprite));
    image.RaycastTarget(false);
    return image;
}

// The plate is drawn for the button's own size, cut to whole units, so a 172 x 56 button gets a
// 172 x 56 plate. The Image keeps its default touch setting, unlike one made by Picture. No
// operation is bound here; the caller does that through OnClick.
Button& PlateButton(Scene& scene, Entity& parent, std::string name, ui_art::Plate look, Vec2 anchor,
                    Vec2 at, Vec2 size) {
    Entity& e = Box(scene, parent, std::move(name), anchor, at, size);
    e.AddComponent<Image>(
        ui_art::MakePlate(look, static_cast<int>(size.x), static_cast<int>(size.y)));
    auto& button = e.AddComponent<Button>();
    button.Colors(kButtonColors);
    // The gold pill is a screen's one main action: the keyboard's focus starts on it.
    button.MainControl(look == ui_art::Plate::Primary);
    return button;
}

Button& IconButton(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> icon,
                   Vec2 anchor, Vec2 at, float side) {
    // One length serves for both width and height. A caller that wants another shape resizes the
    // transform afterwards, as the shop's page markers do.
    Entity& e = Box(scene, parent, std::move(name), anchor, at, {side, side});
    e.AddComponent<Image>(std::move(icon));
    auto& button = e.AddComponent<Button>();
    button.Colors(kButtonColors);
    return button;
}

Button& TextButton(Scene& scene, Entity& parent, std::string name, ui_art::Plate look,
                   std::string caption, Vec2 anchor, Vec2 at, Vec2 size) {
    Button& button = PlateButton(scene, parent, std::move(name), look, anchor, at, size);
    // The caption is a child of the button, and the first one. SignFoot fetches it as
    // Children().front(), so a child added before it here would break that lookup.
    Label(scene, button.GetEntity(), "Caption", std::move(caption), kButtonTextSize, InkOn(look),
          kCentre, {0, 2}, size, true);
    return button;
}

Text& StarCounter(Scene& scene, Entity& parent) {
    constexpr Vec2 kChip{212, 80};
    // The anchor is the right corner but `at` is the chip's centre, hence half the width: -40 -
    // 106 = -146, which puts the right edge exactly kMargin from the view's edge.
    Entity& chip =
        Box(scene, parent, "StarCounter", kTopRight, {-kMargin - kChip.x / 2, kTopBarY}, kChip);
    auto& plate = chip.AddComponent<Image>(ui_art::MakePlate(
        ui_art::Plate::Chip, static_cast<int>(kChip.x), static_cast<int>(kChip.y)));
    plate.RaycastTarget(false);
    // Inside the 212 wide chip the star spans 138 to 198 and the number's box 16 to 128, leaving
    // 10 units between them.
    Picture(scene, chip, "StarIcon", ui_art::Star(), {1, 0.5f}, {-44, 0}, {60, 60});
    Text& number =
        Label(scene, chip, "Stars", "0", 44, palette::kStar, {0, 0.5f}, {72, 2}, {112, 64}, true);
    // Aligned right, a longer number grows to the left, away from the star.
    number.Alignment(TextAlign::Right);
    return number;
}

Entity& Dialog(Scene& scene, Entity& parent, std::string name, Vec2 panelSize) {
    Entity& root = FillBox(scene, parent, std::move(name));
    // The backdrop is a touch target: nothing behind an open dialog can be pressed.
    root.AddComponent<Image>(nullptr, kBackdrop);
    Entity& panel = Box(scene, root, "Panel", kCentre, {0, 0}, panelSize);
    panel.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(panelSize.x),
                                                static_cast<int>(panelSize.y)));
    // The root alone is switched off; the panel keeps its own active state. Showing the dialog
    // therefore means activating the panel's parent, not the returned panel.
    root.SetActive(false);
    return panel;
}

SideScreenParts SideScreen(const Context& c, Entity& canvas, std::string name, std::string title,
                           std::shared_ptr<Sprite> backdrop) {
    Scene& scene = c.scene;
    Entity& root = FillBox(scene, canvas, std::move(name));
    // The backdrop is a touch target: nothing of the menu or the round beneath takes a touch.
    root.AddComponent<Image>(std::move(backdrop));
    constexpr float kSide = 104;
    // The button spans 40 to 144 from the left. On a 720 wide view the title below takes 148 to
    // 464 and StarCounter's chip starts at 468, so there are just 4 units to spare on either side
    // of the title.
    Button& back = IconButton(scene, root, "Back", ui_art::Back(), kTopLeft,
                              {kMargin + kSide / 2, kTopBarY}, kSide);
    // Between the way back and the counter on the right.
    Label(scene, root, "Title", std::move(title), 46, palette::kInk, kTop, {-54, kTopBarY},
          {316, 64}, true);
    root.SetActive(false);
    // The back button is handed over with no operation on it: each caller binds its own way out,
    // as BuildShop does with UI::ShopDoMenu.
    return {&root, &back};
}

// The laboratory's XP boost under the star counter: "XP x2" beside the boost's medal. The medal
// and the caption are the number's children, so the whole reads nothing while there is no boost.
Text& XPMultiplier(Scene& scene, Entity& parent) {
    constexpr Vec2 kRow{200, 52};
    constexpr Color kInk = Color::Rgb8(120, 236, 255);
    // The centre lies 80 below the top bar's. The star chip ends 40 below that centre and this row
    // begins 54 below it, so a gap of 14 remains.
    Entity& row =
        Box(scene, parent, "XPMultak", kTopRight, {-kMargin - kRow.x / 2, kTopBarY - 80}, kRow);
    Text& multiplier =
        Label(scene, row, "Multak", "", 36, kInk, {0, 0.5f}, {104, 1}, {88, 48}, true);
    multiplier.Alignment(TextAlign::Left);
    Entity& number = multiplier.GetEntity();
    // Placed from the number's box, which spans 60 to 148 of the row: the caption reaches from 0
    // to 56 and the medal from 148 to 200, so the three together fill the 200 wide row.
    Label(scene, number, "Caption", "XP", 30, kInk, {0, 0.5f}, {-32, 0}, {56, 48}, true)
        .Alignment(TextAlign::Right);
    Picture(scene, number, "Medal", ui_art::XPUpgrade(), {1, 0.5f}, {26, -1}, {52, 52})
        .SetColor({1, 1, 1, 0.75f});
    // The row stays active but draws nothing itself, so activating the returned text's entity is
    // enough to show the whole display.
    number.SetActive(false);
    return multiplier;
}

ScrollBar& AttachScrollBar(Scene& scene, Entity& barEntity, ScrollRect& scroll, bool vertical,
                           Color track, Color handle) {
    barEntity.AddComponent<Image>(nullptr, track);
    auto& bar = barEntity.AddComponent<ScrollBar>(vertical ? ScrollBar::Direction::BottomToTop
                                                           : ScrollBar::Direction::LeftToRight);
    Entity& knob = scene.CreateEntity("Handle", &barEntity);
    // Anchored to both corners with no extra size, the handle covers the whole track until the
    // bar, given it through HandleRect, takes charge of it.
    knob.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0});
    knob.AddComponent<Image>(nullptr, handle);
    bar.HandleRect(&knob);
    const Ref<ScrollRect> ref(&scroll);
    // The link is made in both directions: the scroll view is told of its bar, and the bar's value
    // is bound back to the scroll position. One call joins one axis.
    if (vertical) {
        scroll.VerticalScrollBar(&barEntity);
        bar.OnValueChanged().Bind("ScrollRect.VerticalNormalizedPosition", ref,
                                  &ScrollRect::VerticalNormalizedPosition);
    } else {
        scroll.HorizontalScrollBar(&barEntity);
        bar.OnValueChanged().Bind("ScrollRect.HorizontalNormalizedPosition", ref,
                                  &ScrollRect::HorizontalNormalizedPosition);
    }
    return bar;
}

void PriceTag(Text& price, IntKey balance, bool onLight) {
    auto& tag = price.GetEntity().AddComponent<Cenovka>();
    tag.zustatek = balance;
    // The label's present colour is kept as the normal one, so the label must have its final
    // colour before PriceTag is called; a later change would not reach the tag.
    tag.barva = price.GetColor();
    tag.odmitnuta = onLight ? palette::kRefusedOnLight : palette::kRefused;
}

// This sets the guard and the answer to a refused press, not the purchase itself, which the caller
// binds to OnClick. The manager must carry Nastaveni, or Bind's assertion fails.
void Spending(Button& button, Entity& manager) {
    button.GuardRole(PressGuard::Role::Holding);
    Bind(button.OnRefused(), "Nastaveni.Vibruj", manager, &Nastaveni::Vibruj);
}

// Differs from Spending in the guard's role alone. The shop uses the two as a pair: BUY and USE
// have the same position and size on a card.
void InPlaceOfSpending(Button& button, Entity& manager) {
    button.GuardRole(PressGuard::Role::Held);
    Bind(button.OnRefused(), "Nastaveni.Vibruj", manager, &Nastaveni::Vibruj);
}

Text& IconCount(Scene& scene, Entity& parent, std::string name, std::shared_ptr<Sprite> icon,
                Vec2 anchor, Vec2 at, float height, Color ink) {
    // At height 40 the row is 128 wide, the icon takes 0 to 40 and the number 44 to 128. The text
    // size is 28.8 there; below a height of about 39 the kSmallestText floor of 28 takes over.
    Entity& row = Box(scene, parent, std::move(name), anchor, at, {height * 3.2f, height});
    Picture(scene, row, "Icon", std::move(icon), {0, 0.5f}, {height / 2, 0}, {height, height});
    Text& number = Label(scene, row, "Count", "0", std::max(height * 0.72f, kSmallestText), ink,
                         {0, 0.5f}, {height * 2.15f, 1}, {height * 2.1f, height}, true);
    number.Alignment(TextAlign::Left);
    return number;
}

}  // namespace screens

namespace {
// The keyboard's focus ring: a cool cyan that stands apart from the gold, blue and red pills
// and the night sky, on a band of the night's own dark so it reads on the light plates too.
constexpr Color kFocusRing = Color::Rgb8(110, 230, 255);

Entity& BuildScreensCanvas(Scene& scene, Entity& manager, Entity& rocket) {
    Focus::Of(scene).RingColors(palette::kNight, kFocusRing);
    Entity& root = scene.CreateEntity("Screens");
    auto& canvas = root.AddComponent<Canvas>(Canvas::RenderMode::Overlay, layers::kUnderScreens);
    canvas.SortingLayer(layers::kRocket);
    root.AddComponent<RectTransform>().FillParent();

    // Later siblings draw on top: the dialogs above everything, the banner above the round.
    const screens::Context c{scene, manager, rocket};
    // The returned roots are not kept here: the builders store what is needed later in the
    // manager's components. Moving a call changes which screen covers which.
    screens::BuildGamePlay(c, root);
    screens::BuildMainMenu(c, root);
    screens::BuildGameOver(c, root);
    screens::BuildSecondChance(c, root);
    screens::BuildPlanets(c, root);
    screens::BuildLaboratory(c, root);
    screens::BuildShop(c, root);
    screens::BuildDailyReward(c, root);
    screens::BuildConsent(c, root);
    screens::BuildDialogs(c, root);
    screens::BuildServiceScreens(c, root);
    screens::BuildVideo(c, root);
    screens::BuildStoreNotice(c, root);
    screens::BuildGameNotice(c, root);

    // The manager must carry its UI before any builder runs, since BuildShop looks it up too.
    // These two fields are filled in last, so builders take the rocket from the Context instead.
    UI& ui = *manager.GetComponent<UI>();
    ui.canv = &canvas;
    ui.player = &rocket;
    return root;
}
}  // namespace

Entity& BuildScreens(Scene& scene, Entity& manager, Entity& rocket) {
    return BuildScreensCanvas(scene, manager, rocket);
}

}  // namespace kes
