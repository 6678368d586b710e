// The economy's table: the compiled-in one reads cleanly; a bad value is one log line naming it
// by its JSON path and keeps its default while the rest applies; and a table with every price
// doubled doubles what the laboratory, the shop and a planet's upgrade ask, seen and paid
// through their screens with a finger.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "planets/sprava_planet.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "support/log_capture.h"
#include "support/side_screen_fixture.h"
#include "support/temp_dir.h"
#include "workshop/shop.h"
#include "workshop/vyzkum.h"

namespace kes {
namespace {

using Json = nlohmann::json;

Json DefaultJson() {
    return Json::parse(DefaultEconomyText());
}

TEST(Economy, TheBuiltInTableReadsWithoutAProblem) {
    std::vector<std::string> problems;
    const EconomyTable t = ParseEconomy(DefaultEconomyText(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The game plays with it until told otherwise.
    EXPECT_EQ(Economy().shop.prices, t.shop.prices);
}

struct BadValue {
    const char* pointer;  // where the bad value goes (erased when value is null)
    Json value;
    const char* named;  // the path its log line names
};

// Each case spoils one value and changes the video's stars, which must still apply.
TEST(Economy, ABadValueIsOneLineNamingItAndKeepsItsDefaultWhileTheRestApplies) {
    std::vector<std::string> none;
    const EconomyTable defaults = ParseEconomy(DefaultEconomyText(), none);
    const BadValue cases[] = {
        {"/shop/ships/stars/prices/2", "cheap", "/shop/ships/stars/prices/2"},
        {"/shop/ships/stars/prices", Json::array({1, 2}), "/shop/ships/stars/prices"},
        {"/planets/upgrade/stars/price", -5, "/planets/upgrade/stars/price"},
        {"/laboratory/emp/aurus/price", 2.5, "/laboratory/emp/aurus/price"},
        {"/materializer/chances/jackpot", nullptr, "/materializer/chances/jackpot"},
        {"/daily/shipDays/1", 4, "/daily/shipDays/1"},
        // Its default (10) would no longer rise after 12: the whole array is the default.
        {"/daily/shipDays", Json::array({12, "x", 15}), "/daily/shipDays"},
        {"/experience/growth", 0, "/experience/growth"},
        {"/laboratory/xpBoost/xpMultiplier/4", 5, "/laboratory/xpBoost/xpMultiplier/4"},
        {"/shop/discount", 10, "/shop/discount"},
    };
    for (const BadValue& k : cases) {
        SCOPED_TRACE(k.pointer);
        Json table = DefaultJson();
        table["video"]["stars"] = 99;
        const Json::json_pointer at(k.pointer);
        if (k.value.is_null())
            table[at.parent_pointer()].erase(at.back());
        else
            table[at] = k.value;
        test::LogCapture log(LogLevel::Warning);
        std::vector<std::string> problems;
        const EconomyTable t = ParseEconomy(table.dump(), problems);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string(k.named) + " "), std::string::npos) << log.lines[0];
        EXPECT_EQ(problems, log.lines);
        EXPECT_EQ(t.videoStars, 99);
        // Whatever was spoilt reads as the default.
        EXPECT_EQ(t.shop.prices, defaults.shop.prices);
        EXPECT_EQ(t.planets.upgradePrice, defaults.planets.upgradePrice);
        EXPECT_EQ(t.laboratory.emp.aurus, defaults.laboratory.emp.aurus);
        EXPECT_EQ(t.materializer.weights, defaults.materializer.weights);
        EXPECT_EQ(t.daily.shipDays, defaults.daily.shipDays);
        EXPECT_EQ(t.experience.growth, defaults.experience.growth);
        EXPECT_EQ(t.laboratory.xpBoost.effect, defaults.laboratory.xpBoost.effect);
    }
}

// Two threads play two tables at once; the process's table is untouched by either.
TEST(Economy, AThreadsOwnTableIsItsAlone) {
    std::vector<std::string> problems;
    const EconomyTable cheap = ParseEconomy(R"({"video": {"stars": 1}})", problems);
    const EconomyTable dear = ParseEconomy(R"({"video": {"stars": 1000}})", problems);
    int seenCheap = 0, seenDear = 0;
    std::thread a([&] {
        UseEconomyOnThisThread(&cheap);
        seenCheap = Economy().videoStars;
    });
    std::thread b([&] {
        UseEconomyOnThisThread(&dear);
        seenDear = Economy().videoStars;
    });
    a.join();
    b.join();
    EXPECT_EQ(seenCheap, 1);
    EXPECT_EQ(seenDear, 1000);
    EXPECT_EQ(Economy().videoStars, DefaultJson()["video"]["stars"].get<int>());
}

TEST(Economy, AFileThatCannotBeReadOrIsNoJsonObjectPlaysTheDefaults) {
    test::TempDir dir;
    const std::filesystem::path broken = dir.path() / "broken.json";
    std::ofstream(broken) << "{\"shop\": ";
    for (const std::filesystem::path& file : {dir.path() / "missing.json", dir.path(), broken}) {
        SCOPED_TRACE(file.string());
        UseEconomyText(R"({"video": {"stars": 99}})");
        test::LogCapture log(LogLevel::Warning);
        const std::vector<std::string> problems = UseEconomyFile(file);
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(Economy().videoStars, DefaultJson()["video"]["stars"].get<int>());
    }
    UseDefaultEconomy();
}

// Every number under "price" and every element under "prices", at any depth, times two.
void DoublePrices(Json& j) {
    if (!j.is_object()) return;
    for (auto& [key, value] : j.items()) {
        if (key == "price" && value.is_number_integer()) {
            value = 2 * value.get<int>();
        } else if (key == "prices" && value.is_array()) {
            for (Json& p : value) p = 2 * p.get<int>();
        } else {
            DoublePrices(value);
        }
    }
}

class DoubledPrices : public test::SideScreenFixture {
protected:
    DoubledPrices() {
        Json table = DefaultJson();
        DoublePrices(table);
        const std::vector<std::string> problems = UseEconomyText(table.dump());
        EXPECT_TRUE(problems.empty());
    }
    ~DoubledPrices() override { UseDefaultEconomy(); }

    static std::string Say(const Ref<Text>& t) { return t ? t->String() : "(none)"; }
    // The texts shown under an entity, depth first.
    static void Texts(const Entity& e, std::vector<std::string>& out) {
        if (const auto* t = e.GetComponent<Text>()) out.push_back(t->String());
        for (const Entity* child : e.Children()) Texts(*child, out);
    }
};

// Exactly the doubled prices: the laboratory's first star-boost step (300 stars, 10 aurus, 10
// antimon), the first ship (500) and a planet's first level (100). At the old prices the same
// presses would leave 450 stars and 5 of each rare currency.
TEST_F(DoubledPrices, TheLaboratoryTheShopAndAPlanetAskAndTakeTwiceAsMuch) {
    store.SetInt("StarterPack", 1);
    store.SetInt("stars", 300 + 500 + 100);
    store.SetInt("AurusPocet", 10);
    store.SetInt("AntimonPocet", 10);
    store.SetInt("PocetPlanet", 1);
    store.SetString("1j", "U100F-1");
    store.SetInt("1", 0);
    Build();
    Vyzkum& lab = *game.manager->GetComponent<Vyzkum>();
    Shop& shop = *game.manager->GetComponent<Shop>();
    SpravaPlanet& planets = *game.manager->GetComponent<SpravaPlanet>();

    Open("UI.Laboratory");
    EXPECT_EQ(Say(lab.UpgradeStars), "300");
    EXPECT_EQ(Say(lab.UpgradeAurus), "10");
    EXPECT_EQ(Say(lab.UpgradeAntimon), "10");
    ASSERT_TRUE(Touch("Vyzkum.CoinUpgrade"));
    EXPECT_EQ(store.GetInt("LevelCoinUpgradu"), 1);
    EXPECT_EQ(Say(lab.UpgradeStars), "600");
    Back();
    driver.RunFor(0.5);

    Open("UI.ShopButton");
    std::vector<std::string> shown;
    Texts(*shop.polozkyNakup[1], shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "500"), shown.end());
    ASSERT_TRUE(Touch("Shop.Koupit(1)"));
    EXPECT_EQ(store.GetInt("shop1"), 1);
    Back();
    driver.RunFor(0.5);

    Open("UI.Planets");
    ASSERT_TRUE(Touch("Planeta.Tlacitko(1)"));
    driver.RunFor(0.5);
    EXPECT_EQ(Say(planets.cena), "100");
    ASSERT_TRUE(Touch("SpravaPlanet.Upgrade"));
    EXPECT_EQ(store.GetInt("U100F-1l"), 1);

    EXPECT_EQ(store.GetInt("stars"), 0);
    EXPECT_EQ(store.GetInt("AurusPocet"), 0);
    EXPECT_EQ(store.GetInt("AntimonPocet"), 0);
}

}  // namespace
}  // namespace kes
