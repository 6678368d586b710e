// The materializer: its table (the shares cover the whole, every band maps as designed, the
// odds over many seeded draws), and runs through the real scene: the price, the cool-down,
// every outcome's grant, animation and log line, the last parts of the three ships and their
// substitutes, the log's length and its clearing, and the list of rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "support/side_screen_fixture.h"
#include "workshop/lod_anim_log.h"
#include "workshop/materializator.h"
#include "workshop/mozne_odmeny.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes {
namespace {

using enum MozneOdmeny;
using odmeny::HotoveLode;

// The flags say which of the three ships are complete. A set flag takes that ship's band away from
// its part and gives it to a substitute reward, so these two values are the extremes the table
// tests compare.
constexpr HotoveLode kNone{false, false, false};
constexpr HotoveLode kAll{true, true, true};

// Walks all eight combinations of the three flags, one bit of the mask per ship, because handing a
// band to a substitute must move its share and never lose or double it. The failure share is part
// of the sum.
TEST(MozneOdmeny, SharesCoverTheWholeForEveryStateOfTheShips) {
    for (int mask = 0; mask < 8; ++mask) {
        const HotoveLode hotove{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        const odmeny::Sance s = odmeny::Spocitej(hotove);
        int64_t sum = s.neuspech;
        for (int64_t p : s.podil) sum += p;
        EXPECT_EQ(sum, odmeny::Celek()) << mask;
    }
    // The design's shares, out of 180 x 15.
    const odmeny::Sance s = odmeny::Spocitej(kNone);
    // A first draw counts 15 here, since it is split further by a second draw of 15 values. A band
    // of 4 first values therefore has 4 * 15 = 60 of 2700, while a jackpot needs one of 7 first
    // values and one exact second value, which makes 7 * 1.
    const std::map<MozneOdmeny, int> want = {
        {WARP, 4 * 15},    {AI, 5 * 15},       {HOMING, 5 * 15}, {COIN15, 25 * 15},
        {COIN10, 30 * 15}, {COIN5, 40 * 15},   {AURUS, 15 * 15}, {ANTIMON, 10 * 15},
        {LOD1, 15 * 15},   {LOD2, 10 * 15},    {LOD3, 10 * 15},  {JACKPOTCOIN, 7},
        {JACKPOTAURUS, 7}, {JACKPOTANTIMON, 7}};
    for (const auto& [o, share] : want) EXPECT_EQ(s.podil[static_cast<size_t>(o)], share);
    // The first values 0 to 3 always fail, which is 4 * 15 = 60. The values 4 to 10 fail on 12 of
    // their 15 second draws, which is 7 * 12 = 84. Together that is 144.
    EXPECT_EQ(s.neuspech, 144);
    // Complete ships hand their bands to their substitutes.
    const odmeny::Sance all = odmeny::Spocitej(kAll);
    // The first ship's 15 first values go to ANTIMON, the second's 10 to AURUS and the third's 10
    // to COIN15, each on top of the share the substitute already had.
    EXPECT_EQ(all.podil[static_cast<size_t>(LOD1)], 0);
    EXPECT_EQ(all.podil[static_cast<size_t>(ANTIMON)], (10 + 15) * 15);
    EXPECT_EQ(all.podil[static_cast<size_t>(AURUS)], (15 + 10) * 15);
    EXPECT_EQ(all.podil[static_cast<size_t>(COIN15)], (25 + 10) * 15);
}

// Shares are out of 2700, so 600 reads 22.2 and 144 reads 5.3. The tiny shares 7 (0.259...) and 1
// (0.037...) get two decimals, as one would round them to 0.3 and 0.0. An exact zero keeps one
// decimal.
TEST(MozneOdmeny, PercentagesReadTheShares) {
    EXPECT_EQ(odmeny::Procenta(40 * 15), "22.2 %");
    EXPECT_EQ(odmeny::Procenta(144), "5.3 %");
    EXPECT_EQ(odmeny::Procenta(7), "0.26 %");
    EXPECT_EQ(odmeny::Procenta(0), "0.0 %");
    EXPECT_EQ(odmeny::Procenta(odmeny::Celek()), "100.0 %");
    EXPECT_EQ(odmeny::Procenta(1), "0.04 %");
}

// Every band's edges, as the design lists them.
TEST(MozneOdmeny, EachValueOfTheDrawGivesItsBand) {
    // a is the first draw and b the second, left empty where no second draw may happen. open is
    // the outcome with no ship complete, complete the one with all three, and an empty outcome is
    // a failed run.
    struct Case {
        int a;
        std::optional<int> b;
        std::optional<MozneOdmeny> open, complete;
    };
    const std::optional<MozneOdmeny> nothing;
    // Bands are listed by their highest and lowest value, so a boundary moved by one breaks a row.
    // Only 45 down to 11, the ships' bands, differ between the two outcome columns.
    const Case cases[] = {
        {179, {}, WARP, WARP},
        {176, {}, WARP, WARP},
        {175, {}, AI, AI},
        {171, {}, AI, AI},
        {170, {}, HOMING, HOMING},
        {166, {}, HOMING, HOMING},
        {165, {}, COIN15, COIN15},
        {141, {}, COIN15, COIN15},
        {140, {}, COIN10, COIN10},
        {111, {}, COIN10, COIN10},
        {110, {}, COIN5, COIN5},
        {71, {}, COIN5, COIN5},
        {70, {}, AURUS, AURUS},
        {56, {}, AURUS, AURUS},
        {55, {}, ANTIMON, ANTIMON},
        {46, {}, ANTIMON, ANTIMON},
        {45, {}, LOD1, ANTIMON},
        {31, {}, LOD1, ANTIMON},
        {30, {}, LOD2, AURUS},
        {21, {}, LOD2, AURUS},
        {20, {}, LOD3, COIN15},
        {11, {}, LOD3, COIN15},
        {10, 0, JACKPOTCOIN, JACKPOTCOIN},
        {4, 1, JACKPOTAURUS, JACKPOTAURUS},
        {7, 2, JACKPOTANTIMON, JACKPOTANTIMON},
        {4, 3, nothing, nothing},
        {10, 14, nothing, nothing},
        {3, {}, nothing, nothing},
        {0, {}, nothing, nothing},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a);
        for (bool complete : {false, true}) {
            // A fresh source for each draw keeps the recorded ranges of one case from answering
            // for the next.
            ScriptedRandom random;
            random.PushInts({k.a});
            if (k.b) random.PushInts({*k.b});
            EXPECT_EQ(odmeny::Losuj(random, complete ? kAll : kNone),
                      complete ? k.complete : k.open);
            // The second draw must be asked for exactly when the first lands in 4 to 10. An extra
            // request elsewhere would shift every later value of a scripted or seeded stream.
            EXPECT_EQ(random.WasAsked(0, 15), k.b.has_value());
        }
    }
}

// Over many seeded draws each outcome's count stays within five standard deviations of what the
// table says, the deviation computed from the table's own share.
TEST(MozneOdmeny, OddsOverManySeededDrawsFollowTheTable) {
    constexpr int kDraws = 100000;
    for (const HotoveLode& hotove : {kNone, kAll, HotoveLode{true, false, false}}) {
        // The seed is fixed and the stream restarts for each state of the ships, so a result
        // repeats exactly from run to run.
        SeededRandom random(2027);
        std::array<int, kPocetOdmen> counts{};
        int failed = 0;
        for (int i = 0; i < kDraws; ++i) {
            if (auto o = odmeny::Losuj(random, hotove))
                ++counts[static_cast<size_t>(*o)];
            else
                ++failed;
        }
        const odmeny::Sance s = odmeny::Spocitej(hotove);
        auto check = [&](int count, int share, const char* what) {
            const double p = static_cast<double>(share) / odmeny::Celek();
            const double mean = kDraws * p;
            // For a jackpot p is 7 / 2700, so the mean is about 259 and the deviation about 16,
            // which allows roughly 81 either way. The added 1 keeps the band from shrinking to
            // nothing when the share is 0.
            const double tolerance = 5 * std::sqrt(kDraws * p * (1 - p)) + 1;
            EXPECT_NEAR(count, mean, tolerance) << what;
        };
        for (size_t i = 0; i < counts.size(); ++i)
            check(counts[i], s.podil[i], ("outcome " + std::to_string(i)).c_str());
        check(failed, s.neuspech, "failed");
    }
}

class MaterializatorTest : public test::SideScreenFixture {
protected:
    // Looked up anew on each call, so it follows the scene that Build made. It must not be used
    // before OpenMachine.
    Materializator& machine() { return *game.manager->GetComponent<Materializator>(); }
    // The laboratory open on the materializer's page, its list closed.
    void OpenMachine() {
        // Has to be stored before Build and the visit, so that the list of rewards does not open
        // by itself and cover the machine's button.
        store.SetInt("AutomatickyZobrazitList", 1);
        Build();
        Open("UI.Laboratory");
        ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    }
    // One press of the machine with the draw scripted, then the cool-down waited out.
    void Run(std::initializer_list<int> draw) {
        // Queued before the touch because the press is delivered, and the reward drawn, within the
        // frame that Touch steps.
        random.PushInts(draw);
        ASSERT_TRUE(Touch("Materializator.Tlacitko"));
        // Slightly longer than the 0.4 s cool-down, so a test may call Run again at once.
        driver.RunFor(0.45);
    }
    // Rows already marked for destruction can still hang under the list, so they are skipped. The
    // remaining rows run from oldest to newest.
    std::vector<Entity*> LogLines() {
        std::vector<Entity*> out;
        for (Entity* e : machine().listBox->Children())
            if (!e->IsDestroyPending()) out.push_back(e);
        return out;
    }
    // The row's first child carries its words. An empty log gives an empty string, which no
    // expected line equals.
    std::string LastLog() {
        auto lines = LogLines();
        return lines.empty() ? "" : lines.back()->Child(0)->GetComponent<Text>()->String();
    }
    // Returns the running animation only if it is the single one in the scene. A non-null result
    // therefore also shows that the previous run's animation is gone, while null stands for none
    // and for several alike.
    Entity* Shown() {
        auto all = scene.FindAllWithTag("MatAnimace");
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Compares the clip now set on the shared sound source, so it tells about the latest sound
    // only and must be asked before another one replaces it.
    bool Clicked(int effect) {
        return nastaveni().zdrojZvuku->Clip() == nastaveni().zvuky[static_cast<size_t>(effect)];
    }
};

TEST_F(MaterializatorTest, ExactlyTenStarsPayForARunAndNineAreRefused) {
    store.SetInt("stars", 10);
    OpenMachine();
    Run({0});  // nothing won
    EXPECT_EQ(store.GetInt("stars"), 0);
    EXPECT_TRUE(Clicked(1));
    EXPECT_EQ(LastLog(), "Failed");
    // Run has already waited out the cool-down, so the refusal below can only come from the price.
    // The balance is changed in the store while the page is open, which requires the machine to
    // read it at each press.
    store.SetInt("stars", 9);
    const int vibrations = device.Vibrations();
    ASSERT_TRUE(Touch("Materializator.Tlacitko"));
    EXPECT_EQ(device.Vibrations(), vibrations + 1);
    EXPECT_EQ(store.GetInt("stars"), 9);
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(MaterializatorTest, PressesDuringTheCoolDownAreRefused) {
    store.SetInt("stars", 100);
    OpenMachine();
    random.PushInts({0, 0});
    ASSERT_TRUE(Touch("Materializator.Tlacitko"));
    // Taken after the first, accepted press, so that only refusals are counted from here on.
    const int vibrations = device.Vibrations();
    driver.RunFor(0.2);
    ASSERT_TRUE(Touch("Materializator.Tlacitko"));  // within 0.4 s
    EXPECT_EQ(device.Vibrations(), vibrations + 1);
    EXPECT_EQ(store.GetInt("stars"), 90);
    // This makes 0.45 s since the accepted press but only 0.25 s since the refused one. The next
    // press passes only if a refusal does not restart the cool-down.
    driver.RunFor(0.25);
    ASSERT_TRUE(Touch("Materializator.Tlacitko"));  // the pause is over
    EXPECT_EQ(store.GetInt("stars"), 80);
    EXPECT_EQ(device.Vibrations(), vibrations + 1);
    EXPECT_EQ(LogLines().size(), 2u);
}

// Each outcome: what it grants, its log line and icon, and its animation (the previous run's is
// gone).
TEST_F(MaterializatorTest, EveryOutcomeGrantsShowsItsAnimationAndLogsItsLine) {
    store.SetInt("stars", 2000);
    OpenMachine();
    // draw holds one value, or two where the first lands in the jackpot band. A null anim means
    // that the run must show no animation.
    struct Case {
        std::vector<int> draw;
        const char* key;
        int gain;  // in the key, the run's price left out
        const char* log;
        const char* anim;
    };
    const Case cases[] = {
        {{177}, "PocetWarpu", 1, "1x Warp start", "Warpanim(Clone)"},
        {{172}, "PocetRobotu", 1, "1x AI", "AIanim(Clone)"},
        {{168}, "PocetEMP", 1, "1x Homing missile", "EMPanim(Clone)"},
        {{150}, "stars", 15, "15x coins", "StarAnimMax(Clone)"},
        {{120}, "stars", 10, "10x coins", "StarAnimMed(Clone)"},
        {{80}, "stars", 5, "5x coins", "StarAnim(Clone)"},
        {{40}, "stavbaLodiJedna", 1, "1x Ship part", "Lod1Anim(Clone)"},
        {{25}, "stavbaLodiDva", 1, "1x Ship part", "Lod2Anim(Clone)"},
        {{15}, "stavbaLodiTri", 1, "1x Ship part", "Lod3Anim(Clone)"},
        {{60}, "AurusPocet", 1, "1x Aurus", "AurusAnim(Clone)"},
        {{50}, "AntimonPocet", 1, "1x Antimon", "AntimonAnim(Clone)"},
        {{5, 0}, "stars", 1000, "1000x COINS JACKPOT!", "StarAnimJackpot(Clone)"},
        {{5, 1}, "AurusPocet", 20, "20x AURUS JACKPOT!", "AurusAnimJackpot(Clone)"},
        {{5, 2}, "AntimonPocet", 15, "15x ANTIMON JACKPOT!", "AntimonAnimJackpot(Clone)"},
        {{5, 9}, "stars", 0, "Failed", nullptr},
        {{2}, "stars", 0, "Failed", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.log);
        // Price and prize reach the same key when stars are won, so the price is taken off
        // beforehand. At the fourth case three runs have left 1970 stars: before is 1960, and the
        // press must end on 1970 - 10 + 15 = 1975.
        const int before = store.GetInt(k.key) - (std::string(k.key) == "stars" ? 10 : 0);
        for (int v : k.draw) random.PushInts({v});
        ASSERT_TRUE(Touch("Materializator.Tlacitko"));
        // Read straight after the touch, without waiting for the animation: the grant belongs to
        // the press itself.
        EXPECT_EQ(store.GetInt(k.key), before + k.gain);
        EXPECT_EQ(LastLog(), k.log);
        Entity* shown = Shown();
        if (k.anim) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Name(), k.anim);
            EXPECT_EQ(shown->Parent(), &*machine().cil);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        // The fourth child of a log row is its icon. A failed run has one too, the machine's own
        // failure picture.
        const Image* icon = LogLines().back()->Child(3)->GetComponent<Image>();
        EXPECT_NE(icon->GetSprite(), nullptr);
        if (!k.anim) {
            EXPECT_EQ(icon->GetSprite(), machine().failed);
        }
        driver.RunFor(0.45);
    }
    // The counts the laboratory shows follow the power-ups won.
    EXPECT_EQ(game.manager->GetComponent<Vyzkum>()->pocetWarputext->String(), "1");
}

// The last part of each ship: the count ends on its target, the new ship is announced once, the
// animation reads the full count, the shop's counter empties, and the same band gives the
// substitute from then on.
TEST_F(MaterializatorTest, LastPartsCompleteTheShipsAndThenTheirBandsGiveSubstitutes) {
    // band is the lowest first draw of the ship's band. The same value is drawn twice, first for
    // the last part and then for the substitute.
    struct Case {
        const char* key;
        int target, band;
        const char* substituteKey;
        int substituteGain;
    };
    const Case cases[] = {{"stavbaLodiJedna", 40, 31, "AntimonPocet", 1},
                          {"stavbaLodiDva", 80, 21, "AurusPocet", 1},
                          {"stavbaLodiTri", 120, 11, "stars", 15}};
    store.SetInt("stars", 1000);
    // One part short of each target, and stored before the scene is built, so the shop's counters
    // start at 39 / 40, 79 / 80 and 119 / 120.
    for (const Case& k : cases) store.SetInt(k.key, k.target - 1);
    OpenMachine();
    Shop& shop = *game.manager->GetComponent<Shop>();
    const Ref<Text>* counters[] = {&shop.stavba1, &shop.stavba2, &shop.stavba3};
    for (size_t i = 0; i < 3; ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.key);
        EXPECT_EQ((*counters[i])->String(),
                  std::to_string(k.target - 1) + " / " + std::to_string(k.target));
        // The previous ship left the indicator lit, so both marks are cleared to make sure that
        // this ship sets them itself.
        store.SetInt("NovaLod", 0);
        ui().novaLodIndikator->SetActive(false);
        Run({k.band});
        EXPECT_EQ(store.GetInt(k.key), k.target);
        EXPECT_EQ(store.GetInt("NovaLod"), 1);
        EXPECT_TRUE(ui().novaLodIndikator->ActiveSelf());
        EXPECT_EQ((*counters[i])->String(), "");
        Entity* anim = Shown();
        ASSERT_NE(anim, nullptr);
        const auto* label = anim->GetComponentInChildren<LodAnimLog>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text->String(),
                  "1x Ship part \n" + std::to_string(k.target) + " / " + std::to_string(k.target));

        // Cleared again so that the second run would be caught if it announced the finished ship
        // once more.
        store.SetInt("NovaLod", 0);
        // For the third ship the substitute is stars, so the price of the coming run is left out
        // here as well.
        const int before =
            store.GetInt(k.substituteKey) - (k.substituteKey == std::string("stars") ? 10 : 0);
        Run({k.band});
        EXPECT_EQ(store.GetInt(k.key), k.target);
        EXPECT_EQ(store.GetInt(k.substituteKey), before + k.substituteGain);
        EXPECT_EQ(store.GetInt("NovaLod"), 0);
    }
}

// A draw of 35 lies in the first ship's band of 31 to 45. Going from 11 to 12 parts must update
// the stored count, the shop and the animation alike, without announcing a ship.
TEST_F(MaterializatorTest, PartsBeforeTheLastCountUpOnTheShopAndTheAnimation) {
    store.SetInt("stars", 100);
    store.SetInt("stavbaLodiJedna", 11);
    OpenMachine();
    Run({35});
    EXPECT_EQ(store.GetInt("stavbaLodiJedna"), 12);
    EXPECT_EQ(game.manager->GetComponent<Shop>()->stavba1->String(), "12 / 40");
    EXPECT_EQ(Shown()->GetComponentInChildren<LodAnimLog>()->text->String(),
              "1x Ship part \n12 / 40");
    EXPECT_EQ(store.GetInt("NovaLod"), 0);
}

TEST_F(MaterializatorTest, LogKeepsTheLastHundredLinesAndFollowsTheNewest) {
    store.SetInt("stars", 10000);
    OpenMachine();
    for (int i = 0; i < 105; ++i) {
        // Five stars at first, then fifteen, so the first lines kept are told apart.
        random.PushInts({i < 5 ? 80 : 150});
        ASSERT_TRUE(Touch("Materializator.Tlacitko"));
        // Checked on the last run only, when the log is full and a line has just been dropped for
        // the new one.
        if (i == 104) {
            // While it settles the log stands at its end.
            EXPECT_TRUE(machine().obnov);
            driver.RunFor(0.3);
            EXPECT_FLOAT_EQ(machine().scrollRect->NormalizedPosition().y, 0);
        }
        driver.RunFor(0.45);
    }
    // With the wait inside the loop this is over a second after the last press, by which time the
    // log must have stopped holding itself at its end.
    driver.RunFor(0.3);
    EXPECT_FALSE(machine().obnov);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 100u);
    // Of 105 lines the five oldest, all for 5 coins, must be gone, so the front one is the first
    // for 15.
    EXPECT_EQ(lines.front()->Child(0)->GetComponent<Text>()->String(), "15x coins");
    // Counts through the whole scene, so dropped rows must be destroyed and not merely taken out
    // of the list.
    EXPECT_EQ(scene.FindAllWithTag("log").size(), 100u);
}

TEST_F(MaterializatorTest, LeavingTheLaboratoryFromItsFirstPageStillClearsTheLog) {
    store.SetInt("stars", 100);
    OpenMachine();
    // Depends on the page being shown too, so it says something about the log only while the
    // materializer's page is open.
    auto saysEmpty = [&] { return machine().prazdnyLog->ActiveInHierarchy(); };
    EXPECT_TRUE(saysEmpty());
    Run({80});
    EXPECT_FALSE(saysEmpty());
    Run({177});
    ASSERT_TRUE(Touch("Vyzkum.Lab"));  // the materializer's page is hidden now
    ASSERT_TRUE(Touch("UI.CloseLaboratory"));
    driver.Step();
    size_t left = 0;
    // Searches every entity by tag instead of the list's children, which also catches the
    // animation of the last run.
    for (Entity* e : scene.AllEntities()) left += e->Tag() == "log" || e->Tag() == "MatAnimace";
    EXPECT_EQ(left, 0u);
    // The next visit starts with an empty log.
    driver.RunFor(0.3);
    Open("UI.Laboratory");
    ASSERT_TRUE(Touch("Vyzkum.Materializer"));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(saysEmpty());
}

TEST_F(MaterializatorTest, ListOfRewardsShowsTheTablesChancesAsTheShipsStand) {
    store.SetInt("stars", 100);
    store.SetInt("stavbaLodiDva", 79);
    OpenMachine();
    // The chance texts are indexed by outcome, in the same order as the table's shares.
    auto shown = [&](MozneOdmeny o) { return machine().sance[static_cast<size_t>(o)]->String(); };
    EXPECT_EQ(shown(COIN5), "22.2 %");
    EXPECT_EQ(shown(JACKPOTAURUS), "0.26 %");
    EXPECT_EQ(shown(LOD2), "5.6 %");
    EXPECT_EQ(shown(AURUS), "8.3 %");
    EXPECT_EQ(machine().sanceNeuspechu->String(), "5.3 %");
    // With the second ship complete its 150 shares move to AURUS: 225 + 150 = 375 of 2700, or 13.9
    // %. The list must show this without being opened again.
    Run({25});  // the 80th part
    EXPECT_EQ(shown(LOD2), "0.0 %");
    EXPECT_EQ(shown(AURUS), "13.9 %");
    const odmeny::Sance s = odmeny::Spocitej({false, true, false});
    for (size_t i = 0; i < s.podil.size(); ++i)
        EXPECT_EQ(machine().sance[i]->String(), odmeny::Procenta(s.podil[i])) << i;
}

// Every line the log can show is found in the list of rewards, under the same words, in the row
// of that outcome's chance; the three ships' parts are told apart by their ship's name.
TEST_F(MaterializatorTest, EveryLogLineNamesItsRowInTheListOfRewards) {
    store.SetInt("stars", 1000);
    OpenMachine();
    // Goes from a chance text up to its row and back down to the child called Name. A row without
    // one gives an empty string, which then fails the comparison with the log line.
    auto rowName = [](const Ref<Text>& chance) {
        const Entity* row = chance->GetEntity().Parent();
        for (const Entity* child : row->Children())
            if (child->Name() == "Name") return child->GetComponent<Text>()->String();
        return std::string();
    };
    struct Case {
        std::vector<int> draw;
        std::optional<MozneOdmeny> won;
        const char* ship;
    };
    const Case cases[] = {
        {{177}, WARP, ""},          {{172}, AI, ""},
        {{167}, HOMING, ""},        {{150}, COIN15, ""},
        {{120}, COIN10, ""},        {{80}, COIN5, ""},
        {{60}, AURUS, ""},          {{50}, ANTIMON, ""},
        {{40}, LOD1, "ENGINEER"},   {{25}, LOD2, "FORGE"},
        {{15}, LOD3, "PHANTOM"},    {{5, 0}, JACKPOTCOIN, ""},
        {{5, 1}, JACKPOTAURUS, ""}, {{5, 2}, JACKPOTANTIMON, ""},
        {{0}, std::nullopt, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.draw.front());
        for (int v : k.draw) random.PushInts({v});
        ASSERT_TRUE(Touch("Materializator.Tlacitko"));
        driver.RunFor(0.45);
        const std::string line = LastLog();
        const std::string name = rowName(k.won ? machine().sance[static_cast<size_t>(*k.won)]
                                               : machine().sanceNeuspechu);
        // The row's name has to begin with the logged words and may go on after them, as the
        // ships' rows do with the ship's name.
        EXPECT_EQ(name.substr(0, line.size()), line);
        // An empty ship is found in every string, so this check bites only for the three kinds of
        // ship part, whose log lines are identical.
        EXPECT_NE(name.find(k.ship), std::string::npos);
    }
}

}  // namespace
}  // namespace kes
