// The table of saved keys: each key once, with its kind, the run-time keys of shop items and
// planet looks kept apart, and the reads that judge what the store holds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/store/memory_store.h"
#include "progress/saved_keys.h"
#include "support/log_capture.h"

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

// Damage is reported once while the key keeps it, so a key read at every refresh logs one line.
// (The reports are remembered per key and value for the whole process: each case here uses a
// value no other test stores.)
TEST(SavedKeys, ANegativeCountReadsAsZeroWithOneLogLine) {
    MemoryStore store;
    Set(store, keys::stars, -7);
    Set(store, keys::PocetEMP, std::numeric_limits<int32_t>::min());
    test::LogCapture log;
    EXPECT_EQ(Get(store, keys::stars), 0);
    EXPECT_EQ(Get(store, keys::stars), 0);
    EXPECT_EQ(Get(store, keys::PocetEMP), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("'stars' holds -7"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("'PocetEMP'"), std::string::npos) << log.lines[1];
    // Another damage of the same key is news again.
    Set(store, keys::stars, -8);
    EXPECT_EQ(Get(store, keys::stars), 0);
    EXPECT_EQ(log.lines.size(), 3u);
    // Whole values pass untouched, the largest too; so do integers that are not counts.
    Set(store, keys::stars, std::numeric_limits<int32_t>::max());
    Set(store, keys::aktualni, -1);
    Set(store, keys::Tu, -2);
    EXPECT_EQ(Get(store, keys::stars), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Get(store, keys::aktualni), -1);
    EXPECT_EQ(Get(store, keys::Tu), -2);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(SavedKeys, ANonFiniteFloatReadsAsAbsentWithOneLogLine) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf}) {
        SCOPED_TRACE(bad);
        MemoryStore store;
        Set(store, keys::XPcka, bad);
        test::LogCapture log;
        EXPECT_EQ(Get(store, keys::XPcka), 0.0f);
        EXPECT_EQ(Get(store, keys::XPcka), 0.0f);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("'XPcka'"), std::string::npos) << log.lines[0];
    }
    MemoryStore store;
    for (float fine : {FLT_MAX, -1.5f, std::numeric_limits<float>::denorm_min()}) {
        Set(store, keys::XPcka, fine);
        EXPECT_EQ(Get(store, keys::XPcka), fine);
    }
}

}  // namespace
}  // namespace kes
