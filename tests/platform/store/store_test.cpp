// The Store contract, checked against every implementation, and the JSON dump.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

using test::LogCapture;
using test::TempDir;

namespace fs = std::filesystem;

// Runs the same test bodies against each store through the Store interface, so a rule checked here
// holds for the memory and the SQLite store alike. A Backend pairs a test name with a factory; the
// fixture calls that factory on its own temporary folder for each test, and the bodies never learn
// which store they got. The JSON dump tests stand apart: they fill a MemoryStore directly and
// compare the text DumpJson makes of it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<Store>(const fs::path& dir)> open;
};

class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir_;
    // Must stay declared after dir_: members are built in order, so the folder exists when the
    // factory opens a file in it, and the store is destroyed before the folder.
    std::unique_ptr<Store> store_ = GetParam().open(dir_.path());
};

TEST_P(StoreContract, AbsentReadsDefaultAndOtherKindReadsDefaultWarningOncePerKey) {
    LogCapture log(LogLevel::Warning);
    EXPECT_EQ(store_->GetInt("absent"), 0);
    EXPECT_EQ(store_->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store_->GetString("absent"), "");
    EXPECT_TRUE(log.lines.empty());

    store_->SetInt("coins", 7);
    store_->SetFloat("volume", 0.5f);
    store_->SetString("name", "Kes");
    // Twelve mismatched reads over three rounds must leave three lines, one for each key in order
    // of first misuse. 'coins' is read as two wrong kinds and still warns once.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store_->GetFloat("coins"), 0.0f);
        EXPECT_EQ(store_->GetString("coins"), "");
        EXPECT_EQ(store_->GetInt("volume"), 0);
        EXPECT_EQ(store_->GetInt("name"), 0);
    }
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("'coins'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("'volume'"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("'name'"), std::string::npos) << log.lines[2];
    // The right kind still reads fine after a mismatch.
    EXPECT_EQ(store_->GetInt("coins"), 7);
    EXPECT_EQ(store_->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store_->GetString("name"), "Kes");
}

TEST_P(StoreContract, WritesReplaceAnyKindAndKeysAreExact) {
    LogCapture log(LogLevel::Warning);
    store_->SetInt("Coins", 1);
    store_->SetInt("coins", 2);
    store_->SetFloat("Coins", 1.5f);
    store_->SetString("coins", "many");
    store_->SetString("coins", "more");
    store_->SetInt("b", 3);
    store_->SetInt("", 4);
    store_->SetInt("\xC3\xA4", 5);  // "ä" sorts after every ASCII key
    store_->Commit();

    EXPECT_EQ(store_->GetFloat("Coins"), 1.5f);
    EXPECT_EQ(store_->GetString("coins"), "more");
    EXPECT_EQ(store_->GetInt("coin"), 0);
    EXPECT_EQ(store_->GetInt("coins "), 0);
    // Order is by unsigned byte: "" first, then 'C' (0x43), 'b' (0x62), 'c' (0x63) and 0xC3.
    // Comparing as signed char would put the last key before the ASCII ones.
    EXPECT_EQ(
        store_->Entries(),
        (std::vector<StoreEntry>{
            {"", 4}, {"Coins", 1.5f}, {"b", 3}, {"coins", std::string("more")}, {"\xC3\xA4", 5}}));
    EXPECT_TRUE(log.lines.empty());
}

// The last argument turns each Backend's name into the test's suffix, so names must be unique and
// hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreContract,
    ::testing::Values(Backend{"Memory",
                              [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
                      Backend{"Sqlite",
                              [](const fs::path& dir) -> std::unique_ptr<Store> {
                                  return SqliteStore::Open(dir / "store.db");
                              }}),
    [](const auto& param) { return std::string(param.param.name); });

// Relies on a dump without spaces: {"v":0.01} has 10 characters, so skipping the 5 of the prefix
// and taking 10 - 6 = 4 leaves 0.01.
std::string DumpOne(float value) {
    MemoryStore store;
    store.SetFloat("v", value);
    const std::string json = DumpJson(store);
    return json.substr(5, json.size() - 6);  // inside {"v":...}
}

// What a reader that keeps values relies on: every write that changed a value moves the count
// by one, a write of the value already held (same kind, same bits) does not.
TEST_P(StoreContract, ChangesCountsTheWritesThatChangedAValue) {
    // Counts are compared with this starting value, so the test doesn't depend on where a store
    // begins counting.
    const uint64_t start = store_->Changes();
    store_->SetInt("a", 0);  // absent: created, even as the default
    EXPECT_EQ(store_->Changes(), start + 1);
    store_->SetInt("a", 0);
    store_->SetString("t", "x");
    store_->SetString("t", "x");
    store_->SetFloat("f", 0.0f);
    store_->SetFloat("f", 0.0f);
    EXPECT_EQ(store_->Changes(), start + 3);
    // -0.0f == 0.0f is true, yet the sign bit differs, so a store that compared floats with ==
    // would miss this change.
    store_->SetFloat("f", -0.0f);
    store_->SetString("a", "");  // another kind
    store_->SetInt("t", 5);
    EXPECT_EQ(store_->Changes(), start + 6);
    store_->Commit();
    EXPECT_EQ(store_->Changes(), start + 6);
}

TEST(StoreDumpJson, FloatsReadBackExactlyAndAlwaysShowAFraction) {
    const std::pair<float, const char*> cases[] = {
        {0.01f, "0.01"},           {36.0f, "36.0"},
        {-2.5f, "-2.5"},           {1e-7f, "1.0e-07"},
        {3.4e38f, "3.4e+38"},      {0.0f, "0.0"},
        {-0.0f, "-0.0"},           {FLT_MAX, "3.4028235e+38"},
        {FLT_TRUE_MIN, "1.0e-45"}, {16777216.0f, "16777216.0"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(DumpOne(value), expected);

    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937 random(12345);
    for (int i = 0; i < 2000; ++i) {
        // Random bits, rather than random numbers, reach every exponent, subnormals included. The
        // cast to 32 bits is needed because the generator's result type may be wider, and bit_cast
        // demands equal sizes.
        const auto value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Infinities and NaNs are dumped as null, which strtof can't read back.
        if (!std::isfinite(value)) continue;
        const std::string text = DumpOne(value);
        EXPECT_NE(text.find('.'), std::string::npos) << text;
        // Compares bits because == would let a lost minus sign on zero pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)),
                  std::bit_cast<uint32_t>(value))
            << text;
    }
}

TEST(StoreDumpJson, SortsKeysEscapesTextAndNullsNonFiniteFloats) {
    MemoryStore store;
    store.SetInt("b", 7);
    store.SetInt("B", std::numeric_limits<int32_t>::min());
    static constexpr char kText[] = "q\"\\/\n\x01\x1f\0\x7f \xC3\xA9\xF0\x9F\x90\xA6";
    // The explicit length keeps the text past its embedded \0 and drops only the terminator;
    // building from the pointer alone would stop at the \0.
    store.SetString("a", std::string(kText, sizeof kText - 1));
    store.SetString("bad", "\xFF\xC3(\xED\xA0\x80");  // not UTF-8: stray byte, cut pair, surrogate
    store.SetFloat("c", 0.5f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::nanf(""));
    store.SetString("k\"ey", "");
    LogCapture log(LogLevel::Warning);
    EXPECT_EQ(DumpJson(store),
              "{\"B\":-2147483648,"
              "\"a\":\"q\\\"\\\\/\\u000a\\u0001\\u001f\\u0000\x7f \xC3\xA9\xF0\x9F\x90\xA6\","
              "\"b\":7,"
              "\"bad\":\"\\ufffd\\ufffd(\\ufffd\\ufffd\\ufffd\","
              "\"c\":0.5,"
              "\"inf\":null,"
              "\"k\\\"ey\":\"\","
              "\"nan\":null}");
    EXPECT_EQ(log.lines.size(), 3u);  // each non-finite float, and the malformed text once
    EXPECT_EQ(DumpJson(MemoryStore()), "{}");
}

}  // namespace
}  // namespace kes
