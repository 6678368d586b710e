// The planet list: discovery and naming, the zigzag, the dialog, upgrades paid in stars, and
// stored values out of range.
#include <gtest/gtest.h>

#include "content/art/game_art.h"
#include "content/art/planet_art.h"
#include "planets/planet_fixture.h"
#include "platform/ui/rect_transform.h"
#include "progress/uspechy.h"

namespace kes::test {
namespace {

class SpravaPlanetTest : public PlanetFixture {
protected:
    std::string Say(const Ref<Text>& t) { return t ? t->String() : "(none)"; }
    Vec2 Place(int n) {
        return Entry(n)->GetEntity().GetComponent<RectTransform>()->AnchoredPosition();
    }
};

// The course generator places a planet: it takes a look, and the list names, stores and shows
// it; "PocetPlanet" is written once, by the list.
TEST_F(SpravaPlanetTest, APlanetPlacedOnTheCourseIsNamedStoredAndListed) {
    Build();
    random.PushInts({4, 537});  // the look (planeta5), then the name's number
    generator().GenerovatPlanetu(true);
    generator().Generovat();
    driver.Step();
    EXPECT_EQ(store.GetInt("PocetPlanet"), 1);
    EXPECT_EQ(store.GetString("1j"), "U537F-1");  // a Friday
    EXPECT_EQ(store.GetInt("1"), 4);
    EXPECT_EQ(store.GetInt("U537F-1l"), 0);
    EXPECT_EQ(store.GetInt("bestPlanets"), 1);
    EXPECT_EQ(store.GetInt("NewPlanet"), 1);
    EXPECT_EQ(game.manager->GetComponent<Uspechy>()->pocetPlanet, 1);
    ASSERT_NE(Entry(1), nullptr);
    EXPECT_EQ(Entry(1)->Jmeno(), "U537F-1");
    EXPECT_EQ(Entry(1)->GetEntity().Child(1)->GetComponent<Image>()->GetSprite(),
              art::PlanetArt(4));
}

TEST_F(SpravaPlanetTest, ANameEndsWithTheWeekdaysLetterAndTheNumber) {
    const struct {
        int day;  // of January 2027 (the 3rd is a Sunday)
        const char* name;
    } cases[] = {{3, "U100S-4"}, {4, "U100M-4"}, {5, "U100T-4"}, {6, "U100W-4"},
                 {7, "U100T-4"}, {8, "U100F-4"}, {9, "U998S-4"}};
    Build();
    for (const auto& k : cases) {
        clock.Set(*DateTime::FromCivil(2027, 1, k.day, 23, 59, 59));
        random.PushInts({k.name[1] == '9' ? 998 : 100});
        EXPECT_EQ(sprava().NovyNazev(4), k.name);
    }
}

// Planets alternate sides down the list: the first left, the second right, the third left.
TEST_F(SpravaPlanetTest, TheListZigzags) {
    for (int n = 1; n <= 3; ++n) Own(n, "U10" + std::to_string(n) + "F-" + std::to_string(n), 0, 0);
    Build();
    const Vec2 a = Place(1), b = Place(2), c = Place(3);
    EXPECT_LT(a.x, b.x);
    EXPECT_FLOAT_EQ(a.x, c.x);
    EXPECT_GT(a.y, b.y);  // each a row lower
    EXPECT_GT(b.y, c.y);
    // A fourth found in play goes right, a row lower still.
    random.PushInts({100});
    sprava().PridejPlanetu(art::PlanetArt(2));
    EXPECT_FLOAT_EQ(Place(4).x, b.x);
    EXPECT_LT(Place(4).y, c.y);
}

// The back key closes an open planet dialog before the screen, so the next visit does not open
// on a dialog left behind.
TEST_F(SpravaPlanetTest, TheBackKeyClosesTheDialogFirst) {
    Own(1, "U100F-1", 0, 0);
    Build();
    OpenPlanets();
    ASSERT_TRUE(TapPlanet(1));
    driver.Step();
    ASSERT_TRUE(DialogShows());
    Back();
    driver.Step(2);
    EXPECT_FALSE(DialogShows());
    EXPECT_TRUE(ui().VPlanets());
    Back();
    driver.Step(2);
    EXPECT_FALSE(ui().VPlanets());
}

TEST_F(SpravaPlanetTest, TheDialogShowsLevelProductionCapacityAndPrice) {
    Own(1, "U100F-1", 6, 0);
    Own(2, "U200F-2", 2, 3);
    Build();
    const struct {
        const char* name;
        const char* level;
        const char* now;
        const char* next;
        const char* capacity;
        const char* nextCapacity;
        const char* price;
    } cases[] = {
        {"U100F-1", "Level: 0", "XP Production: 0 / hour", "XP Production: 3 / hour",
         "XP Capacity: 0", "XP Capacity: 72", "50"},
        {"U200F-2", "Level: 3", "XP Production: 9 / hour", "XP Production: 12 / hour",
         "XP Capacity: 216", "XP Capacity: 288", "200"},
    };
    SpravaPlanet& s = sprava();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        s.OtevritInfo(k.name);
        EXPECT_EQ(s.dialog->Name(), k.name);
        EXPECT_EQ(Say(s.jmenoPlanety), k.name);
        EXPECT_EQ(Say(s.aktualniLevel), k.level);
        EXPECT_EQ(Say(s.aktualniProdukce), k.now);
        EXPECT_EQ(Say(s.dalsiProdukce), k.next);
        EXPECT_EQ(Say(s.aktualniKapacita), k.capacity);
        EXPECT_EQ(Say(s.dalsiKapacita), k.nextCapacity);
        EXPECT_EQ(Say(s.cena), k.price);
    }
    EXPECT_EQ(s.nahledPlanety->GetSprite(), art::PlanetArt(2));
}

struct UpgradeCase {
    int stars, level;
    int starsAfter, levelAfter;
    int vibrations;
};

class UpgradeTest : public SpravaPlanetTest, public testing::WithParamInterface<UpgradeCase> {};

// Through the screen: the planet's card opens the dialog, the upgrade pays or vibrates.
TEST_P(UpgradeTest, PaysTheLevelsPriceInStarsOrVibrates) {
    const UpgradeCase& k = GetParam();
    store.SetInt("stars", k.stars);
    Own(1, "U100F-1", 0, k.level, k.level > 0 ? StartedAgo(kHour) : "");
    Build();
    OpenPlanets();
    sprava().OtevritInfo("U100F-1");
    driver.Step();
    ASSERT_TRUE(Touch("SpravaPlanet.Upgrade"));
    EXPECT_EQ(store.GetInt("stars"), k.starsAfter);
    EXPECT_EQ(store.GetInt("U100F-1l"), k.levelAfter);
    EXPECT_EQ(device.Vibrations(), k.vibrations);
    // A first level starts the period; a later one keeps the running one.
    const std::string end = store.GetString("dobaVyrobyU100F-1");
    if (k.levelAfter == 1 && k.level == 0)
        EXPECT_EQ(end, FormatDateTime(clock.Now().AddSeconds(kDay)));
    else if (k.level > 0)
        EXPECT_EQ(end, FormatDateTime(Noon().AddSeconds(kDay - kHour)));
    else
        EXPECT_EQ(end, "");
    EXPECT_EQ(Say(sprava().cena), std::to_string(50 * (k.levelAfter + 1)));
}

INSTANTIATE_TEST_SUITE_P(Prices, UpgradeTest,
                         testing::Values(UpgradeCase{49, 0, 49, 0, 1}, UpgradeCase{50, 0, 0, 1, 0},
                                         UpgradeCase{99, 1, 99, 1, 1},
                                         UpgradeCase{130, 1, 30, 2, 0}));

// The first level starts its period whether or not the planets screen ever showed the entry.
TEST_F(SpravaPlanetTest, AFirstLevelStartsThePeriodWithoutTheListEntry) {
    store.SetInt("stars", 50);
    Own(1, "U100F-1", 0, 0);
    Build();
    sprava().OtevritInfo("U100F-1");
    sprava().Upgrade();
    EXPECT_EQ(store.GetString("dobaVyrobyU100F-1"), FormatDateTime(clock.Now().AddSeconds(kDay)));
    clock.Advance(12 * kHour);
    OpenPlanets();
    EXPECT_EQ(Shown(1), "36 / 72");
}

// A clock set back while the planets screen is closed: the once-a-second look brings every
// producing planet's end back to a day ahead, also those after one whose period is over.
TEST_F(SpravaPlanetTest, TheAlertsLookBringsEveryEndBackAfterTheClockIsSetBack) {
    Own(1, "U100F-1", 0, 1, FormatDateTime(Noon().AddSeconds(-10 * kDay)));
    Own(2, "U200F-2", 1, 1, FormatDateTime(Noon().AddSeconds(12 * kHour)));
    Build();
    driver.Step();
    clock.Advance(-2 * kDay);
    driver.RunFor(1.1);
    EXPECT_TRUE(Alert());
    EXPECT_EQ(store.GetString("dobaVyrobyU200F-2"), FormatDateTime(clock.Now().AddSeconds(kDay)));
}

// The same look tells the planet's entry of the end it brought back: a day later the entry
// shows the period over, as the store and the alert do, and a tap collects it.
TEST_F(SpravaPlanetTest, AnEntrySeesTheEndTheAlertsLookBroughtBack) {
    Own(1, "U100F-1", 0, 1, StartedAgo(0));
    Build();
    OpenPlanets();
    ASSERT_TRUE(Touch("UI.ClosePlanets"));
    clock.Advance(-kDay);
    driver.RunFor(1.1);
    ASSERT_EQ(store.GetString("dobaVyrobyU100F-1"), FormatDateTime(Noon()));
    clock.Advance(kDay);
    OpenPlanets();
    driver.RunFor(1);
    EXPECT_EQ(Shown(1), "72 / 72");
    EXPECT_TRUE(Alert());
    TapPlanet(1);
    EXPECT_FALSE(DialogShows());
    EXPECT_EQ(store.GetString("dobaVyrobyU100F-1"), FormatDateTime(clock.Now().AddSeconds(kDay)));
}

// Damaged stored values are replaced before they pick a picture or a price.
TEST_F(SpravaPlanetTest, LooksAndLevelsOutOfRangeReadAsSafeValues) {
    Own(1, "U100F-1", 7, -5);
    Own(2, "U200F-2", -1, 0);
    Own(3, "U300F-3", 6, 0);
    Build();
    EXPECT_EQ(Entry(1)->GetEntity().Child(1)->GetComponent<Image>()->GetSprite(),
              art::PlanetArt(0));
    EXPECT_EQ(Entry(2)->GetEntity().Child(1)->GetComponent<Image>()->GetSprite(),
              art::PlanetArt(0));
    EXPECT_EQ(Entry(3)->GetEntity().Child(1)->GetComponent<Image>()->GetSprite(),
              art::PlanetArt(6));
    sprava().OtevritInfo("U100F-1");
    EXPECT_EQ(Say(sprava().aktualniLevel), "Level: 0");
    EXPECT_EQ(Say(sprava().cena), "50");
}

// A count far beyond the stored names lists the named planets only.
TEST_F(SpravaPlanetTest, ACountBeyondTheNamesListsTheNamedPlanets) {
    Own(1, "U100F-1", 0, 0);
    store.SetInt("PocetPlanet", INT32_MAX);
    Build();
    EXPECT_NE(Entry(1), nullptr);
    EXPECT_EQ(Entry(2), nullptr);
}

// A picture outside the look table is listed, but stores no look: it shows look 0 next time.
TEST_F(SpravaPlanetTest, AnUnknownPictureStoresNoLook) {
    Build();
    random.PushInts({100});
    sprava().PridejPlanetu(art::StarPickup());
    EXPECT_EQ(store.GetString("1j"), "U100F-1");
    EXPECT_EQ(store.GetInt("1"), 0);
    EXPECT_EQ(Entry(1)->GetEntity().Child(1)->GetComponent<Image>()->GetSprite(),
              art::StarPickup());
}

}  // namespace
}  // namespace kes::test
