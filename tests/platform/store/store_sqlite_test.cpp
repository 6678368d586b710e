// SqliteStore against real files: durability, damaged files, failing writes, checkpoints.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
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

// Swaps the log sink for one that keeps warnings and errors, so that a test can count them; lower
// levels are dropped. The sink holds a pointer to this object, so an instance must stay where it
// was built until its destructor puts the old sink back. Instances that overlap must nest, the
// last one made going first.
struct LogCapture {
    LogCapture()
        : previous(SetLogSink([this](LogLevel level, std::string_view message) {
              // The text is copied because a string_view need not outlive the call.
              if (level >= LogLevel::Warning) lines.push_back({level, std::string(message)});
          })) {}
    ~LogCapture() { SetLogSink(previous); }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    // Must stay declared after lines: members are built in declaration order, and this one's
    // initialiser installs the sink, which needs lines to exist as soon as a message arrives.
    LogSink previous;
};

// A file that is missing or cannot be opened reads as an empty string, so a caller that needs it
// to exist has to check that separately.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes have reached the file
// before the caller's next line opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What is at path, to compare before and after: a file's bytes, or a folder's names and bytes.
std::string Contents(const fs::path& path) {
    if (!fs::is_directory(path)) return ReadBytes(path);
    std::vector<std::string> parts;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        parts.push_back(fs::relative(entry.path(), path).string() + "=" + ReadBytes(entry.path()));
    }
    // Directory iteration has no fixed order; without the sort, two reads of one unchanged folder
    // could compare as different.
    std::sort(parts.begin(), parts.end());
    std::string all = "folder:";
    for (const std::string& part : parts) all += part + ";";
    return all;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces the first occurrence of what in the file by with (same length).
void Patch(const fs::path& file, const std::string& what, const std::string& with) {
    std::string bytes = ReadBytes(file);
    const auto at = bytes.find(what);
    // A failed ASSERT leaves only this helper; the calling case carries on with the file
    // unpatched.
    ASSERT_NE(at, std::string::npos) << what;
    // Overwrites just as many bytes as with holds, so the file keeps its length even when with is
    // the shorter one: "z" put over "charlie" leaves "zharlie".
    bytes.replace(at, with.size(), with);
    WriteBytes(file, bytes);
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same bytes on every run
    // and a failing case can be repeated.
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
    // The message is streamed only on failure; on success it stays null, which sqlite3_free
    // accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads the first column of the first row through a connection of its own, so it sees what is
// committed to the file and not what a store still holds in memory. It gives -1 when there is no
// row or the query cannot run; the counts and values asked for here are not negative, so the two
// cannot be confused.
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

// Paths are looked for in log messages with their quotes. The closing quote matters: the moved
// file's path begins with the original path, so an unquoted search for the original would also be
// met by the moved one.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Floats are compared by their bits, because == calls 0.0 and -0.0 equal and calls a NaN different
// from itself. The kinds are compared first, which also makes the std::get on b valid.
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
    // Keys include the empty one, two that differ only in case, and one with a zero byte inside.
    // Strings with a zero byte are given their length, 10 for the key, since a plain literal would
    // end at the zero.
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
        // Puts the first values into the file, so that the writes below replace stored rows and
        // not just pending ones.
        store->Commit();
        for (const auto& [key, value] : values) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // Each setter takes another type, so the choice has to be made at compile
                    // time: a plain if would also compile SetInt with a string and fail to build.
                    if constexpr (std::is_same_v<T, int32_t>) store->SetInt(k, v);
                    if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                    if constexpr (std::is_same_v<T, std::string>) store->SetString(k, v);
                },
                value);
        }
        // These two keys change kind, from float to text and from integer to float. No Commit
        // follows, so they reach the file only if closing the store at the end of the block writes
        // what is pending.
        store->SetString("changes", "now text");
        store->SetFloat("overwritten", 0.25f);
    }
    LogCapture log;
    auto store = SqliteStore::Open(file);
    EXPECT_FALSE(store->RecoveredFromDamage());
    EXPECT_EQ(store->GetString("changes"), "now text");
    EXPECT_EQ(store->GetFloat("overwritten"), 0.25f);
    const std::vector<StoreEntry> entries = store->Entries();
    // The two extra entries are "changes" and "overwritten", once each although both were written
    // twice: 19 values make 21 entries. "f.negzero" was also written twice but is already among
    // the values.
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
    // Neither Commit nor Checkpoint is called: the store's destructor writes the entries and folds
    // in the log when the function returns.
    auto store = SqliteStore::Open(file);
    for (int i = 0; i < count; ++i) {
        store->SetString("key." + std::to_string(i), "value number " + std::to_string(i));
    }
}

// One way to prepare the store's path before it is opened. The name appears in the trace of a
// failure; make gets the path of the main file and may also create side files or put something
// other than a file there.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// Each case leaves something at the path that cannot be taken as a store. Opening must move it
// away unchanged together with its log or journal, warn once, and give an empty store that really
// saves. The cases run in folders of their own, so they cannot affect each other.
TEST(SqliteStore, UnreadableFilesAreMovedAsideWithSideFilesAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"one byte", [](const fs::path& f) { WriteBytes(f, "x"); }},
        {"text file", [](const fs::path& f) { WriteBytes(f, "coins=12\nbest=400\n"); }},
        {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
        {"truncated store",
         [](const fs::path& f) {
             // With 3000 entries the store spans many pages, so cutting the file in half takes
             // whole pages away.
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
             // The main file is sound here, having been closed cleanly; the unreadable log beside
             // it is enough to have both moved aside.
             MakeStore(f, 10);
             WriteBytes(f.string() + "-wal", RandomBytes(4096, 2));
         }},
        {"zero-length file next to a log that holds frames",
         [](const fs::path& f) {
             std::string wal;
             {
                 auto store = SqliteStore::Open(f);
                 store->SetInt("coins", 5);
                 store->Commit();
                 // The log has to be read while the store is open, because closing it folds the
                 // log into the main file and deletes it.
                 wal = ReadBytes(f.string() + "-wal");
             }
             WriteBytes(f, "");
             WriteBytes(f.string() + "-wal", wal);
         }},
        {"zero-length file next to a journal that holds pages",
         [](const fs::path& f) {
             WriteBytes(f, "");
             // At 4616 bytes this journal is longer than the bare 512-byte header that an
             // interrupted first start leaves, so it may hold somebody's data and must be kept.
             WriteBytes(f.string() + "-journal", RandomBytes(512 + 4104, 4));
         }},
        {"keys out of order after one changed byte",
         [](const fs::path& f) {
             {
                 auto store = SqliteStore::Open(f);
                 for (const char* key : {"alpha", "bravo", "charlie", "delta", "echo"}) {
                     store->SetInt(key, 1);
                 }
             }
             // Turns "charlie" into "zharlie" in place, so it now stands before "delta" and
             // "echo". The pages can still be read, but a search that relies on sorted keys could
             // miss entries.
             Patch(f, "charlie", "z");
         }},
        {"our id without our table, in rollback mode",
         [](const fs::path& f) {
             MakeStore(f, 3);
             // Dropping the table leaves the application id in the file's header, so the id alone
             // would still pass this file as a store.
             RawExec(f, "PRAGMA journal_mode=DELETE; DROP TABLE entries;");
         }},
        {"our id with a table of other columns, in rollback mode",
         [](const fs::path& f) {
             MakeStore(f, 3);
             RawExec(f,
                     "PRAGMA journal_mode=DELETE; DROP TABLE entries;"
                     "CREATE TABLE entries(name TEXT, score INTEGER);"
                     "INSERT INTO entries VALUES('ann', 3);");
         }},
        {"cut inside its last page",
         [](const fs::path& f) {
             {
                 // A value of 6000 bytes does not fit in one 4096-byte page and runs on into
                 // others; taking 2048 bytes off the end then leaves the last page half there.
                 auto store = SqliteStore::Open(f);
                 store->SetString("long", std::string(6000, 'k'));
             }
             const std::string bytes = ReadBytes(f);
             WriteBytes(f, bytes.substr(0, bytes.size() - 2048));
         }},
        {"a header that makes the file read-only",
         [](const fs::path& f) {
             MakeStore(f, 3);
             std::string bytes = ReadBytes(f);
             // Byte 18 of an SQLite header is the write version. SQLite opens a file with a value
             // above 2 for reading only, so a store could load from it but never save.
             bytes[18] = 3;
             WriteBytes(f, bytes);
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::create_directory(f);
             WriteBytes(f / "notes.txt", "not a store");
         }},
    };
    // The whole path has to match, so for a first move the name ends with the date and time and
    // has nothing after it.
    const std::regex movedName(R"(.*/store\.db\.damaged-\d{8}-\d{6})");
    // A lambda that returns nothing, so that a failed ASSERT ends only the current case and the
    // loop below goes on to the next.
    auto check = [&](const DamageCase& c) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "store.db";
        c.make(file);
        const std::string mainBytes = Contents(file);
        const std::string sides[] = {"-wal", "-journal"};
        // Only the side files that exist before opening are recorded, since opening may create new
        // ones that belong to the fresh store.
        std::vector<std::pair<std::string, std::string>> sideBytes;
        for (const std::string& side : sides) {
            if (fs::exists(file.string() + side)) {
                sideBytes.emplace_back(side, ReadBytes(file.string() + side));
            }
        }

        // Declared outside the block so that it outlives the first store and also hears the
        // reopening.
        LogCapture log;
        {
            auto store = SqliteStore::Open(file);
            EXPECT_TRUE(store->Persistent());
            ASSERT_TRUE(store->RecoveredFromDamage());
            const fs::path moved = store->MovedAsidePath();
            // What the player is told: saving works, and where the old file went.
            EXPECT_EQ(store->Health().saving, StoreHealth::Saving::On);
            EXPECT_EQ(store->Health().movedAside, moved.string());
            EXPECT_TRUE(std::regex_match(moved.string(), movedName)) << moved;
            // Judged without a write: what is moved aside is exactly what was found.
            EXPECT_TRUE(Contents(moved) == mainBytes);
            for (const auto& [side, bytes] : sideBytes) {
                // Compared inside EXPECT_TRUE so that a failure prints the side file's name and
                // not kilobytes of binary data.
                EXPECT_TRUE(ReadBytes(moved.string() + side) == bytes) << side;
            }
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
            EXPECT_NE(log.lines[0].text.find(Quoted(file)), std::string::npos) << log.lines[0].text;
            EXPECT_NE(log.lines[0].text.find(Quoted(moved)), std::string::npos)
                << log.lines[0].text;

            // Several cases started from a store that held this key; an empty answer shows that
            // nothing of the old file was carried over.
            EXPECT_EQ(store->GetString("key.1"), "");
            store->SetInt("fresh", 1);
        }
        auto reopened = SqliteStore::Open(file);
        EXPECT_FALSE(reopened->RecoveredFromDamage());
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
        // The one entry is "fresh", so the new store was saved to disk and the old data did not
        // come back. The log still has its single line: the reopening had nothing to report.
        EXPECT_EQ(reopened->Entries().size(), 1u);
        EXPECT_EQ(log.lines.size(), 1u);
    };
    for (const DamageCase& c : cases) check(c);
}

// The header of the rollback journal SQLite writes while it sets up a brand-new file: no pages.
std::string EmptyJournalHeader() {
    std::string header(512, '\0');
    const unsigned char magic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    // Overwrites the first eight bytes in place, so the header stays 512 bytes long and the rest
    // of it zero, the page count included.
    header.replace(0, sizeof magic, reinterpret_cast<const char*>(magic), sizeof magic);
    return header;
}

// The counterpart of the damage test: these leftovers hold no saved data, so there is nothing to
// keep or to tell the player. Moving them aside with a warning would report a loss that never
// happened.
TEST(SqliteStore, WhatAnInterruptedFirstStartLeavesBecomesANewStoreSilently) {
    const std::string scratch = SqliteStore::kScratchSuffix;
    const DamageCase cases[] = {
        {"zero-length file", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"zero-length file and the journal of its first write",
         [](const fs::path& f) {
             WriteBytes(f, "");
             WriteBytes(f.string() + "-journal", EmptyJournalHeader());
         }},
        {"zero-length file, empty log and index",
         [](const fs::path& f) {
             WriteBytes(f, "");
             WriteBytes(f.string() + "-wal", "");
             WriteBytes(f.string() + "-shm", std::string(32768, '\0'));
         }},
        {"a half-built new store under its scratch name",
         [&](const fs::path& f) {
             // The scratch file is filled with noise, so the case passes only if the store starts
             // over and does not try to build on what is there.
             WriteBytes(f.string() + scratch, RandomBytes(4096, 5));
             WriteBytes(f.string() + scratch + "-journal", EmptyJournalHeader());
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "store.db";
        c.make(file);
        LogCapture log;
        {
            auto store = SqliteStore::Open(file);
            EXPECT_TRUE(store->Persistent());
            EXPECT_FALSE(store->RecoveredFromDamage());
            EXPECT_TRUE(store->Entries().empty());
            store->SetInt("coins", 3);
        }
        // Once the store is closed only the main file may remain; this also catches a scratch
        // file, log, index or journal left behind.
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"store.db"});
        auto reopened = SqliteStore::Open(file);
        EXPECT_EQ(reopened->GetInt("coins"), 3);
        // The first line is read only if the check fails, and then there is one.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
    }
}

// SQLite columns take values of other types, and a key stored as a blob is distinct from the same
// key as text, so two "stars" rows can exist side by side. The nine added rows have a wrong key
// type, an unknown kind, or a value that does not suit its kind: 1099511627776, for one, does not
// fit in 32 bits. They must go without the two good rows being lost or the file being called
// damaged.
TEST(SqliteStore, RowsOfTheWrongTypeAreDroppedAtOpenAndNeverShadowAWrite) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("stars", 7);
        store->SetString("name", "Kes");
    }
    // What another writer could leave: keys and values of types this game never writes.
    RawExec(file,
            "INSERT INTO entries VALUES(CAST('stars' AS BLOB), 0, 99);"
            "INSERT INTO entries VALUES(CAST('robots' AS BLOB), 0, 5);"
            "INSERT INTO entries VALUES('volume', 1, x'00');"
            "INSERT INTO entries VALUES('level', 'x', 4);"
            "INSERT INTO entries VALUES('rank', 7, 4);"
            "INSERT INTO entries VALUES('big', 0, 1099511627776);"
            "INSERT INTO entries VALUES('half', 0, 1.5);"
            "INSERT INTO entries VALUES('speed', 1, '2.5');"
            "INSERT INTO entries VALUES('title', 2, 12);");
    LogCapture log;
    {
        auto store = SqliteStore::Open(file);
        EXPECT_FALSE(store->RecoveredFromDamage());
        EXPECT_EQ(store->Entries(),
                  (std::vector<StoreEntry>{{"name", std::string("Kes")}, {"stars", 7}}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find(Quoted(file)), std::string::npos) << log.lines[0].text;
        // Gone from the file as soon as it is adopted, in one transaction.
        EXPECT_EQ(RawInt(file, "SELECT count(*) FROM entries"), 2);
        // Both keys also had a blob row. Had those rows stayed in the file, loading it again could
        // bring back 99 or 5 in place of these values.
        store->SetInt("stars", 8);
        store->SetInt("robots", 1);
    }
    auto reopened = SqliteStore::Open(file);
    EXPECT_EQ(reopened->GetInt("stars"), 8);
    EXPECT_EQ(reopened->GetInt("robots"), 1);
    // The cast makes text and blob keys look alike, so a count of 1 means that no blob twin is
    // left beside the text row.
    EXPECT_EQ(RawInt(file, "SELECT count(*) FROM entries WHERE CAST(key AS TEXT) = 'stars'"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SqliteStore, ALogGarbledAfterItsHeaderKeepsItsGoodCommitsAndSaysSo) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    const fs::path crashed = dir.path() / "crashed.db";
    auto store = SqliteStore::Open(file);
    store->SetInt("coins", 1);
    // Folds the first value into the main file and empties the log, so the log from here on holds
    // just the two commits below.
    store->Checkpoint();
    store->SetInt("coins", 2);
    store->Commit();
    // Marks where the first commit ends in the log; whatever lies beyond belongs to the second
    // one.
    const auto goodLog = fs::file_size(file.string() + "-wal");
    store->SetInt("coins", 3);
    store->SetString("name", "Kes");
    store->Commit();
    fs::copy_file(file, crashed);
    std::string wal = ReadBytes(file.string() + "-wal");
    // Makes sure that the bytes changed below exist, as the loop indexes the string without a
    // check.
    ASSERT_GT(wal.size(), goodLog + 200);
    // Garbles the page of the second commit's first frame: its checksum no longer holds.
    for (std::size_t i = goodLog + 100; i < goodLog + 200; ++i) wal[i] = static_cast<char>(~wal[i]);
    WriteBytes(crashed.string() + "-wal", wal);

    LogCapture log;
    auto recovered = SqliteStore::Open(crashed);
    EXPECT_FALSE(recovered->RecoveredFromDamage());
    // The value 2 comes from the intact first commit: 1 would mean that the whole log was ignored,
    // 3 that a broken commit was accepted. The name was in that broken commit, so it is gone as
    // well.
    EXPECT_EQ(recovered->GetInt("coins"), 2);
    EXPECT_EQ(recovered->GetString("name"), "");
    // Folding the kept commit into the main file must not bring a second warning about the same
    // log.
    recovered->Checkpoint();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find(Quoted(crashed)), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("log"), std::string::npos) << log.lines[0].text;
}

TEST(SqliteStore, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    LogCapture log;
    std::vector<fs::path> moved;
    // The rounds can easily fall within one second, when the time in the name is not enough to
    // tell the copies apart.
    for (int round = 0; round < 3; ++round) {
        WriteBytes(file, "damage " + std::to_string(round));
        WriteBytes(file.string() + "-wal", "log " + std::to_string(round));
        // The temporary store closes at the end of this statement, so the next round writes its
        // damage over a file that nobody has open.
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
    // Written after the last Commit and so only pending. The copy below is made while the store is
    // still open, because closing it would save these two as well.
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
    // Two entries, "coins" and "name": the key "uncommitted" never reached the log.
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
        // This commit fails too, since the refused "b" is still pending and goes along with "c".
        // The log is nevertheless expected to hold one error, not one for each try.
        store->SetInt("c", 4);
        store->Commit();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("no space left"), std::string::npos) << log.lines[0].text;
        // All or nothing: the refused frame left even 'a' at its old value.
        EXPECT_EQ(RawInt(file, "SELECT value FROM entries WHERE key = 'a'"), 1);
        EXPECT_EQ(RawInt(file, "SELECT count(*) FROM entries"), 1);
        RawExec(file, "DROP TRIGGER refuse;");
        // Nothing new is set before this call, so it can only be writing the three values kept
        // from the failed tries.
        store->Commit();
    }
    auto reopened = SqliteStore::Open(file);
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetInt("b"), 3);
    EXPECT_EQ(reopened->GetInt("c"), 4);
    EXPECT_EQ(log.lines.size(), 1u);
}

// These paths cannot be used, but nothing there is broken, so moving it aside would be wrong: a
// newer version could still read its store. The store must work from memory, report that saving is
// off, and leave the path as it was.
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
        // In the first case the parent is a plain file, so this reads as empty both before and
        // after; the comparison has real content only for the newer store.
        const std::string before = ReadBytes(file);
        LogCapture log;
        {
            auto store = SqliteStore::Open(file);
            EXPECT_FALSE(store->Persistent());
            EXPECT_FALSE(store->RecoveredFromDamage());
            EXPECT_EQ(store->Health().saving, StoreHealth::Saving::Off);
            store->SetInt("coins", 3);
            // Commit and Checkpoint must be harmless without a file, so that callers need not ask
            // first. They must add no message either: one line is expected in all.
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
    // Taken after a checkpoint, so the main file is complete and any later change to it comes from
    // a new checkpoint.
    const std::string mainBefore = ReadBytes(file);
    // SQLite's own automatic checkpoint would fire at 1000 pages of log and rewrite the file.
    for (int frame = 1; frame <= 1500; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
    }
    EXPECT_TRUE(ReadBytes(file) == mainBefore);
    const auto walBytes = fs::file_size(wal);
    // Every commit adds at least one page to the log, so 1500 of them pass the 1000 pages at which
    // the automatic checkpoint would have run. Without this check the unchanged main file would
    // prove little.
    EXPECT_GT(walBytes, 1000u * 4096u);
    store->SetInt("frame", 1500);  // the value it already holds: nothing to write
    store->Commit();
    EXPECT_EQ(fs::file_size(wal), walBytes);
    store->Checkpoint();
    // A checkpoint empties the log but leaves the file in place; only closing the store, below,
    // removes it.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_FALSE(ReadBytes(file) == mainBefore);
    store.reset();
    EXPECT_FALSE(fs::exists(wal));
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("frame"), 1500);
}

}  // namespace
}  // namespace kes
