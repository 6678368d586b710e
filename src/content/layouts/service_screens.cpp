// The local game service's screens, over everything else when open: the achievements list in a
// scroll view and the three leaderboard cards, each with its close control, the back key, and
// the sign-out / sign-in control at the foot. Wired into ObrazovkySluzby.
#include <string>

#include "content/art/palette.h"
#include "content/art/progress_art.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/obrazovky_sluzby.h"
#include "services/service_catalogue.h"

namespace kes::screens {
namespace {

// Offsets from this anchor count upwards from the lower edge, so a y of 76 lies 76 units above it.
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kBackdrop = Color::Rgb8(12, 14, 32);
constexpr Color kGoldInk = Color::Rgb8(255, 206, 84);
constexpr Color kStepInk = Color::Rgb8(150, 236, 255);

// The line under the title is centred at 162 and 40 high, so it ends at 182 and leaves 18 units
// before the list.
constexpr float kListTop = 200;     // from the top edge
// The sign-in line in SignFoot reaches 165 up from the lower edge; the list stops 15 units above
// it.
constexpr float kListBottom = 180;  // from the bottom edge
constexpr float kRowWidth = 640, kRowHeight = 150, kRowGap = 8;
// The medal is 96 wide around x = 70 and so ends at 118, 18 units short of the texts.
constexpr float kTextLeft = 136;  // the texts' left edge inside a row

// A screen: an opaque backdrop that takes every touch, its title, the close control and the
// back key; returns the root (inactive).
Entity& ServiceScreen(const Context& c, Entity& holder, const char* name, const char* title) {
    Scene& scene = c.scene;
    Entity& root = FillBox(scene, holder, name);
    root.AddComponent<Image>(nullptr, kBackdrop);
    // The back key and the close control share one operation, so both leave the screen the same
    // way. Bind asserts that the holder already has its ObrazovkySluzby, which is why
    // BuildServiceScreens adds the component before building the screens.
    Bind(root.AddComponent<BackKeyListener>().OnBack(), "ObrazovkySluzby.Zavrit", holder,
         &ObrazovkySluzby::Zavrit);
    Label(scene, root, "Title", title, 52, palette::kInk, kTop, {0, kTopBarY}, {480, 72}, true);
    constexpr float kSide = 96;
    Button& close = IconButton(scene, root, "Close", ui_art::Close(), kTopRight,
                               {-kMargin - kSide / 2, kTopBarY}, kSide);
    Bind(close.OnClick(), "ObrazovkySluzby.Zavrit", holder, &ObrazovkySluzby::Zavrit);
    // The callers go on adding children to the hidden root, so the screen is complete before it is
    // first shown.
    root.SetActive(false);
    return root;
}

// The foot of a screen: the sign-in line and the control that signs out and back in.
void SignFoot(const Context& c, Entity& holder, Entity& screen, ObrazovkySluzby& screens,
              size_t index) {
    Scene& scene = c.scene;
    // The same index picks the screen's entry in stav, tlacitko and obsah: 0 for the achievements,
    // 1 for the leaderboards. The line is empty until it is given a text.
    screens.stav[index] = &Label(scene, screen, "SignState", "", kSmallestText, palette::kInkDim,
                                 kBottom, {0, 148}, {600, 34});
    Button& sign = TextButton(scene, screen, "Sign", ui_art::Plate::Neutral, "SIGN OUT", kBottom,
                              {0, 76}, {300, 84});
    // Both screens' controls call the same operation, which gets no argument telling it which one
    // was pressed.
    Bind(sign.OnClick(), "ObrazovkySluzby.Prihlaseni", holder, &ObrazovkySluzby::Prihlaseni);
    // TextButton's caption is its one child.
    screens.tlacitko[index] = sign.GetEntity().Children().front()->GetComponent<Text>();
}

// Builds the widgets of achievement `i` and leaves pointers to the changeable ones in `row`; name
// and description are filled in from the catalogue here, while medal, bar and state start out
// neutral.
void BuildAchievementRow(const Context& c, Entity& content, size_t i, const AchievementEntry& a,
                         ObrazovkySluzby::RadekUspechu& row) {
    Scene& scene = c.scene;
    // The centre's distance below the content's top edge: row 0 lies at -75 and row 1 at -233,
    // that is 158 apart, 150 of row and 8 of gap.
    const float y = -(static_cast<float>(i) * (kRowHeight + kRowGap) + kRowHeight / 2);
    Entity& e = Box(scene, content, std::string(a.field), kTop, {0, y}, {kRowWidth, kRowHeight});
    e.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kRowWidth),
                                            static_cast<int>(kRowHeight)))
        .RaycastTarget(false);
    row.medaile =
        &Picture(scene, e, "Medal", progress_art::Medal(false), {0, 0.5f}, {70, 4}, {96, 96});
    // With 24 units left free on the right, the width is 640 - 136 - 24 = 480 and the centre 136 +
    // 240 = 376, so the texts span 136 to 616.
    const float w = kRowWidth - kTextLeft - 24;
    const float cx = kTextLeft + w / 2;
    row.nazev = &Label(scene, e, "Name", std::string(a.name), 32, palette::kInk, kTopLeft,
                       {cx, -30}, {w, 40}, true);
    row.nazev->Alignment(TextAlign::Left);
    // Wrapped and aligned to the top, the description has 66 units of height, enough for two lines
    // of the smallest text; a one-line description stays close under the name.
    row.popis = &Label(scene, e, "Description", std::string(a.description), kSmallestText,
                       palette::kInkDim, kTopLeft, {cx, -82}, {w, 66});
    row.popis->Alignment(TextAlign::Left, TextVAlign::Top);
    row.popis->Wrap(true);

    // Steps: a bar on the left of the foot line, the count at its right end.
    constexpr float kBarWidth = 300;
    Entity& bar =
        Box(scene, e, "Progress", kTopLeft, {kTextLeft + kBarWidth / 2, -130}, {kBarWidth, 18});
    bar.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, static_cast<int>(kBarWidth), 18))
        .RaycastTarget(false);
    Entity& area = FillBox(scene, bar, "FillArea");
    // FillBox has already stretched the area over the bar; this second call replaces that with a
    // fill set by the value 4.
    area.GetComponent<RectTransform>()->FillParent(4);
    Entity& fill = FillBox(scene, area, "Fill");
    fill.AddComponent<Image>(progress_art::BarFill()).RaycastTarget(false);
    // The bar takes a share from 0 to 1, not a count of steps. Without Interactable(false) the
    // player could drag the progress like any other slider.
    auto& slider = bar.AddComponent<Slider>(0.0f, 1.0f, 0.0f);
    slider.Interactable(false);
    slider.FillRect(&fill);
    row.postup = &slider;
    // The box spans 436 to 616: it begins where the bar ends and closes flush with the texts
    // above.
    row.stav = &Label(scene, e, "State", "", kSmallestText, kStepInk, {1, 1}, {-24 - 90, -130},
                      {180, 30}, true);
    row.stav->Alignment(TextAlign::Right);
}

Entity& BuildAchievements(const Context& c, Entity& holder, ObrazovkySluzby& screens) {
    Scene& scene = c.scene;
    Entity& root = ServiceScreen(c, holder, "Achievements", "ACHIEVEMENTS");
    // The summary and the list go under this group, while the title, the close control and the
    // sign-in foot are attached to the root. Fading or blocking the group therefore leaves those
    // usable.
    Entity& body = FillBox(scene, root, "Obsah");
    screens.obsah[0] = &body.AddComponent<CanvasGroup>();
    screens.souhrn =
        &Label(scene, body, "Summary", "", 30, kGoldInk, kTop, {0, -162}, {520, 40}, true);

    // Counted on a view 1280 units high: 1280 - 200 - 180 = 900. The list's centre is then 650
    // below the top edge.
    const float viewHeight = 1280 - kListTop - kListBottom;
    Entity& view = Box(scene, body, "List", kTop, {0, -kListTop - viewHeight / 2},
                       {kRowWidth + 20, viewHeight});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Horizontal(false);
    scroll.ScrollSensitivity(60);
    const auto catalogue = AchievementCatalogue();
    // The last row has no gap after it, so one is taken off: ten achievements would need 10 * 158
    // - 8 = 1572.
    const float contentHeight =
        static_cast<float>(catalogue.size()) * (kRowHeight + kRowGap) - kRowGap;
    // Anchored at the top and lowered by half its own height, the content starts with its upper
    // edge on the viewport's, showing the first row.
    Entity& content =
        Box(scene, view, "Content", kTop, {0, -contentHeight / 2}, {kRowWidth, contentHeight});
    scroll.Content(&content);
    screens.seznam = &scroll;
    // Sized before the loop so that each row's record exists when it is passed by reference; entry
    // i here belongs to entry i of the catalogue.
    screens.uspechy.resize(catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i)
        BuildAchievementRow(c, content, i, catalogue[i], screens.uspechy[i]);

    SignFoot(c, holder, root, screens, 0);
    return root;
}

Entity& BuildLeaderboards(const Context& c, Entity& holder, ObrazovkySluzby& screens) {
    Scene& scene = c.scene;
    Entity& root = ServiceScreen(c, holder, "Leaderboards", "LEADERBOARDS");
    Entity& body = FillBox(scene, root, "Obsah");
    screens.obsah[1] = &body.AddComponent<CanvasGroup>();
    Label(scene, body, "Subtitle", "Your bests on this device", 28, palette::kInkDim, kTop,
          {0, -162}, {520, 40});

    // Picked by position in the loop below, so this order must follow LeaderboardCatalogue's, and
    // a board added there needs an icon here as well.
    const progress_art::Board icons[] = {progress_art::Board::Score, progress_art::Board::Level,
                                         progress_art::Board::Planets};
    constexpr Vec2 kCard{640, 220};
    const auto catalogue = LeaderboardCatalogue();
    screens.zebricky.resize(catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // The first card's centre is at -260 - 110 + 60 = -310, so its top edge is at 200, just
        // under the subtitle. Each further card lies 244 lower; the third ends at 908.
        const float y = -260 - static_cast<float>(i) * (kCard.y + 24) - kCard.y / 2 + 60;
        Entity& card = Box(scene, body, std::string(catalogue[i].field), kTop, {0, y}, kCard);
        card.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kCard.x),
                                                   static_cast<int>(kCard.y)))
            .RaycastTarget(false);
        Picture(scene, card, "Icon", progress_art::BoardIcon(icons[i]), {0, 0.5f}, {84, 10},
                {112, 112});
        Text& name = Label(scene, card, "Name", std::string(catalogue[i].name), 40, palette::kInk,
                           kTopLeft, {320, -56}, {280, 52}, true);
        name.Alignment(TextAlign::Left);
        // The description wraps in a column of its own, so the best (up to "123.4K") has the
        // rest of the card's width beside it.
        Text& about = Label(scene, card, "Description", std::string(catalogue[i].description),
                            kSmallestText, palette::kInkDim, kTopLeft, {280, -110}, {200, 56});
        about.Alignment(TextAlign::Left, TextVAlign::Top);
        about.Wrap(true);
        auto& row = screens.zebricky[i];
        // The box spans 428 to 608 of the card, clear of the description's column, which ends at
        // 380. The dash stands until a best is written.
        row.hodnota = &Label(scene, card, "Best", "-", 60, palette::kRecord, {1, 0.5f},
                             {-32 - 90, 6}, {180, 96}, true);
        row.hodnota->Alignment(TextAlign::Right);
        row.datum = &Label(scene, card, "Date", "", kSmallestText, kStepInk, kTopLeft, {320, -176},
                           {280, 32});
        row.datum->Alignment(TextAlign::Left);
    }
    SignFoot(c, holder, root, screens, 1);
    return root;
}

}  // namespace

// The holder stays active and carries the component, while the two screens beneath it start
// inactive. Opening a screen thus means activating one of the roots stored here.
Entity& BuildServiceScreens(const Context& c, Entity& canvas) {
    Entity& holder = FillBox(c.scene, canvas, "GameServiceScreens");
    auto& screens = holder.AddComponent<ObrazovkySluzby>();
    // Both medal looks are kept on the component so that a row's picture can be switched later;
    // the rows are built with the Medal(false) look.
    screens.medaileZamcena = progress_art::Medal(false);
    screens.medaileOdemcena = progress_art::Medal(true);
    screens.obrazovkaUspechu = &BuildAchievements(c, holder, screens);
    screens.obrazovkaZebricku = &BuildLeaderboards(c, holder, screens);
    return holder;
}

}  // namespace kes::screens
