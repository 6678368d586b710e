// SqliteStore against real files: durability, damaged files, failing writes, checkpoints.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

struct LogCapture {
    LogCapture()
        : previous(SetLogSink([this](LogLevel level, std::string_view message) {
              if (level >= LogLevel::Warning) lines.push_back({level, std::string(message)});
          })) {}
    ~LogCapture() { SetLogSink(previous); }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    LogSink previous;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Runs SQL on the file through a separate connection, as another program would.
void RawExec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

int64_t RawInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int64_t value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

bool SameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

TEST(SqliteStore, EveryKindSurvivesReopenBitExact) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    const std::vector<StoreEntry> values = {
        {"", 1},
        {"Key", 2},
        {"key", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"zero", 0},
        {"'); DROP TABLE entries; --", std::string("still just a key")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", std::string("\xC3\xBC \xE2\x9C\x93 \xF0\x9F\x90\xA6")},
        {"quotes", std::string("it's \"quoted\" \\ and\nbroken")},
        {"empty", std::string()},
        {"f.neg", -2.5f},
        {"f.negzero", -0.0f},
        {"f.tiny", FLT_TRUE_MIN},
        {"f.min", FLT_MIN},
        {"f.large", FLT_MAX},
        {"f.lowest", -FLT_MAX},
        {"f.hundredth", 0.01f},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    {
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->Persistent());
        store->SetFloat("changes", 1.0f);
        store->SetInt("overwritten", 1);
        store->SetFloat("f.negzero", 0.0f);  // equal to -0.0 by ==, yet a different value
        store->Commit();
        for (const auto& [key, value] : values) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>) store->SetInt(k, v);
                    if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                    if constexpr (std::is_same_v<T, std::string>) store->SetString(k, v);
                },
                value);
        }
        store->SetString("changes", "now text");
        store->SetFloat("overwritten", 0.25f);
    }
    LogCapture log;
    auto store = SqliteStore::Open(file);
    EXPECT_FALSE(store->RecoveredFromDamage());
    EXPECT_EQ(store->GetString("changes"), "now text");
    EXPECT_EQ(store->GetFloat("overwritten"), 0.25f);
    const std::vector<StoreEntry> entries = store->Entries();
    EXPECT_EQ(entries.size(), values.size() + 2);
    for (const auto& [key, value] : values) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&, &k = key](const StoreEntry& e) { return e.key == k; });
        ASSERT_NE(it, entries.end()) << key;
        EXPECT_TRUE(SameValue(it->value, value)) << key;
    }
    EXPECT_TRUE(log.lines.empty());
}

// Builds a real store file holding count entries, with everything folded into the main file.
void MakeStore(const fs::path& file, int count) {
    auto store = SqliteStore::Open(file);
    for (int i = 0; i < count; ++i) {
        store->SetString("key." + std::to_string(i), "value number " + std::to_string(i));
    }
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

TEST(SqliteStore, UnreadableFilesAreMovedAsideWithSideFilesAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"zero-length file", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"text file", [](const fs::path& f) { WriteBytes(f, "coins=12\nbest=400\n"); }},
        {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
        {"truncated store",
         [](const fs::path& f) {
             MakeStore(f, 3000);
             const std::string bytes = ReadBytes(f);
             WriteBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"another program's database",
         [](const fs::path& f) {
             RawExec(f,
                     "CREATE TABLE scores(name TEXT, points INTEGER);"
                     "INSERT INTO scores VALUES('ann', 3);");
         }},
        {"another program's empty database",
         [](const fs::path& f) { RawExec(f, "PRAGMA application_id=1234;"); }},
        {"store with a garbage log",
         [](const fs::path& f) {
             MakeStore(f, 10);
             WriteBytes(f.string() + "-wal", RandomBytes(4096, 2));
         }},
    };
    const std::regex movedName(R"(.*/store\.db\.damaged-\d{8}-\d{6})");
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "store.db";
        c.make(file);
        const std::string mainBytes = ReadBytes(file);
        const bool hadWal = fs::exists(file.string() + "-wal");
        const std::string walBytes = ReadBytes(file.string() + "-wal");

        LogCapture log;
        {
            auto store = SqliteStore::Open(file);
            EXPECT_TRUE(store->Persistent());
            ASSERT_TRUE(store->RecoveredFromDamage());
            const fs::path moved = store->MovedAsidePath();
            EXPECT_TRUE(std::regex_match(moved.string(), movedName)) << moved;
            EXPECT_TRUE(ReadBytes(moved) == mainBytes);
            if (hadWal) {
                EXPECT_TRUE(ReadBytes(moved.string() + "-wal") == walBytes);
            }
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
            EXPECT_NE(log.lines[0].text.find(Quoted(file)), std::string::npos) << log.lines[0].text;
            EXPECT_NE(log.lines[0].text.find(Quoted(moved)), std::string::npos)
                << log.lines[0].text;

            EXPECT_EQ(store->GetString("key.1"), "");
            store->SetInt("fresh", 1);
        }
        auto reopened = SqliteStore::Open(file);
        EXPECT_FALSE(reopened->RecoveredFromDamage());
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
        EXPECT_EQ(reopened->Entries().size(), 1u);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(SqliteStore, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    LogCapture log;
    std::vector<fs::path> moved;
    for (int round = 0; round < 3; ++round) {
        WriteBytes(file, "damage " + std::to_string(round));
        WriteBytes(file.string() + "-wal", "log " + std::to_string(round));
        moved.push_back(SqliteStore::Open(file)->MovedAsidePath());
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(ReadBytes(moved[round]), "damage " + std::to_string(round));
        EXPECT_EQ(ReadBytes(moved[round].string() + "-wal"), "log " + std::to_string(round));
    }
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(SqliteStore, ACrashKeepsCommittedWritesAndLosesTheRest) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    const fs::path crashed = dir.path() / "crashed.db";
    auto store = SqliteStore::Open(file);
    store->SetInt("coins", 10);
    store->SetString("name", "Kes");
    store->Commit();
    store->SetInt("coins", 99);
    store->SetInt("uncommitted", 1);
    // What a killed process leaves behind: the main file and its log, no clean close.
    fs::copy_file(file, crashed);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    fs::copy_file(file.string() + "-wal", crashed.string() + "-wal");

    LogCapture log;
    auto recovered = SqliteStore::Open(crashed);
    EXPECT_FALSE(recovered->RecoveredFromDamage());
    EXPECT_EQ(recovered->GetInt("coins"), 10);
    EXPECT_EQ(recovered->GetString("name"), "Kes");
    EXPECT_EQ(recovered->Entries().size(), 2u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SqliteStore, AFailedCommitWritesNothingAndKeepsTheWritesForTheNextTry) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    LogCapture log;
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("a", 1);
        store->Commit();
        // Stands in for a full disk: the file refuses one of the frame's rows.
        RawExec(file,
                "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'b' "
                "BEGIN SELECT RAISE(ABORT, 'no space left'); END;");
        store->SetInt("a", 2);
        store->SetInt("b", 3);
        store->Commit();
        store->SetInt("c", 4);
        store->Commit();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("no space left"), std::string::npos) << log.lines[0].text;
        // All or nothing: the refused frame left even 'a' at its old value.
        EXPECT_EQ(RawInt(file, "SELECT value FROM entries WHERE key = 'a'"), 1);
        EXPECT_EQ(RawInt(file, "SELECT count(*) FROM entries"), 1);
        RawExec(file, "DROP TRIGGER refuse;");
        store->Commit();
    }
    auto reopened = SqliteStore::Open(file);
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetInt("b"), 3);
    EXPECT_EQ(reopened->GetInt("c"), 4);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SqliteStore, UnusableFilesAreLeftAloneAndTheGameRunsInMemory) {
    const DamageCase cases[] = {
        {"folder is a file",
         [](const fs::path& f) { WriteBytes(f.parent_path(), "not a folder"); }},
        {"store from a newer version",
         [](const fs::path& f) {
             fs::create_directories(f.parent_path());
             MakeStore(f, 5);
             RawExec(f, "PRAGMA user_version=2;");
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "sub" / "store.db";
        c.make(file);
        const std::string before = ReadBytes(file);
        LogCapture log;
        {
            auto store = SqliteStore::Open(file);
            EXPECT_FALSE(store->Persistent());
            EXPECT_FALSE(store->RecoveredFromDamage());
            store->SetInt("coins", 3);
            store->Commit();
            store->Checkpoint();
            EXPECT_EQ(store->GetInt("coins"), 3);
        }
        EXPECT_TRUE(ReadBytes(file) == before);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(Quoted(file)), std::string::npos) << log.lines[0].text;
    }
}

TEST(SqliteStore, CommitsOnlyGrowTheLogUntilCheckpoint) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    const fs::path wal = file.string() + "-wal";
    auto store = SqliteStore::Open(file);
    store->SetInt("frame", 0);
    store->Checkpoint();
    const std::string mainBefore = ReadBytes(file);
    // SQLite's own automatic checkpoint would fire at 1000 pages of log and rewrite the file.
    for (int frame = 1; frame <= 1500; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
    }
    EXPECT_TRUE(ReadBytes(file) == mainBefore);
    const auto walBytes = fs::file_size(wal);
    EXPECT_GT(walBytes, 1000u * 4096u);
    store->SetInt("frame", 1500);  // the value it already holds: nothing to write
    store->Commit();
    EXPECT_EQ(fs::file_size(wal), walBytes);
    store->Checkpoint();
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_FALSE(ReadBytes(file) == mainBefore);
    store.reset();
    EXPECT_FALSE(fs::exists(wal));
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("frame"), 1500);
}

}  // namespace
}  // namespace kes
