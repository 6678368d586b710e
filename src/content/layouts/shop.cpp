// The ship shop: the rocket on its stand at the top (the world's rocket, in front of the
// camera-space canvas, wearing the look in use), the page's caption, and three pages of ships
// below in a sideways scroll view: the ships sold for stars, the ships built from parts, and
// the daily-reward ships, with a marker for each page.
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
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "screens/ui.h"
#include "workshop/shop.h"
#include "workshop/shop_menu.h"
#include "workshop/stavba_lodi.h"
#include "workshop/vzhleda_bonusy.h"

namespace kes::screens {
namespace {

constexpr float kViewWidth = 720;
constexpr Vec2 kPagesSize{kViewWidth, 700};
constexpr float kPagesY = -470 - kPagesSize.y / 2;  // from the top
constexpr int kPageCount = 3;
constexpr Vec2 kSmallCard{208, 222};
constexpr Vec2 kTallCard{208, 600};
constexpr Vec2 kShopButton{172, 56};
constexpr Vec2 kFoot{0.5f, 0};  // the middle of a box's lower edge
constexpr Color kDarkInk = Color::Rgb8(52, 26, 34);
// A ship not owned yet shows as its dark outline.
constexpr Color kSilhouette = Color::Rgb8(12, 14, 34, 235);

// The star prices of the ships sold, item 1 to 8 (item 0 is the starting rocket). A round
// brings about 13 stars at the start (measured over 6 x 20 minutes of play by the test bot:
// 235 to 293 stars in 14 to 32 rounds), so about 200 stars a day for a player of a quarter of
// an hour. The first ship costs a little more than a day of that, and each next one half as
// much again, to about three weeks for the last at the start's rate; the coin upgrade (up to
// five stars a star) brings the last few within days for a player who keeps at it.

void SetGroupAlpha(Entity& e, float a) {
    if (auto* g = e.GetComponent<CanvasGroup>()) g->Alpha(a);
}

// The purchase: a ring and sparks thrown out of the preview, once, as the copy appears.
std::shared_ptr<const AnimatorController> PurchaseController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Koupeno", 0.9f);
        clip->AddFloatTrack("", {{0, 1}, {0.6f, 1}, {0.9f, 0}}, SetGroupAlpha);
        clip->AddScaleTrack("Ring", {{0, {0.3f, 0.3f, 1}}, {0.7f, {1.6f, 1.6f, 1}}});
        clip->AddAlphaTrack("Ring", {{0, 1}, {0.7f, 0}});
        for (int i = 0; i < 12; ++i) {
            const Vec2 d = Rotate({0, 150}, 30.0f * static_cast<float>(i) + 15);
            clip->AddPositionTrack("Spark" + std::to_string(i),
                                   {{0, {d.x * 0.2f, d.y * 0.2f, 0}}, {0.8f, {d.x, d.y, 0}}});
        }
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Koupeno", clip);
        return c;
    }();
    return controller;
}

Entity& PurchaseEffect(Scene& scene) {
    Entity& root = scene.CreateTemplate("ParticlePoKoupi");
    root.AddComponent<RectTransform>(kCentre, kCentre, Vec2{40, 40});
    auto& group = root.AddComponent<CanvasGroup>();
    group.BlocksRaycasts(false);
    group.Interactable(false);
    Picture(scene, root, "Ring", art::ShockRing(), kCentre, {0, 0}, {200, 200})
        .SetColor(palette::kStar);
    for (int i = 0; i < 12; ++i)
        Picture(scene, root, "Spark" + std::to_string(i), art::SoftDot(), kCentre, {0, 0}, {30, 30})
            .SetColor(i % 2 ? palette::kStar : palette::kInk);
    root.AddComponent<Animator>(PurchaseController());
    return root;
}

Entity& CardBase(Scene& scene, Entity& page, const std::string& name, Vec2 at, Vec2 size) {
    Entity& card = Box(scene, page, name, kCentre, at, size);
    card.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(size.x),
                                               static_cast<int>(size.y)))
        .RaycastTarget(false);
    return card;
}

// The mark of the look in use: a gold frame round the card and its word at the top, in a band
// of its own above the ship's preview.
Entity& InUse(Scene& scene, Entity& card, Vec2 size) {
    Entity& mark = FillBox(scene, card, "Pozadi");
    mark.AddComponent<Image>(
            ui_art::SelectedFrame(static_cast<int>(size.x), static_cast<int>(size.y)))
        .RaycastTarget(false);
    Label(scene, mark, "Word", "IN USE", kSmallestText, palette::kStar, kTop, {0, -22}, {180, 28},
          true);
    mark.SetActive(false);
    return mark;
}

// A preview standing for a ship: its outline first, its colours (the first child) over it.
Image& Preview(Scene& scene, Entity& card, int look, Vec2 at, Vec2 size) {
    Image& preview = Picture(scene, card, "Nahled", art::ShipPreview(look), kTop, at, size);
    preview.SetColor(kSilhouette);
    Image& colours =
        Picture(scene, preview.GetEntity(), "Barvy", art::ShipPreview(look), kCentre, {0, 0}, size);
    colours.SetColor(Color::Clear());
    return preview;
}

// The use button: marks the look in use and puts it on the rocket.
Button& UseButton(const Context& c, Entity& card, int look, Vec2 at) {
    Button& use = TextButton(c.scene, card, "Pouzit", ui_art::Plate::Secondary, "USE", {0.5f, 0},
                             at, kShopButton);
    Bind(use.OnClick(), "Shop.Pouzit", c.manager, &Shop::Pouzit, look);
    Bind(use.OnClick(), "VzhledaBonusy.NastavitVzhled", c.rocket, &VzhledaBonusy::NastavitVzhled,
         look);
    // It takes the place of BUY under the finger: the press that bought does not also put it on.
    InPlaceOfSpending(use, c.manager);
    use.GetEntity().SetActive(false);
    return use;
}

// Page 1: the rocket every player starts with and the eight ships sold for stars.
void SoldShips(const Context& c, Entity& page, Shop& shop) {
    Scene& scene = c.scene;
    constexpr float kGap = 14;
    for (int i = 0; i < Shop::kProdejne; ++i) {
        const Vec2 at{(static_cast<float>(i % 3) - 1) * (kSmallCard.x + kGap),
                      (1 - static_cast<float>(i / 3)) * (kSmallCard.y + kGap)};
        Entity& card = CardBase(scene, page, "Polozka" + std::to_string(i), at, kSmallCard);
        shop.pozadi[static_cast<size_t>(i)] = &InUse(scene, card, kSmallCard);
        shop.nahled[static_cast<size_t>(i)] = &Preview(scene, card, i, {0, -92}, {66, 107});
        const Vec2 buttonAt{0, 38};
        shop.polozkyNakupPouziti[static_cast<size_t>(i)] =
            &UseButton(c, card, i, buttonAt).GetEntity();
        if (i == 0) continue;  // owned from the start: nothing to buy
        Button& buy = PlateButton(scene, card, "Koupit", ui_art::Plate::Primary, {0.5f, 0},
                                  buttonAt, kShopButton);
        Bind(buy.OnClick(), "Shop.Koupit", c.manager, &Shop::Koupit, i);
        Spending(buy, c.manager);
        Text& price = IconCount(scene, buy.GetEntity(), "Cena", ui_art::Star(), kCentre, {10, 0},
                                40, kDarkInk);
        price.String(std::to_string(Shop::Cena(i)));
        PriceTag(price, keys::stars, true);
        shop.polozkyNakup[static_cast<size_t>(i)] = &buy.GetEntity();
    }
    // The starting rocket is the look in use until another is chosen.
    shop.pozadi[0]->SetActive(true);
}

// A tall card: a big preview, its name, and under it what stands for it (a counter or a day).
Entity& TallCard(Scene& scene, Entity& page, int column, const std::string& name,
                 const char* title) {
    const Vec2 at{(static_cast<float>(column) - 1) * (kTallCard.x + 14), 0};
    Entity& card = CardBase(scene, page, name, at, kTallCard);
    Label(scene, card, "Title", title, 30, palette::kInk, kTop, {0, -44}, {190, 40}, true);
    return card;
}

// Page 2: the ships built from the materializer's parts, each with its counter.
void BuiltShips(const Context& c, Entity& page, Shop& shop) {
    Scene& scene = c.scene;
    Ref<Text>* counters[] = {&shop.stavba1, &shop.stavba2, &shop.stavba3};
    for (int k = 0; k < 3; ++k) {
        const int item = Shop::kProdejne + k;
        Entity& card =
            TallCard(scene, page, k, "Polozka" + std::to_string(item), stavba::Lode(k + 1).nazev);
        shop.pozadi[static_cast<size_t>(item)] = &InUse(scene, card, kTallCard);
        shop.nahled[static_cast<size_t>(item)] = &Preview(scene, card, item, {0, -196}, {120, 195});
        Picture(scene, card, "Dil", ui_art::ShipPart(k + 1), kTop, {0, -360}, {64, 64});
        Text& counter =
            Label(scene, card, "Stavba", "", 34, palette::kStar, kTop, {0, -420}, {190, 44}, true);
        *counters[k] = &counter;
        // The caption goes with the counter: a built ship shows neither, but its word.
        Label(scene, counter.GetEntity(), "Parts", "PARTS", kSmallestText, palette::kInkDim, kFoot,
              {0, -14}, {190, 28});
        Entity& built = Box(scene, card, "Postaveno", kTop, {0, -432}, {190, 72});
        Label(scene, built, "Word", "BUILT", 34, palette::kStar, kTop, {0, -22}, {190, 44}, true);
        Label(scene, built, "Count", stavba::Postup(stavba::Lode(k + 1).cil, k + 1) + " PARTS",
              kSmallestText, palette::kInkDim, kFoot, {0, 14}, {190, 28});
        built.SetActive(false);
        shop.postaveno[static_cast<size_t>(k)] = &built;
        shop.polozkyNakupPouziti[static_cast<size_t>(item)] =
            &UseButton(c, card, item, {0, 44}).GetEntity();
    }
}

// Page 3: the ships of the daily rewards' day track, each shown once it is given.
void DailyShips(const Context& c, Entity& page, Shop& shop) {
    Scene& scene = c.scene;
    const char* titles[] = {"SUN", "COMET", "ROYAL"};
    const char* days[] = {"DAY 5", "DAY 10", "DAY 15"};
    for (int k = 0; k < 3; ++k) {
        const int look = Shop::kDenniLod + k;
        Entity& card = TallCard(scene, page, k, "Denni" + std::to_string(k + 1), titles[k]);
        shop.pozadi[static_cast<size_t>(look)] = &InUse(scene, card, kTallCard);
        Image& preview =
            Picture(scene, card, "Nahled", art::ShipPreview(look), kTop, {0, -196}, {120, 195});
        preview.SetColor(kSilhouette);
        shop.dailyLodNahled[static_cast<size_t>(k)] = &preview;
        Picture(scene, card, "Icon", ui_art::DailyButton(), kTop, {0, -360}, {64, 64});
        Label(scene, card, "Den", days[k], 34, palette::kStar, kTop, {0, -420}, {190, 44}, true);
        shop.dailyLodButton[static_cast<size_t>(k)] =
            &UseButton(c, card, look, {0, 44}).GetEntity();
    }
}

struct Pages {
    Entity* page[kPageCount] = {};
    ScrollBar* bar = nullptr;
};

// The pages side by side in a content strip that the finger drags; the bar under them follows
// it and, moved itself (a marker, the shop's return to its first page), moves the strip.
Pages BuildPages(Scene& scene, Entity& screen) {
    Entity& view = Box(scene, screen, "Stranky", kTop, {0, kPagesY}, kPagesSize);
    // The viewport takes touches, so a drag on empty space between the cards turns the page.
    view.AddComponent<Image>(nullptr, Color::Clear());
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.Vertical(false);
    // Let go, the strip comes to rest on a page, never between two.
    scroll.Pages(kPageCount);
    Entity& content = scene.CreateEntity("Obsah", &view);
    auto& rt = content.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{0, 1},
                                                   Vec2{kPageCount * kViewWidth, 0}, Vec2{0, 0.5f});
    rt.AnchoredPosition({0, 0});
    scroll.Content(&content);

    Pages out;
    for (int i = 0; i < kPageCount; ++i) {
        Entity& page = scene.CreateEntity("Strana" + std::to_string(i + 1), &content);
        auto& prt = page.AddComponent<RectTransform>(Vec2{0, 0}, Vec2{0, 1}, Vec2{kViewWidth, 0},
                                                     Vec2{0, 0.5f});
        prt.AnchoredPosition({static_cast<float>(i) * kViewWidth, 0});
        out.page[i] = &page;
    }

    constexpr Vec2 kBar{480, 8};
    Entity& barEntity =
        Box(scene, screen, "ScrollBar", kTop, {0, kPagesY - kPagesSize.y / 2 - 20}, kBar);
    out.bar = &AttachScrollBar(scene, barEntity, scroll, false, Color::Rgb8(255, 255, 255, 40),
                               Color::Rgb8(255, 214, 74, 200));
    return out;
}

// The caption over the pages and a marker for each page under them.
void PageIndicator(const Context& c, Entity& screen, ScrollBar& bar) {
    Scene& scene = c.scene;
    auto& menu = screen.AddComponent<ShopMenu>();
    menu.sB = &bar;
    menu.popis =
        &Label(scene, screen, "Popis", "", 34, palette::kInk, kTop, {0, -436}, {640, 48}, true);
    Entity& markers = Box(scene, screen, "Strany", kTop, {0, -1232}, {240, 48});
    EntityRef* lit[] = {&menu.strana1, &menu.strana2, &menu.strana3};
    for (int i = 0; i < kPageCount; ++i) {
        Button& dot =
            IconButton(scene, markers, "Strana" + std::to_string(i + 1), ui_art::PipSlot(), kCentre,
                       {(static_cast<float>(i) - 1) * 72, 0}, 48);
        dot.GetEntity().GetComponent<RectTransform>()->SizeDelta({56, 24});
        Bind(dot.OnClick(), "ShopMenu.Strana", screen, &ShopMenu::Strana, i + 1);
        Image& on =
            Picture(scene, dot.GetEntity(), "Lit", ui_art::PipLit(), kCentre, {0, 0}, {56, 24});
        on.SetColor(palette::kStar);
        *lit[i] = &on.GetEntity();
    }
}

}  // namespace

Entity& BuildShop(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    Shop& shop = *c.manager.GetComponent<Shop>();
    SideScreenParts parts = SideScreen(c, canvas, "Shop", "SHIPS", ui_art::ShopBackdrop());
    Entity& screen = *parts.root;
    Bind(parts.back->OnClick(), "UI.ShopDoMenu", c.manager, &UI::ShopDoMenu);
    c.manager.GetComponent<Odmeny>()->starShop = &StarCounter(scene, screen);

    Pages pages = BuildPages(scene, screen);
    SoldShips(c, *pages.page[0], shop);
    BuiltShips(c, *pages.page[1], shop);
    DailyShips(c, *pages.page[2], shop);
    shop.particlePoKoupi = &PurchaseEffect(scene);
    PageIndicator(c, screen, *pages.bar);
    ui.sB = pages.bar;
    ui.shop = &screen;
    return screen;
}

}  // namespace kes::screens
