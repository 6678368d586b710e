// The ship shop, its page indicator and the rocket's look through the real scene: buying with
// exactly the price and one star less, refusals that must charge nothing, the builds' counters,
// the daily-reward ships, the look in use marked and worn, and kept over a restart.
#include <gtest/gtest.h>

#include <string>

#include "content/art/game_art.h"
#include "content/art/ship_art.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "support/side_screen_fixture.h"
#include "workshop/materializator.h"
#include "workshop/shop.h"
#include "workshop/shop_menu.h"
#include "workshop/vyzkum.h"
#include "workshop/vzhleda_bonusy.h"

namespace kes {
namespace {

class ShopTest : public test::SideScreenFixture {
protected:
    Shop& shop() { return *game.manager->GetComponent<Shop>(); }
    ShopMenu& pages() { return *ui().shop->GetComponent<ShopMenu>(); }
    VzhledaBonusy& looks() { return *rocket().GetComponent<VzhledaBonusy>(); }
    const Sprite* Worn() { return rocket().GetComponent<SpriteRenderer>()->GetSprite().get(); }
    int Marked() {
        int marked = -1, count = 0;
        for (size_t i = 0; i < shop().pozadi.size(); ++i)
            if (shop().pozadi[i]->ActiveSelf()) marked = static_cast<int>(i), ++count;
        return count == 1 ? marked : count == 0 ? -1 : -2;
    }
    bool Lit(const Ref<Image>& preview) {
        return preview->GetColor() == Color::White() &&
               preview->GetEntity().Child(0)->GetComponent<Image>()->GetColor() == Color::White();
    }
};

TEST_F(ShopTest, ExactlyThePriceBuysAShipAndOneStarLessIsRefused) {
    Build();
    for (int item = 1; item < Shop::kProdejne; ++item) {
        SCOPED_TRACE(item);
        const int price = Shop::Cena(item);
        ASSERT_GT(price, 0);
        store.SetInt("stars", price - 1);
        const int vibrations = device.Vibrations();
        shop().Koupit(item);
        EXPECT_EQ(device.Vibrations(), vibrations + 1);
        EXPECT_EQ(store.GetInt("stars"), price - 1);
        EXPECT_FALSE(shop().Koupeno(item));
        EXPECT_TRUE(shop().polozkyNakup[static_cast<size_t>(item)]->ActiveSelf());

        store.SetInt("stars", price);
        shop().Koupit(item);
        EXPECT_EQ(store.GetInt("stars"), 0);
        EXPECT_EQ(store.GetInt("shop" + std::to_string(item)), 1);
        EXPECT_EQ(store.GetInt("PocetKoupenych"), item);
        EXPECT_FALSE(shop().polozkyNakup[static_cast<size_t>(item)]->ActiveSelf());
        EXPECT_TRUE(shop().polozkyNakupPouziti[static_cast<size_t>(item)]->ActiveSelf());
        EXPECT_TRUE(Lit(shop().nahled[static_cast<size_t>(item)]));
    }
    // The planets' look keys are the bare numbers; the shop's never meet them.
    EXPECT_EQ(store.GetInt("3"), 0);
}

// Nothing to sell is nothing to pay for: an item owned (the starting rocket, one bought, one
// bought a moment ago in the same frame), a ship built from parts, or no item at all.
TEST_F(ShopTest, RefusedPurchasesChargeNothing) {
    store.SetInt("shop4", 1);
    Build();
    store.SetInt("stars", 100000);
    const int vibrations = device.Vibrations();
    for (int item : {0, 4, 9, 10, 11, 12, -1, 100}) {
        SCOPED_TRACE(item);
        shop().Koupit(item);
        EXPECT_EQ(store.GetInt("stars"), 100000);
        EXPECT_EQ(store.GetInt("PocetKoupenych"), 0);
    }
    EXPECT_EQ(device.Vibrations(), vibrations);
    shop().Koupit(2);
    shop().Koupit(2);  // a second press before the frame ends
    EXPECT_EQ(store.GetInt("stars"), 100000 - Shop::Cena(2));
    EXPECT_EQ(store.GetInt("PocetKoupenych"), 1);
}

// A balance written behind the wallet's back (a script's set line between frames) is what every
// purchase checks and what it pays from: the price taken is the price checked.
TEST_F(ShopTest, PurchasesPayFromTheStoredBalance) {
    Build();
    auto& lab = *game.manager->GetComponent<Vyzkum>();
    auto& machine = *game.manager->GetComponent<Materializator>();
    store.SetInt("stars", 1000);
    store.SetInt("AurusPocet", 5);
    store.SetInt("AntimonPocet", 5);
    lab.CoinUpgrade();
    EXPECT_EQ(store.GetInt("stars"), 850);
    store.SetInt("stars", 500);
    random.PushInts({0});  // nothing won
    machine.Tlacitko();
    EXPECT_EQ(store.GetInt("stars"), 490);
    store.SetInt("stars", 300);
    shop().Koupit(1);
    EXPECT_EQ(store.GetInt("stars"), 300 - Shop::Cena(1));
    EXPECT_EQ(odmeny().starShop->String(), std::to_string(300 - Shop::Cena(1)));
}

TEST_F(ShopTest, BuyingWithTheFingerPlaysTheEffectOnThePreviewForTwoSeconds) {
    Build();
    store.SetInt("stars", Shop::Cena(1));
    Open("UI.ShopButton");
    ASSERT_TRUE(Touch("Shop.Koupit(1)"));
    EXPECT_EQ(store.GetInt("shop1"), 1);
    Entity& preview = shop().nahled[1]->GetEntity();
    ASSERT_EQ(preview.ChildCount(), 2u);
    EXPECT_EQ(preview.Child(1)->Name(), "ParticlePoKoupi(Clone)");
    EXPECT_EQ(preview.Child(1)->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(Reachable("Shop.Koupit(1)"));  // gone, the use button in its place
    driver.RunFor(2.05);
    EXPECT_EQ(preview.ChildCount(), 1u);
    // Used: marked, on the rocket at once, saved.
    ASSERT_TRUE(Touch("Shop.Pouzit(1)"));
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Worn(), art::ShipLook(1).get());
    EXPECT_EQ(store.GetInt("aktualni"), 1);
    ASSERT_TRUE(Touch("Shop.Pouzit(0)"));
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(Worn(), art::ShipLook(0).get());
}

TEST_F(ShopTest, LookInUseIsMarkedOnStartAndAnIndexOutsideMarksNothing) {
    struct Case {
        int aktualni, marked;
        int worn;
    };
    for (Case k : {Case{0, 0, 0}, Case{7, 7, 7}, Case{13, 13, 13}, Case{99, -1, 0}}) {
        SCOPED_TRACE(k.aktualni);
        Scene fresh;
        MemoryStore s;
        s.SetInt("aktualni", k.aktualni);
        fresh.GetServices() = Services{&random, &clock, &s, &device};
        GameScene g = BuildGameScene(fresh);
        HeadlessDriver d(fresh);
        d.Step();
        Shop& sh = *g.manager->GetComponent<Shop>();
        int marked = -1;
        for (size_t i = 0; i < sh.pozadi.size(); ++i)
            if (sh.pozadi[i]->ActiveSelf()) marked = static_cast<int>(i);
        // At 0 the shop marks nothing itself: the starting rocket stands marked from the start.
        // A damaged look number marks nothing, and the rocket keeps its first look.
        EXPECT_EQ(marked, k.marked);
        EXPECT_EQ(g.rocket->GetComponent<SpriteRenderer>()->GetSprite(), art::ShipLook(k.worn));
        // A look outside the list is refused and keeps the saved key as it was.
        EXPECT_EQ(s.GetInt("aktualni"), k.aktualni);
        sh.Pouzit(-1);
        for (const EntityRef& p : sh.pozadi) EXPECT_FALSE(p->ActiveSelf());
    }
}

TEST_F(ShopTest, LookIsWornAtOnceAndKeptOverARestart) {
    store.SetInt("d2", 1);
    Build();
    EXPECT_EQ(Worn(), art::Rocket().get());
    looks().NastavitVzhled(Shop::kDenniLod + 1);
    EXPECT_EQ(Worn(), art::ShipLook(13).get());
    EXPECT_EQ(store.GetInt("aktualni"), 13);
    for (int bad : {-1, art::kShipLookCount, 1000}) looks().NastavitVzhled(bad);
    EXPECT_EQ(Worn(), art::ShipLook(13).get());
    EXPECT_EQ(store.GetInt("aktualni"), 13);

    Scene again;
    again.GetServices() = Services{&random, &clock, &store, &device};
    GameScene g = BuildGameScene(again);
    HeadlessDriver d(again);
    d.Step();
    EXPECT_EQ(g.rocket->GetComponent<SpriteRenderer>()->GetSprite(), art::ShipLook(13));
    EXPECT_TRUE(g.manager->GetComponent<Shop>()->pozadi[13]->ActiveSelf());
}

TEST_F(ShopTest, BuildCountersShowProgressUntilTheShipIsComplete) {
    store.SetInt("stavbaLodiJedna", 38);
    store.SetInt("stavbaLodiTri", 120);
    Build();
    EXPECT_EQ(shop().stavba1->String(), "38 / 40");
    EXPECT_EQ(shop().stavba2->String(), "0 / 80");
    EXPECT_EQ(shop().stavba3->String(), "");
    EXPECT_TRUE(shop().polozkyNakupPouziti[11]->ActiveSelf());
    EXPECT_FALSE(shop().polozkyNakupPouziti[9]->ActiveSelf());
    shop().StavbaLodi(1);
    EXPECT_EQ(shop().stavba1->String(), "39 / 40");
    EXPECT_EQ(store.GetInt("NovaLod"), 0);
    shop().StavbaLodi(1);
    EXPECT_EQ(shop().stavba1->String(), "");
    EXPECT_EQ(store.GetInt("NovaLod"), 1);
    EXPECT_TRUE(shop().novaLodIndikator->ActiveSelf());
    EXPECT_TRUE(shop().polozkyNakupPouziti[9]->ActiveSelf());
    const Image* colours = shop().nahled[9]->GetEntity().Child(0)->GetComponent<Image>();
    EXPECT_EQ(colours->GetColor(), Color::White());
    // Any other ship number adds nothing.
    for (int bad : {0, 4, -1}) shop().StavbaLodi(bad);
    EXPECT_EQ(store.GetInt("stavbaLodiJedna"), 40);
    EXPECT_EQ(store.GetInt("stavbaLodiDva"), 0);
}

TEST_F(ShopTest, DailyRewardShipsAreGrantedAndAnnounced) {
    Build();
    EXPECT_FALSE(shop().dailyLodButton[1]->ActiveSelf());
    shop().DailyRewardLod(2);
    EXPECT_EQ(store.GetInt("d2"), 1);
    EXPECT_EQ(store.GetInt("PocetDailyLodi"), 1);
    EXPECT_EQ(store.GetInt("NovaLod"), 1);
    EXPECT_TRUE(ui().novaLodIndikator->ActiveSelf());
    EXPECT_TRUE(shop().dailyLodButton[1]->ActiveSelf());
    EXPECT_EQ(shop().dailyLodNahled[1]->GetColor(), Color::White());
    shop().DailyRewardLod(2);  // each call counts; the daily rewards call it once a ship
    EXPECT_EQ(store.GetInt("PocetDailyLodi"), 2);
    for (int bad : {0, 4}) shop().DailyRewardLod(bad);
    EXPECT_EQ(store.GetInt("PocetDailyLodi"), 2);
    EXPECT_EQ(store.GetInt("d4"), 0);
}

TEST_F(ShopTest, PageCaptionAndMarkersFollowTheScrollBar) {
    Build();
    Open("UI.ShopButton");
    struct Case {
        float value;
        const char* caption;
        int page;
    };
    for (Case k : {Case{0, "Tap to unlock new ship", 1}, Case{0.25f, "Tap to unlock new ship", 1},
                   Case{0.26f, "Collect components from materializer", 2},
                   Case{0.75f, "Collect components from materializer", 2},
                   Case{0.76f, "Daily rewards", 3}, Case{1, "Daily rewards", 3}}) {
        SCOPED_TRACE(k.value);
        ui().sB->Value(k.value);
        driver.Step();
        EXPECT_EQ(pages().popis->String(), k.caption);
        EXPECT_EQ(pages().strana1->ActiveSelf(), k.page == 1);
        EXPECT_EQ(pages().strana2->ActiveSelf(), k.page == 2);
        EXPECT_EQ(pages().strana3->ActiveSelf(), k.page == 3);
    }
    // A marker turns to its page; the ships there can then be reached.
    EXPECT_FALSE(Reachable("Shop.Pouzit(13)"));
    store.SetInt("d2", 1);
    shop().AktualizaceLodi();
    ASSERT_TRUE(Touch("ShopMenu.Strana(3)"));
    driver.Step();
    EXPECT_FLOAT_EQ(ui().sB->Value(), 1);
    EXPECT_TRUE(Reachable("Shop.Pouzit(13)"));
    EXPECT_FALSE(Reachable("Shop.Koupit(1)"));
}

// A finger drags the pages and lets go: they glide onto the nearest page, or, after a quick
// flick, onto the next one the finger moved toward, however short the flick; a finger that
// stopped before letting go flicks nothing. The caption and the markers follow the pages.
TEST_F(ShopTest, LetGoThePagesSettleOnAPageWithTheFlicksSpeedCounted) {
    Build();
    Open("UI.ShopButton");
    ScrollRect& view = *ui().shop->GetComponentInChildren<ScrollRect>();
    const Vec2 start = *TouchPoint(view);
    const float width = view.GetEntity().GetComponent<RectTransform>()->ScreenRect().w;
    struct Case {
        const char* name;
        int from;     // the page the drag begins on
        float pages;  // how far the finger goes, in page widths (positive: toward the next)
        int frames;   // over how many frames
        float hold;   // seconds the finger rests before letting go
        int page;     // where the pages come to rest
    };
    const char* const captions[] = {"Tap to unlock new ship",
                                    "Collect components from materializer", "Daily rewards"};
    for (const Case& c :
         {Case{"slow, under halfway", 1, 0.3f, 60, 0, 1},
          Case{"slow, past halfway", 1, 0.6f, 60, 0, 2},
          Case{"slow, back past halfway", 2, -0.7f, 60, 0, 1},
          Case{"slow, far past the pages", 1, 1.6f, 90, 0, 3},
          Case{"quick flick", 1, 0.25f, 4, 0, 2}, Case{"quick flick back", 3, -0.2f, 3, 0, 2},
          Case{"flick, then the finger rests", 1, 0.25f, 4, 0.3f, 1},
          Case{"flick past the last page", 3, 0.25f, 4, 0, 3}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Touch("ShopMenu.Strana(" + std::to_string(c.from) + ")"));
        Input& input = Input::Of(scene);
        input.PushTouch({TouchPhase::Began, start, 0});
        driver.Step();
        for (int f = 1; f <= c.frames; ++f) {
            const float along = c.pages * width * static_cast<float>(f) / c.frames;
            input.PushTouch({TouchPhase::Moved, {start.x - along, start.y}, 0});
            driver.Step();
        }
        const Vec2 end{start.x - c.pages * width, start.y};
        if (c.hold > 0) driver.RunFor(c.hold);
        input.PushTouch({TouchPhase::Ended, end, 0});
        driver.Step();
        const float released = ui().sB->Value();
        const float target = static_cast<float>(c.page - 1) / 2;
        if (std::abs(released - target) > 0.05f) {
            // On its way, not there at once.
            driver.RunFor(0.1);
            EXPECT_GT(std::abs(ui().sB->Value() - released), 0.01f);
            EXPECT_GT(std::abs(ui().sB->Value() - target), 0.005f);
        }
        driver.RunFor(ScrollRect::kSettleSeconds + 0.1);
        EXPECT_FLOAT_EQ(ui().sB->Value(), target);
        EXPECT_FLOAT_EQ(view.HorizontalNormalizedPosition(), target);
        EXPECT_EQ(pages().popis->String(), captions[c.page - 1]);
        EXPECT_EQ(pages().strana1->ActiveSelf(), c.page == 1);
        EXPECT_EQ(pages().strana2->ActiveSelf(), c.page == 2);
        EXPECT_EQ(pages().strana3->ActiveSelf(), c.page == 3);
    }
}

// The look in use shows its mark, never a use button beside it; every other look owned shows
// one. A ship built from parts shows that it is built where its counter was.
TEST_F(ShopTest, TheLookInUseHasNoUseButtonAndABuiltShipSaysSo) {
    store.SetInt("shop3", 1);
    store.SetInt("stavbaLodiJedna", 40);
    store.SetInt("d1", 1);
    Build();
    Open("UI.ShopButton");
    auto useShown = [&](int look) {
        const EntityRef& b =
            look < Shop::kPolozky
                ? shop().polozkyNakupPouziti[static_cast<size_t>(look)]
                : shop().dailyLodButton[static_cast<size_t>(look - Shop::kDenniLod)];
        return b->ActiveSelf();
    };
    auto page = [](int look) {
        return look < Shop::kProdejne ? 1 : look < Shop::kDenniLod ? 2 : 3;
    };
    const int owned[] = {0, 3, 9, 12};
    for (int inUse : owned) {
        SCOPED_TRACE(inUse);
        if (inUse != 0) {
            ASSERT_TRUE(Touch("ShopMenu.Strana(" + std::to_string(page(inUse)) + ")"));
            driver.RunFor(0.5);
            ASSERT_TRUE(Touch("Shop.Pouzit(" + std::to_string(inUse) + ")"));
        }
        EXPECT_EQ(Marked(), inUse);
        for (int look : owned) EXPECT_EQ(useShown(look), look != inUse) << look;
        for (int look : {1, 2, 10, 11, 13, 14}) EXPECT_FALSE(useShown(look)) << look;
    }
    // Built: the word and the full count, not the counter and its caption.
    EXPECT_FALSE(shop().stavba1->GetEntity().ActiveSelf());
    EXPECT_TRUE(shop().postaveno[0]->ActiveSelf());
    EXPECT_TRUE(shop().stavba2->GetEntity().ActiveSelf());
    EXPECT_FALSE(shop().postaveno[1]->ActiveSelf());
    EXPECT_EQ(shop().postaveno[0]->Child(0)->GetComponent<Text>()->String(), "BUILT");
}

}  // namespace
}  // namespace kes
