// The table of saved keys: each key once, with its kind, and the run-time keys of shop items and
// planet looks kept apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "progress/saved_keys.h"

namespace kes {
namespace {

TEST(SavedKeys, EachKeyOnceWithItsKind) {
    std::set<std::string> names;
    int floats = 0, texts = 0;
    for (const SavedKeyInfo& k : AllSavedKeys()) {
        EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
        floats += k.kind == KeyKind::Float;
        texts += k.kind == KeyKind::Text;
    }
    EXPECT_EQ(floats, 1);  // the experience total
    EXPECT_EQ(texts, 2);   // the daily reward's time and the advertising consent
    EXPECT_TRUE(names.count("bestScore") && names.count("PocetRobotu") && names.count("Tu"));
}

TEST(SavedKeys, ShopItemsNeverMeetPlanetLooksOrFixedKeys) {
    std::set<std::string> fixed;
    for (const SavedKeyInfo& k : AllSavedKeys()) fixed.insert(std::string(k.name));
    for (int k = 0; k <= 8; ++k) {
        const std::string shop = keys::ShopItem(k);
        EXPECT_FALSE(fixed.count(shop)) << shop;
        for (int n = 1; n <= 1000; n += 37) EXPECT_NE(shop, keys::PlanetLook(n));
    }
    EXPECT_EQ(keys::PlanetLook(3), "3");
    EXPECT_EQ(keys::PlanetName(3), "3j");
    EXPECT_EQ(keys::PlanetLevel("U123-3"), "U123-3l");
    EXPECT_EQ(keys::PlanetProduction("U123-3"), "dobaVyrobyU123-3");
    EXPECT_EQ(keys::DailyShip(2), "d2");
}

}  // namespace
}  // namespace kes
