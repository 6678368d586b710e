// The laboratory through the real scene: the upgrade table at every level and in every
// currency, refusals one unit short, the last level, damaged stored levels, the power-ups, and
// the way into the materializer with its list of rewards.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/saved_keys.h"
#include "support/side_screen_fixture.h"
#include "workshop/vyzkum.h"

namespace kes {
namespace {

// Checks the laboratory's purchases and pages by writing levels and balances into the store,
// driving the scene, then reading back the store, labels, pips and vibration count. The store is
// the shared state: the tests write prices' worth of currency there, and the purchase methods take
// it from there. Levels that must be in force from the start are stored before the scene is built,
// while balances can change at any time after. Purchases run mostly by direct calls on the
// component, and the later tests go through touches to cover screens and buttons as well. Expected
// prices and effects come from one table indexed by level.
class VyzkumTest : public test::SideScreenFixture {
protected:
    Vyzkum& lab() { return *game.manager->GetComponent<Vyzkum>(); }
    // Writes the three balances straight to the store, so the labels on screen are not touched
    // here; a label that reads right afterwards was refreshed by the purchase itself.
    void Wallet(int stars, int aurus, int antimon) {
        store.SetInt("stars", stars);
        store.SetInt("AurusPocet", aurus);
        store.SetInt("AntimonPocet", antimon);
    }
    // Counts lit pips without regard to which ones they are: a level of 2 is expected as 2 of the
    // 4.
    int LitPips(const std::array<EntityRef, 4>& pips) {
        int lit = 0;
        for (const EntityRef& p : pips) lit += p->ActiveSelf() ? 1 : 0;
        return lit;
    }
};

// The two upgrades, each seen through its own key, panel and effect.
struct Upgrade {
    const char* name;
    const char* key;
    // A pointer to member, so one loop can run both upgrades on the lab of the current scene; it
    // is also compared later to choose which panel's fields to check.
    void (Vyzkum::*buy)();
};
const Upgrade kUpgrades[] = {{"coin", "LevelCoinUpgradu", &Vyzkum::CoinUpgrade},
                             {"xp", "LevelXPUpgradu", &Vyzkum::XPUpgrade}};

// Written out from the design, not from the code's table: the price of the step from each level
// and what each level gives.
struct Row {
    // The first three are the price of leaving this level, the last two the effect while standing
    // on it. A purchase is therefore checked against two rows: price from the current one, effect
    // from the next.
    int stars, aurus, antimon, multiplikator, xpMultak;
};
// The row's index is the level. The last row has zero prices because no step leads on from level
// 4, and its xp effect equals that of level 3.
const Row kTable[] = {
    {150, 5, 5, 1, 1},   {300, 10, 10, 2, 2}, {450, 15, 15, 3, 3},
    {600, 20, 20, 4, 4}, {0, 0, 0, 5, 4},
};

TEST(VyzkumCeny, TableIsTheDesignsPricesAndEffects) {
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const Row& want = kTable[level];
        for (const vyzkum::Uroven& r : {vyzkum::StarBoost(level), vyzkum::XPBoost(level)}) {
            EXPECT_EQ(r.stars, want.stars);
            EXPECT_EQ(r.aurus, want.aurus);
            EXPECT_EQ(r.antimon, want.antimon);
        }
        EXPECT_EQ(vyzkum::StarBoost(level).ucinek, want.multiplikator);
        EXPECT_EQ(vyzkum::XPBoost(level).ucinek, want.xpMultak);
    }
    // A stored level outside the table is held to it.
    EXPECT_EQ(vyzkum::StarBoost(-3).stars, vyzkum::StarBoost(0).stars);
    EXPECT_EQ(vyzkum::XPBoost(9).ucinek, vyzkum::XPBoost(4).ucinek);
}

// Every step of both upgrades: exactly the price buys it and leaves nothing; one unit too few of
// any one currency is refused with a vibration and changes nothing.
TEST_F(VyzkumTest, EachStepCostsItsPriceInAllThreeCurrenciesAndGivesTheNextLevel) {
    Build();
    // No boost, no label: the menu's "XP x2" with its medal shows from the first step on.
    EXPECT_FALSE(lab().multakMenu->GetEntity().ActiveInHierarchy());
    for (const Upgrade& u : kUpgrades) {
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << u.name << " level " << level);
            const Row& price = kTable[level];
            const Row& next = kTable[level + 1];
            for (int shortOf = 0; shortOf < 3; ++shortOf) {
                store.SetInt(u.key, level);
                Wallet(price.stars - (shortOf == 0), price.aurus - (shortOf == 1),
                       price.antimon - (shortOf == 2));
                const int vibrations = device.Vibrations();
                (lab().*u.buy)();
                EXPECT_EQ(device.Vibrations(), vibrations + 1) << "short of " << shortOf;
                EXPECT_EQ(store.GetInt(u.key), level);
                EXPECT_EQ(store.GetInt("stars"), price.stars - (shortOf == 0));
                EXPECT_EQ(store.GetInt("AurusPocet"), price.aurus - (shortOf == 1));
                EXPECT_EQ(store.GetInt("AntimonPocet"), price.antimon - (shortOf == 2));
            }
            store.SetInt(u.key, level);
            Wallet(price.stars, price.aurus, price.antimon);
            const int vibrations = device.Vibrations();
            (lab().*u.buy)();
            EXPECT_EQ(device.Vibrations(), vibrations);
            EXPECT_EQ(store.GetInt(u.key), level + 1);
            EXPECT_EQ(store.GetInt("stars"), 0);
            EXPECT_EQ(store.GetInt("AurusPocet"), 0);
            EXPECT_EQ(store.GetInt("AntimonPocet"), 0);
            EXPECT_EQ(odmeny().starLab->String(), "0");
            EXPECT_EQ(odmeny().aurus->String(), "0");
            if (u.buy == &Vyzkum::CoinUpgrade) {
                EXPECT_EQ(lab().coinUpgradeLevel, level + 1);
                EXPECT_EQ(odmeny().Multiplikator(), next.multiplikator);
                EXPECT_EQ(LitPips(lab().indikatorScoreLevel), level + 1);
                EXPECT_EQ(lab().bonus->String(), "BONUS x" + std::to_string(level + 2));
                EXPECT_TRUE(lab().bonusGO->ActiveSelf());
                if (level < 3) {
                    EXPECT_EQ(lab().UpgradeStars->String(), std::to_string(next.stars));
                    EXPECT_EQ(lab().UpgradeAurus->String(), std::to_string(next.aurus));
                    EXPECT_EQ(lab().UpgradeAntimon->String(), std::to_string(next.antimon));
                }
            } else {
                EXPECT_EQ(lab().XPUpgradeLevel, level + 1);
                EXPECT_EQ(store.GetInt("XPMultak"), next.xpMultak);
                EXPECT_EQ(LitPips(lab().indikatorScoreLevelXP), level + 1);
                EXPECT_EQ(lab().multakMenu->String(), "x" + std::to_string(next.xpMultak));
                EXPECT_TRUE(lab().multakMenu->GetEntity().ActiveSelf());
                EXPECT_EQ(lab().multakPlanets->String(), "x" + std::to_string(next.xpMultak));
                if (level < 3) {
                    EXPECT_EQ(lab().UpgradeStarsXP->String(), std::to_string(next.stars));
                    EXPECT_EQ(lab().UpgradeAurusXP->String(), std::to_string(next.aurus));
                }
            }
        }
    }
}

TEST_F(VyzkumTest, LastLevelReadsFullAndRefusesSilently) {
    store.SetInt("LevelCoinUpgradu", 4);
    store.SetInt("LevelXPUpgradu", 4);
    // More than any step costs, so a refusal here can come only from the level and not from a lack
    // of currency.
    Wallet(10000, 100, 100);
    Build();
    EXPECT_EQ(odmeny().Multiplikator(), 5);
    EXPECT_EQ(lab().bonus->String(), "BONUS x5");
    EXPECT_EQ(store.GetInt("XPMultak"), 4);
    EXPECT_EQ(lab().multakMenu->String(), "x4");
    // Both panels go through the same checks; the tuple order must match the names in the binding:
    // button, its label, the prices, the panel.
    for (auto [button, label, prices, panel] :
         {std::tuple{lab().vyzkumButton, lab().textButtonu, lab().potrebneZdroje, lab().panel},
          std::tuple{lab().vyzkumButtonXP, lab().textButtonuXP, lab().potrebneZdrojeXPBOOST,
                     lab().panelXP}}) {
        EXPECT_FALSE(button->Interactable());
        EXPECT_EQ(label->String(), "FULL");
        EXPECT_FALSE(prices->ActiveSelf());
        EXPECT_FLOAT_EQ(panel->GetEntity().GetComponent<RectTransform>()->SizeDelta().y, 140);
    }
    const int vibrations = device.Vibrations();
    lab().CoinUpgrade();
    lab().XPUpgrade();
    // Unlike a purchase the player cannot afford, which vibrates once, a press at the last level
    // gives no vibration.
    EXPECT_EQ(device.Vibrations(), vibrations);
    EXPECT_EQ(store.GetInt("stars"), 10000);
    EXPECT_EQ(store.GetInt("LevelCoinUpgradu"), 4);
}

TEST_F(VyzkumTest, StoredLevelsOutsideTheTableAreHeldToIt) {
    struct Case {
        int stored, level, pips, multiplikator, xpMultak;
    };
    // One value below the table and two above it. The largest int matters because adding one to it
    // before limiting it would overflow.
    for (const Case& k : {Case{-7, 0, 0, 1, 1}, Case{9, 4, 4, 5, 4},
                          Case{std::numeric_limits<int>::max(), 4, 4, 5, 4}}) {
        SCOPED_TRACE(k.stored);
        // Each case needs its own scene and store, because the stored level has to be in place
        // before the scene starts. Random, clock and device are still the fixture's.
        Scene fresh;
        MemoryStore s;
        s.SetInt("LevelCoinUpgradu", k.stored);
        s.SetInt("LevelXPUpgradu", k.stored);
        s.SetInt("stars", 5000);
        s.SetInt("AurusPocet", 50);
        s.SetInt("AntimonPocet", 50);
        fresh.GetServices() = Services{&random, &clock, &s, &device};
        GameScene g = BuildGameScene(fresh);
        HeadlessDriver d(fresh);
        d.Step();
        Vyzkum& v = *g.manager->GetComponent<Vyzkum>();
        EXPECT_EQ(v.coinUpgradeLevel, k.level);
        EXPECT_EQ(v.XPUpgradeLevel, k.level);
        EXPECT_EQ(LitPips(v.indikatorScoreLevel), k.pips);
        EXPECT_EQ(LitPips(v.indikatorScoreLevelXP), k.pips);
        EXPECT_EQ(g.manager->GetComponent<Odmeny>()->Multiplikator(), k.multiplikator);
        EXPECT_EQ(s.GetInt("XPMultak"), k.xpMultak);
        // A purchase from a held level costs that level's price, or nothing at the last.
        v.CoinUpgrade();
        // Stored -7 is held to level 0, so 5000 becomes 4850; stored 9 is held to level 4, whose
        // price is 0, and 5000 stays.
        EXPECT_EQ(s.GetInt("stars"), 5000 - kTable[k.level].stars);
    }
}

TEST_F(VyzkumTest, PowerUpsCostAurusAndAntimonAndAddOne) {
    struct Case {
        const char* stock;
        void (Vyzkum::*buy)();
        int aurus, antimon;
    };
    const Case cases[] = {{"PocetEMP", &Vyzkum::KoupitEMP, 2, 1},
                          {"PocetWarpu", &Vyzkum::KoupitWarp, 2, 1},
                          {"PocetRobotu", &Vyzkum::KoupitRobota, 1, 0}};
    Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stock);
        store.SetInt(k.stock, 3);
        // The 40 stars are there to be left alone: power-ups cost no stars, and the balance must
        // still read 40 afterwards.
        Wallet(40, k.aurus, k.antimon);
        (lab().*k.buy)();
        EXPECT_EQ(store.GetInt(k.stock), 4);
        EXPECT_EQ(store.GetInt("AurusPocet"), 0);
        EXPECT_EQ(store.GetInt("AntimonPocet"), 0);
        EXPECT_EQ(store.GetInt("stars"), 40);
        EXPECT_EQ(odmeny().aurus->String(), "0");
        // The purchase under test picks the label of its own stock, which must go from 3 to 4
        // along with the stored count.
        const Ref<Text>& label = k.buy == &Vyzkum::KoupitEMP    ? lab().pocetEMPtext
                                 : k.buy == &Vyzkum::KoupitWarp ? lab().pocetWarputext
                                                                : lab().pocetRobotutext;
        EXPECT_EQ(label->String(), "4");
        // One short of either: refused.
        for (int shortOf = 0; shortOf < 2; ++shortOf) {
            // The robot costs no antimon, so being one short of it would mean a balance of -1 and
            // is not a case to test.
            if (shortOf == 1 && k.antimon == 0) continue;
            Wallet(40, k.aurus - (shortOf == 0), k.antimon - (shortOf == 1));
            const int vibrations = device.Vibrations();
            (lab().*k.buy)();
            EXPECT_EQ(device.Vibrations(), vibrations + 1);
            EXPECT_EQ(store.GetInt(k.stock), 4);
            EXPECT_EQ(store.GetInt("AurusPocet"), k.aurus - (shortOf == 0));
        }
        // A full stock cannot take one more: nothing is paid for nothing.
        store.SetInt(k.stock, std::numeric_limits<int>::max());
        // The wallet holds the full price again, so the refusal can come only from the stock being
        // at the largest int.
        Wallet(40, k.aurus, k.antimon);
        (lab().*k.buy)();
        EXPECT_EQ(store.GetInt("AurusPocet"), k.aurus);
        EXPECT_EQ(store.GetInt("AntimonPocet"), k.antimon);
    }
    // A robot needs no antimon: with 1 aurus and none, only the robot can be bought.
    store.SetInt("PocetEMP", 0);
    store.SetInt("PocetWarpu", 0);
    store.SetInt("PocetRobotu", 0);
    Wallet(0, 1, 0);
    lab().KoupitEMP();
    lab().KoupitWarp();
    // Still 1 after both calls: EMP and warp each cost 2 aurus and 1 antimon, so neither may take
    // the single aurus the robot needs next.
    EXPECT_EQ(store.GetInt("AurusPocet"), 1);
    lab().KoupitRobota();
    EXPECT_EQ(store.GetInt("PocetRobotu"), 1);
    EXPECT_EQ(store.GetInt("PocetEMP") + store.GetInt("PocetWarpu"), 0);
}

TEST_F(VyzkumTest, UpgradesBoughtWithTheFingerOnTheLaboratoryScreen) {
    // Exactly the first step's price. The coin upgrade uses it up, so the xp upgrade, which costs
    // the same at level 0, is pressed but refused.
    Wallet(150, 5, 5);
    Build();
    Open("UI.Laboratory");
    ASSERT_TRUE(Touch("Vyzkum.CoinUpgrade"));
    EXPECT_EQ(store.GetInt("LevelCoinUpgradu"), 1);
    EXPECT_EQ(odmeny().Multiplikator(), 2);
    ASSERT_TRUE(Touch("Vyzkum.XPUpgrade"));  // nothing left to pay with
    EXPECT_EQ(store.GetInt("LevelXPUpgradu"), 0);
}

TEST_F(VyzkumTest, FirstEntryIntoTheMaterializerShowsTheListUntilItsSwitchIsTurnedOff) {
    Build();
    Open("UI.Laboratory");
    EXPECT_TRUE(Shows(lab().tapAniamceLab));
    ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    EXPECT_EQ(store.GetInt("LabTutorial"), 1);
    EXPECT_FALSE(Shows(lab().tapAniamceLab));
    EXPECT_FALSE(Shows(lab().lab));
    EXPECT_TRUE(Shows(lab().materializer));
    EXPECT_TRUE(Shows(lab().materializerList));
    EXPECT_TRUE(ui().MaterializerInfo());
    // The key starts at 0, which lets the list open on entry, and is already 1 while the list is
    // still showing. Closing it untouched then leaves it at 1.
    EXPECT_EQ(store.GetInt("AutomatickyZobrazitList"), 1);
    EXPECT_TRUE(lab().zobrazitZnovu->IsOn());  // "do not open by itself"
    // Nothing of the page under the list can be pressed.
    EXPECT_FALSE(Reachable("Vyzkum.Lab"));

    // Closed as it stands: it never opens by itself again.
    ASSERT_TRUE(Touch("UI.MaterializatorList"));
    EXPECT_FALSE(ui().MaterializerInfo());
    EXPECT_FALSE(Shows(lab().materializerList));
    EXPECT_EQ(store.GetInt("AutomatickyZobrazitList"), 1);
    ASSERT_TRUE(Touch("Vyzkum.Lab"));
    EXPECT_TRUE(Shows(lab().lab));
    ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    EXPECT_FALSE(Shows(lab().materializerList));
    EXPECT_FALSE(ui().MaterializerInfo());

    // Opened by its button, switched off and closed: the next entry opens it again, off.
    ASSERT_TRUE(Touch("UI.MaterializatorList"));
    // The same button action closed the list earlier and opens it now, so its effect depends on
    // whether the list is showing.
    EXPECT_TRUE(ui().MaterializerInfo());
    lab().zobrazitZnovu->IsOn(false);
    ASSERT_TRUE(Touch("Vyzkum.CloseMaterializerList"));
    // The switch set to off is stored as 0 once the list is closed, and that 0 is what makes the
    // next entry open it again.
    EXPECT_EQ(store.GetInt("AutomatickyZobrazitList"), 0);
    ASSERT_TRUE(Touch("Vyzkum.Lab"));
    ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    EXPECT_TRUE(Shows(lab().materializerList));
    EXPECT_FALSE(lab().zobrazitZnovu->IsOn());
}

TEST_F(VyzkumTest, BackKeyFromTheMaterializerLeavesTheLaboratoryOnItsFirstPage) {
    // With 1 stored the list does not open by itself on entry, so the back key acts on the
    // laboratory and not on an open list.
    store.SetInt("AutomatickyZobrazitList", 1);
    Build();
    Open("UI.Laboratory");
    ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    Back();
    EXPECT_FALSE(ui().VLab());
    EXPECT_TRUE(ui().VMenu());
    driver.RunFor(0.3);
    Open("UI.Laboratory");
    EXPECT_TRUE(Shows(lab().lab));
    EXPECT_FALSE(Shows(lab().materializer));
    EXPECT_FALSE(Shows(lab().tapAniamceLab));  // entered once already
}

TEST_F(VyzkumTest, EveryStartWritesTheExperienceMultiplierFromTheLevel) {
    store.SetInt("LevelXPUpgradu", 2);
    store.SetInt("LevelCoinUpgradu", 3);
    Build();
    // Nothing put this key in the store beforehand; the 3 comes from level 2 of the table. Coin
    // level 3 gives 4 in the same way.
    EXPECT_EQ(store.GetInt("XPMultak"), 3);
    EXPECT_EQ(odmeny().Multiplikator(), 4);
    EXPECT_EQ(lab().multakMenu->String(), "x3");
    // The prices shown are those of the next step from each stored level: 450 from xp level 2 and
    // 600 from coin level 3.
    EXPECT_EQ(lab().UpgradeStarsXP->String(), "450");
    EXPECT_EQ(lab().UpgradeStars->String(), "600");
}

}  // namespace
}  // namespace kes
