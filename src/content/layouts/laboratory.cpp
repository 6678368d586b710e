// The laboratory: its upgrades and power-ups on the first page, the materializer on the second,
// and the materializer's list of rewards over both. The star counter and the two rare
// currencies stay at the top whichever page shows.
#include <array>
#include <memory>
#include <string>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/odmeny.h"
#include "screens/ui.h"
#include "workshop/vyzkum.h"

namespace kes::screens {
namespace {

// Builds the laboratory's entity tree and hands the parts that change at run time to the
// components that drive them. BuildLaboratory fetches those components from the manager, sets up
// the currency counters on the screen itself, then adds the upgrade page, the materializer page
// and the reward dialog. The builders write entity, text and button references straight into
// fields of Vyzkum, UI and Odmeny, so those fields are filled once this has run. Presses travel
// the other way: each button is bound to a member function of a component on the manager. Page
// switching rests on the two page entities stored in Vyzkum, of which the materializer's starts
// hidden.
constexpr Vec2 kUpgradePanel{640, 196};
// Three cards with gaps of 20 take 640 units, which fits the 660 wide row in LabPage. A wider card
// needs that row widened too.
constexpr Vec2 kCard{200, 236};

// What one upgrade panel hands to the laboratory.
struct UpgradeRefs {
    // Each pointer aims at a field of Vyzkum that UpgradePanel fills. They are dereferenced
    // unchecked, so a caller has to supply them all.
    Ref<Image>* panel;
    Ref<Button>* button;
    Ref<Text>* label;
    EntityRef* prices;
    // These three share a type and LabPage fills the struct by position, so swapping two of them
    // still compiles and puts one currency's price in another's field.
    Ref<Text>*stars, *aurus, *antimon;
    std::array<EntityRef, 4>* pips;
};

// An upgrade: icon, name, what it does, four level pips, the buy button and, along the bottom,
// the price of the next step. The panel hangs from its top edge, so the last level's shorter
// panel gives up only its price row.
Entity& UpgradePanel(const Context& c, Entity& page, const char* name, float top,
                     std::shared_ptr<Sprite> icon, const char* title, const char* what,
                     void (Vyzkum::*buy)(), const char* binding, const UpgradeRefs& refs) {
    Scene& scene = c.scene;
    Entity& e = scene.CreateEntity(name, &page);
    // With the pivot on the upper edge, top is where the panel begins, not its middle. The coin
    // panel starts at -232 and ends at -428, so the XP panel at -448 leaves a gap of 20.
    auto& rt = e.AddComponent<RectTransform>(kTop, kTop, kUpgradePanel, Vec2{0.5f, 1});
    rt.AnchoredPosition({0, top});
    auto& plate = e.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel,
                                                          static_cast<int>(kUpgradePanel.x),
                                                          static_cast<int>(kUpgradePanel.y)));
    plate.RaycastTarget(false);
    *refs.panel = &plate;

    // The sprite is moved out of the parameter here, so icon must not be used further down.
    Picture(scene, e, "Icon", std::move(icon), kTopLeft, {84, -76}, {112, 112});
    // Centred on 300 and 260 wide, the text runs from 170 to 430. The button's left edge is at 440
    // on the 640 wide panel, so a longer title needs a smaller size rather than a wider box.
    Label(scene, e, "Title", title, 38, palette::kInk, kTopLeft, {300, -42}, {260, 48}, true)
        .Alignment(TextAlign::Left);
    Label(scene, e, "What", what, kSmallestText, palette::kInkDim, kTopLeft, {300, -82}, {260, 34})
        .Alignment(TextAlign::Left);
    // Pips are 52 wide at a step of 60, which leaves 8 between them: their centres fall at 196,
    // 256, 316 and 376. The count has to match the size of the pips array.
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 at{196 + 60.0f * static_cast<float>(i), -124};
        Image& slot = Picture(scene, e, "Pip" + std::to_string(i + 1), ui_art::PipSlot(), kTopLeft,
                              at, {52, 22});
        // The lit face is a child laid over the slot, and it is the lit face that goes into pips.
        // Switching it on or off therefore leaves the empty slot showing beneath.
        Image& lit =
            Picture(scene, slot.GetEntity(), "Lit", ui_art::PipLit(), kCentre, {0, 0}, {52, 22});
        lit.GetEntity().SetActive(false);
        (*refs.pips)[i] = &lit.GetEntity();
    }

    Button& button =
        PlateButton(scene, e, "Upgrade", ui_art::Plate::Primary, kTopRight, {-112, -72}, {176, 88});
    // buy is a pointer to a member of Vyzkum, which lets one builder serve both upgrades; the
    // handler is looked for through the manager.
    Bind(button.OnClick(), binding, c.manager, buy);
    Spending(button, c.manager);
    Text& label = Label(scene, button.GetEntity(), "Caption", "UPGRADE", 34,
                        Color::Rgb8(52, 26, 34), kCentre, {0, 2}, {176, 88}, true);
    *refs.button = &button;
    *refs.label = &label;

    // Right of the icon, where the coin upgrade's bonus badge leaves room.
    Entity& prices = Box(scene, e, "PotrebneZdroje", kTopLeft, {400, -166}, {440, 44});
    *refs.stars =
        &IconCount(scene, prices, "Stars", ui_art::Star(), kCentre, {-130, 0}, 40, palette::kStar);
    *refs.aurus =
        &IconCount(scene, prices, "Aurus", ui_art::Aurus(), kCentre, {20, 0}, 40, palette::kInk);
    *refs.antimon = &IconCount(scene, prices, "Antimon", ui_art::Antimon(), kCentre, {150, 0}, 40,
                               palette::kInk);
    // The first star reaches the field in Vyzkum, the second the text it refers to, so these calls
    // have to follow the assignments above.
    PriceTag(**refs.stars, keys::stars, false);
    PriceTag(**refs.aurus, keys::AurusPocet, false);
    PriceTag(**refs.antimon, keys::AntimonPocet, false);
    *refs.prices = &prices;
    // LabPage uses the returned panel to hang the bonus badge on the coin upgrade.
    return e;
}

// One entry of LabPage's list, filled by position. name becomes the entity's name while caption is
// what the player reads, and count points at the Vyzkum field that receives the stock text. An
// antimon price of 0 means the card shows aurus alone.
struct PowerUpCard {
    const char* name;
    const char* caption;
    std::shared_ptr<Sprite> icon;
    int aurus, antimon;
    void (Vyzkum::*buy)();
    const char* binding;
    Ref<Text>* count;
};

// Builds one card centred at x within the row. It stores the stock text through card.count and
// binds BUY to the member function the entry carries.
void Card(const Context& c, Entity& row, const PowerUpCard& card, float x) {
    Scene& scene = c.scene;
    Entity& e = Box(scene, row, card.name, kCentre, {x, 0}, kCard);
    e.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kCard.x),
                                            static_cast<int>(kCard.y)))
        .RaycastTarget(false);
    Image& icon = Picture(scene, e, "Icon", card.icon, kTop, {0, -62}, {92, 92});
    // The stock on the icon's corner, as on the round's power-up offer.
    // Wide enough for the longest compact count ("999.9K"), and inside the card.
    constexpr Vec2 kBadge{112, 40};
    Entity& badge = Box(scene, icon.GetEntity(), "Badge", kTopRight, {0, -4}, kBadge);
    badge
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Danger, static_cast<int>(kBadge.x),
                                               static_cast<int>(kBadge.y)))
        .RaycastTarget(false);
    *card.count = &Label(scene, badge, "Pocet", "0", kSmallestText, palette::kInk, kCentre, {0, 1},
                         kBadge, true);
    Label(scene, e, "Name", card.caption, 28, palette::kInk, kTop, {0, -124}, {190, 36}, true);

    Entity& price = Box(scene, e, "Cena", kTop, {0, -162}, {190, 34});
    // A lone aurus price sits in the middle at 0. With antimon as well, aurus moves to -44 and
    // antimon takes 50, so the pair is roughly centred.
    const float aurusX = card.antimon > 0 ? -44 : 0;
    Text& aurus =
        IconCount(scene, price, "Aurus", ui_art::Aurus(), kCentre, {aurusX, 0}, 32, palette::kInk);
    aurus.String(std::to_string(card.aurus));
    PriceTag(aurus, keys::AurusPocet, false);
    if (card.antimon > 0) {
        Text& antimon = IconCount(scene, price, "Antimon", ui_art::Antimon(), kCentre, {50, 0}, 32,
                                  palette::kInk);
        antimon.String(std::to_string(card.antimon));
        PriceTag(antimon, keys::AntimonPocet, false);
    }

    Button& buy =
        TextButton(scene, e, "Koupit", ui_art::Plate::Secondary, "BUY", kTop, {0, -206}, {150, 52});
    Bind(buy.OnClick(), card.binding, c.manager, card.buy);
    Spending(buy, c.manager);
}

// Builds the first page and fills the upgrade, stock and hint fields of Vyzkum. The page is left
// active, so it is the one showing when the laboratory is first opened.
Entity& LabPage(const Context& c, Entity& screen, Vyzkum& v) {
    Scene& scene = c.scene;
    Entity& page = FillBox(scene, screen, "Lab");
    Entity& coin =
        UpgradePanel(c, page, "CoinUpgrade", -232, ui_art::CoinUpgrade(), "STAR BOOST",
                     "More stars per star", &Vyzkum::CoinUpgrade, "Vyzkum.CoinUpgrade",
                     {&v.panel, &v.vyzkumButton, &v.textButtonu, &v.potrebneZdroje, &v.UpgradeStars,
                      &v.UpgradeAurus, &v.UpgradeAntimon, &v.indikatorScoreLevel});
    // The coin bonus badge sits under the upgrade's icon once the first step is bought.
    constexpr Vec2 kBonus{136, 36};
    // A child of the coin panel, so it follows that panel. Its top at -132 meets the icon's lower
    // edge, and its right edge at 152 stays clear of the price row, which starts at 180.
    Entity& bonus = Box(scene, coin, "Bonus", kTopLeft, {84, -150}, kBonus);
    bonus
        .AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Primary, static_cast<int>(kBonus.x),
                                               static_cast<int>(kBonus.y)))
        .RaycastTarget(false);
    v.bonus = &Label(scene, bonus, "Text", "BONUS x1", kSmallestText, Color::Rgb8(52, 26, 34),
                     kCentre, {0, 1}, kBonus, true);
    bonus.SetActive(false);
    // Vyzkum gets the badge entity as well as its text: one to show or hide the whole badge, the
    // other to change the wording.
    v.bonusGO = &bonus;

    UpgradePanel(
        c, page, "XPUpgrade", -448, ui_art::XPUpgrade(), "XP BOOST", "More XP per point",
        &Vyzkum::XPUpgrade, "Vyzkum.XPUpgrade",
        {&v.panelXP, &v.vyzkumButtonXP, &v.textButtonuXP, &v.potrebneZdrojeXPBOOST,
         &v.UpgradeStarsXP, &v.UpgradeAurusXP, &v.UpgradeAntimonXP, &v.indikatorScoreLevelXP});

    Label(scene, page, "PowerUps", "POWER-UPS", kLabelSize, palette::kInkDim, kTop, {0, -690},
          {400, 40}, true);
    Entity& cards = Box(scene, page, "Karty", kTop, {0, -836}, {660, kCard.y});
    // The order here is the order from left to right. Prices are read once, while the page is
    // built.
    const PowerUpCard list[] = {
        {"EMP", "EMP", ui_art::Emp(), vyzkum::CenaEMP().aurus, vyzkum::CenaEMP().antimon,
         &Vyzkum::KoupitEMP, "Vyzkum.KoupitEMP", &v.pocetEMPtext},
        {"Warp", "WARP START", ui_art::Warp(), vyzkum::CenaWarp().aurus, vyzkum::CenaWarp().antimon,
         &Vyzkum::KoupitWarp, "Vyzkum.KoupitWarp", &v.pocetWarputext},
        {"Robot", "ROBOT", ui_art::Robot(), vyzkum::CenaRobota().aurus,
         vyzkum::CenaRobota().antimon, &Vyzkum::KoupitRobota, "Vyzkum.KoupitRobota",
         &v.pocetRobotutext},
    };
    // Starts one card and one gap left of the middle, giving centres at -220, 0 and 220. This
    // centres exactly three cards; another number needs a different start.
    float x = -(kCard.x + 20);
    for (const PowerUpCard& card : list) {
        Card(c, cards, card, x);
        x += kCard.x + 20;
    }

    constexpr Vec2 kEntry{560, 124};
    Button& entry = PlateButton(scene, page, "MaterializerButton", ui_art::Plate::Secondary, kTop,
                                {0, -1064}, kEntry);
    Bind(entry.OnClick(), "Vyzkum.Materializer", c.manager, &Vyzkum::Materializer);
    // The icon ends at 126 from the button's left edge and the caption's box begins at 136, which
    // is why the caption is shifted 56 right of the middle.
    Picture(scene, entry.GetEntity(), "Icon", ui_art::Materializer(), {0, 0.5f}, {74, 0},
            {104, 104});
    Label(scene, entry.GetEntity(), "Caption", "MATERIALIZER", 40, palette::kInk, kCentre, {56, 2},
          {400, 56}, true);
    // Points at the way in until the player has been there once.
    Image& hint = Picture(scene, entry.GetEntity(), "TapAnimace", ui_art::Hand(), kTopRight,
                          {-40, -92}, {110, 110});
    hint.GetEntity().SetActive(false);
    v.tapAniamceLab = &hint.GetEntity();

    v.lab = &page;
    return page;
}

// Builds the second page, with its own title and way back, and leaves it hidden. The machine, its
// effects and the log come from BuildMaterializerPage, which needs a Materializator on the
// manager.
Entity& MaterializerPage(const Context& c, Entity& screen, Vyzkum& v) {
    Scene& scene = c.scene;
    Entity& page = FillBox(scene, screen, "Materializer");
    // Positions name a button's centre, so half the side is added to put its left edge on the
    // margin.
    constexpr float kSide = 104;
    Button& back = IconButton(scene, page, "Back", ui_art::Back(), kTopLeft,
                              {kMargin + kSide / 2, kTopBarY}, kSide);
    // Leads to the first page through Vyzkum, whereas the back button on that page closes the
    // laboratory through UI.
    Bind(back.OnClick(), "Vyzkum.Lab", c.manager, &Vyzkum::Lab);
    // Sized to keep clear of the way back on its left and the star counter on its right.
    Label(scene, page, "Title", "MATERIALIZER", 40, palette::kInk, kTop, {-51, kTopBarY}, {300, 64},
          true);
    Button& list = IconButton(scene, page, "ListButton", ui_art::ListButton(), kTopRight,
                              {-kMargin - 48, -196}, 96);
    Bind(list.OnClick(), "UI.MaterializatorList", c.manager, &UI::MaterializatorList);
    BuildMaterializerPage(c, page);
    page.SetActive(false);
    v.materializer = &page;
    return page;
}

// The list of rewards: a dialog over the laboratory with its switch along the bottom. On, the
// switch keeps the list from opening by itself when the materializer is entered.
Entity& RewardList(const Context& c, Entity& screen, Vyzkum& v) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    constexpr Vec2 kPanel{640, 1040};
    Entity& panel = Dialog(scene, screen, "MaterializerList", kPanel);
    Label(scene, panel, "Title", "POSSIBLE REWARDS", 42, palette::kStar, kTop, {-24, -64},
          {480, 60}, true);
    Label(scene, panel, "Subtitle", "Each run costs 10 stars", kLabelSize, palette::kInkDim, kTop,
          {0, -114}, {520, 40});
    // Fifteen rows of 48 run from -160 to -880 below the panel's top, followed by a note at -904.
    // The switch row starts at -944, so one more row would run into the note.
    BuildRewardRows(c, panel);

    Entity& row = Box(scene, panel, "ZobrazitZnovu", {0.5f, 0}, {0, 64}, {560, 64});
    Entity& box = Box(scene, row, "Box", {0, 0.5f}, {32, 0}, {60, 60});
    // Unlike the decorative plates, this image keeps taking touches, because the toggle sits on
    // the same entity.
    box.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Chip, 60, 60));
    auto& toggle = box.AddComponent<Toggle>(true);
    Image& tick = Picture(scene, box, "Tick", ui_art::Tick(), kCentre, {0, 0}, {52, 52});
    toggle.Checkmark(&tick.GetEntity());
    Label(scene, row, "Caption", "Don't open this list by itself", 28, palette::kInk, {0, 0.5f},
          {304, 0}, {470, 44})
        .Alignment(TextAlign::Left);
    v.zobrazitZnovu = &toggle;

    Button& close = IconButton(scene, panel, "Close", ui_art::Close(), kTopRight, {-60, -60}, 88);
    // One press has two handlers, on Vyzkum and on UI. The UI one is also what the page's list
    // button calls.
    Bind(close.OnClick(), "Vyzkum.CloseMaterializerList", c.manager,
         &Vyzkum::CloseMaterializerList);
    Bind(close.OnClick(), "UI.MaterializatorList", c.manager, &UI::MaterializatorList);
    // Dialog returns the inner panel, but the whole dialog hangs from its parent. Vyzkum and UI
    // both keep that parent, so showing or hiding it takes everything in the dialog along.
    Entity& root = *panel.Parent();
    v.materializerList = &root;
    ui.materializerList = &root;
    return panel;
}

}  // namespace

// Builds the whole screen under canvas and returns its root. UI, Vyzkum, Odmeny and Materializator
// must already be on the manager, since the results of the lookups are used unchecked.
Entity& BuildLaboratory(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Vyzkum& v = *c.manager.GetComponent<Vyzkum>();
    SideScreenParts parts =
        SideScreen(c, canvas, "Laboratory", "LABORATORY", ui_art::ScreenBackdrop());
    Entity& screen = *parts.root;
    auto& wallet = *c.manager.GetComponent<Odmeny>();
    // These counters are children of the screen rather than of a page, so switching pages does not
    // hide them.
    wallet.starLab = &StarCounter(scene, screen);
    Entity& rare = Box(scene, screen, "Zdroje", kTop, {0, -184}, {440, 48});
    wallet.aurus =
        &IconCount(scene, rare, "Aurus", ui_art::Aurus(), kCentre, {-110, 0}, 46, palette::kInk);
    wallet.antimon =
        &IconCount(scene, rare, "Antimon", ui_art::Antimon(), kCentre, {110, 0}, 46, palette::kInk);

    // The way back and the title belong to the first page: the materializer's page has its own,
    // which lead back to this one.
    Entity& lab = LabPage(c, screen, v);
    // Has to follow LabPage, which creates the new parent. Once moved, the button and the title
    // disappear together with the first page.
    parts.back->GetEntity().SetParent(&lab, false);
    Bind(parts.back->OnClick(), "UI.CloseLaboratory", c.manager, &UI::CloseLaboratory);
    // Found by name and used unchecked, so SideScreen has to give the screen a child called
    // exactly "Title".
    screen.FindChild("Title")->SetParent(&lab, false);
    MaterializerPage(c, screen, v);

    // At the lower left, under the materializer's button and clear of the hand pointing at it.
    Entity& video = Box(scene, screen, "FreeBodyLab", Vec2{0, 0}, {kMargin + 90, 80}, {180, 96});
    video.SetActive(false);
    ui.freeBodyLab = &video;

    // Added after both pages, so the dialog comes later in the screen than the content it covers.
    RewardList(c, screen, v);
    ui.laboratory = &screen;
    return screen;
}

}  // namespace kes::screens
