// Damaged saved games, generated: a real store (and the log a killed run leaves) cut short,
// with bytes flipped, replaced by garbage, by a folder, by another program's database, or
// holding rows of the wrong kinds. Each is opened by the store as the game opens it and must be
// adopted with its data intact (one of the states the game committed) or moved aside exactly as
// found, with a working fresh store in its place.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "faults/store_files.h"
#include "platform/core/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "support/log_capture.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::Contents;
using test::FolderContents;
using test::ReadBytes;
using test::SameEntries;
using test::StoreScratch;
using test::WriteBytes;

using State = std::vector<StoreEntry>;

// The bytes of a data folder before the game opens it: the store's file and its side files.
struct Found {
    std::string main;  // empty with mainIsMissing
    bool mainIsMissing = false;
    std::string wal, journal;
    bool hasWal = false, hasJournal = false;
};

// A saved game as the game writes it: the kinds, extreme values, a text long enough to need
// overflow pages, keys built at run time.
void WriteGameKeys(Store& store) {
    store.SetInt("bestScore", 412);
    store.SetInt("stars", std::numeric_limits<int32_t>::max());
    store.SetInt("AurusPocet", std::numeric_limits<int32_t>::min());
    store.SetInt("PocetRobotu", 0);
    store.SetFloat("XPcka", 1234.5f);
    store.SetFloat("f.max", FLT_MAX);
    store.SetFloat("f.tiny", FLT_TRUE_MIN);
    store.SetFloat("f.negzero", -0.0f);
    store.SetFloat("f.inf", std::numeric_limits<float>::infinity());
    store.SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("dat", "01/02/2027 12:00:00");
    store.SetString("Personalizace", "1");
    store.SetString("nul", std::string("a\0b", 3));
    store.SetString("long", std::string(6000, 'k'));
    store.SetString("", "empty key");
    for (int n = 1; n <= 30; ++n) {
        const std::string name = "Planeta " + std::to_string(n);
        store.SetString(std::to_string(n) + "j", name);
        store.SetInt(name + "l", n % 5);
        store.SetString("dobaVyroby" + name, "01/0" + std::to_string(n % 9 + 1) + "/2027 08:00:00");
    }
}

struct Saved {
    std::string main;              // closed cleanly: everything in the main file
    State state;                   // what it holds
    std::string crashMain, wal;    // a run killed after a checkpoint and a few commits
    std::vector<State> walStates;  // the main file's state, then the state after each commit
};

const Saved& SavedGame() {
    static const Saved saved = [] {
        Saved s;
        StoreScratch dir;
        const fs::path file = dir.path() / kStoreFileName;
        {
            auto store = SqliteStore::Open(file);
            WriteGameKeys(*store);
            s.state = store->Entries();
        }
        s.main = ReadBytes(file);
        auto store = SqliteStore::Open(file);
        store->Checkpoint();
        s.walStates.push_back(store->Entries());
        for (int step = 1; step <= 8; ++step) {
            store->SetInt("step", step);
            store->SetInt("bestScore", 412 + step);
            store->SetString("w." + std::to_string(step),
                             std::string(700, static_cast<char>('a' + step)));
            store->Commit();
            s.walStates.push_back(store->Entries());
        }
        s.crashMain = ReadBytes(file);
        s.wal = ReadBytes(file.string() + "-wal");
        return s;
    }();
    return saved;
}

enum class Expect {
    AdoptedOrMoved,  // either, as long as adopted data is one of the states
    Moved,           // never a store of ours
    Adopted,         // ours, whatever is wrong inside it
};

struct Case {
    std::string name;
    Found found;
    std::vector<State> states;  // what an adopted store may hold
    Expect expect = Expect::AdoptedOrMoved;
    // Builds what cannot be written as bytes (a folder, another program's database).
    std::function<void(const fs::path& file)> make;
    // A changed byte inside a record: SQLite's format holds no checksum of its contents, so the
    // store can only be asked to keep the damage to that one record.
    bool inRecord = false;
    // A changed byte in the format version: the file may be a newer game's, which is left alone.
    bool mayBeNewer = false;
};

struct Tally {
    int adopted = 0, oneRecordChanged = 0, moved = 0, leftAlone = 0, failed = 0;
};

void Write(const fs::path& file, const Found& found) {
    if (!found.mainIsMissing) WriteBytes(file, found.main);
    if (found.hasWal) WriteBytes(file.string() + "-wal", found.wal);
    if (found.hasJournal) WriteBytes(file.string() + "-journal", found.journal);
}

int Failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

std::string Last(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines.back();
}

// The entries of a that b lacks (compared exactly).
std::vector<std::string> Missing(const State& a, const State& b) {
    std::vector<std::string> keys;
    for (const StoreEntry& entry : a) {
        bool found = false;
        for (const StoreEntry& other : b) found = found || SameEntries({entry}, {other});
        if (!found) keys.push_back(entry.key.substr(0, 30));
    }
    return keys;
}

std::string Describe(const State& adopted, const State& expected) {
    std::string text = "lost or changed:";
    for (const std::string& key : Missing(expected, adopted)) text += " '" + key + "'";
    text += "; new or changed:";
    for (const std::string& key : Missing(adopted, expected)) text += " '" + key + "'";
    return text;
}

// Opens the case as the game does and checks the outcome; returns what happened.
std::string Run(const Case& c, const fs::path& root, Tally& tally) {
    SCOPED_TRACE(c.name);
    const fs::path dir = root / "case";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = ResolveStorePath(dir.string());
    if (c.make) {
        c.make(file);
    } else {
        Write(file, c.found);
    }
    const auto before = FolderContents(dir);
    const int failuresBefore = Failures();

    test::LogCapture log(LogLevel::Warning);
    std::string outcome;
    State adopted;
    bool leftAlone = false;
    {
        auto store = SqliteStore::Open(file);
        if (store->RecoveredFromDamage()) {
            ++tally.moved;
            outcome = "moved aside";
            EXPECT_NE(c.expect, Expect::Adopted) << Last(log.lines);
            // Exactly what was found, under the new name, each side file with it.
            const std::string moved = store->MovedAsidePath().filename().string();
            for (const auto& [found, bytes] : before) {
                const std::string side = found.substr(std::string(kStoreFileName).size());
                EXPECT_TRUE(Contents(dir / (moved + side)) == bytes) << found << " changed";
            }
            EXPECT_TRUE(store->Persistent());
            EXPECT_TRUE(store->Entries().empty());
        } else if (store->Persistent()) {
            outcome = "adopted intact";
            EXPECT_NE(c.expect, Expect::Moved) << Last(log.lines);
            adopted = store->Entries();
            bool known = false;
            for (const State& state : c.states) known = known || SameEntries(adopted, state);
            if (known) {
                ++tally.adopted;
            } else if (c.inRecord && !c.states.empty() &&
                       Missing(adopted, c.states[0]).size() <= 1 &&
                       Missing(c.states[0], adopted).size() <= 1) {
                ++tally.oneRecordChanged;
                outcome = "adopted, one record changed";
            } else {
                ADD_FAILURE() << "adopted with data the game never committed: "
                              << Describe(adopted, c.states.empty() ? State{} : c.states.back());
            }
        } else {
            ++tally.leftAlone;
            leftAlone = true;
            outcome = "left alone";
            EXPECT_TRUE(c.mayBeNewer) << "ran in memory: " << Last(log.lines);
        }
        store->SetInt("probe", 1);
    }
    if (leftAlone) {
        EXPECT_TRUE(FolderContents(dir) == before);
    } else {
        // The game's next start finds a sound store of its own, with its last writes.
        const test::RawLook look = test::LookAt(file);
        EXPECT_EQ(look.integrity, "ok");
        EXPECT_EQ(look.applicationId, SqliteStore::kApplicationId);
        test::LogCapture quiet(LogLevel::Warning);
        auto reopened = SqliteStore::Open(file);
        EXPECT_FALSE(reopened->RecoveredFromDamage());
        State expected = adopted;
        expected.push_back({"probe", 1});
        std::sort(expected.begin(), expected.end(),
                  [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
        EXPECT_TRUE(SameEntries(reopened->Entries(), expected));
        EXPECT_TRUE(quiet.lines.empty()) << Last(quiet.lines);
    }
    if (Failures() != failuresBefore) ++tally.failed;
    fs::remove_all(dir);
    return outcome;
}

// Runs every case and prints the figures; a short corpus also prints each case's outcome.
void RunAll(const std::vector<Case>& cases, const char* what) {
    StoreScratch root;
    Tally tally;
    for (const Case& c : cases) {
        const std::string outcome = Run(c, root.path(), tally);
        if (cases.size() <= 40) std::cout << "[ corpus   ]   " << c.name << ": " << outcome << "\n";
    }
    std::cout << "[ corpus   ] " << what << ": " << cases.size() << " files, " << tally.adopted
              << " adopted intact, " << tally.oneRecordChanged
              << " adopted with one record changed, " << tally.moved << " moved aside, "
              << tally.leftAlone << " left alone, " << tally.failed << " failed\n";
}

// The stride of a sweep: every byte would take minutes under the sanitizers.
std::size_t Stride(std::size_t fine) {
#if defined(__SANITIZE_ADDRESS__)
    return fine * 3;
#else
    return fine;
#endif
}

Found CleanStore() {
    Found found;
    found.main = SavedGame().main;
    return found;
}

Found CrashedStore() {
    Found found;
    found.main = SavedGame().crashMain;
    found.wal = SavedGame().wal;
    found.hasWal = true;
    return found;
}

std::vector<std::size_t> Offsets(std::size_t size, std::size_t stride) {
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < size; at += stride) offsets.push_back(at);
    // Either side of every page of the main file and every frame of the log.
    for (std::size_t page : {std::size_t{4096}, std::size_t{4120}}) {
        for (std::size_t at = page; at < size; at += page) {
            for (std::size_t near : {at - 1, at, at + 1, at + 32, at + 56}) {
                if (near < size) offsets.push_back(near);
            }
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

TEST(DamagedStores, CutShortAnywhere) {
    std::vector<Case> cases;
    const Saved& saved = SavedGame();
    for (std::size_t at : Offsets(saved.main.size(), Stride(97))) {
        // Nothing at all is the empty file of a first start: a new store.
        Case c{"main file cut at " + std::to_string(at),
               CleanStore(),
               {at == 0 ? State{} : saved.state}};
        c.found.main.resize(at);
        cases.push_back(c);
    }
    for (std::size_t at : Offsets(saved.wal.size(), Stride(211))) {
        Case c{"log cut at " + std::to_string(at), CrashedStore(), saved.walStates};
        c.found.wal.resize(at);
        cases.push_back(c);
    }
    RunAll(cases, "cut short");
}

TEST(DamagedStores, BytesFlipped) {
    std::vector<Case> cases;
    const Saved& saved = SavedGame();
    std::mt19937 random(7);
    auto flipped = [&](std::string bytes, std::size_t at) {
        bytes[at] = static_cast<char>(bytes[at] ^ (1u << (random() % 8)));
        return bytes;
    };
    // The header of the main file byte by byte, then the rest at a stride.
    std::vector<std::size_t> mainOffsets;
    for (std::size_t at = 0; at < 100; ++at) mainOffsets.push_back(at);
    for (std::size_t at = 100; at < saved.main.size(); at += Stride(53)) mainOffsets.push_back(at);
    for (std::size_t at : mainOffsets) {
        Case c{"main file byte " + std::to_string(at) + " flipped", CleanStore(), {saved.state}};
        c.found.main = flipped(c.found.main, at);
        c.inRecord = at >= 100;
        c.mayBeNewer = at >= 60 && at < 64;
        cases.push_back(c);
    }
    for (std::size_t at : Offsets(saved.wal.size(), Stride(127))) {
        Case c{"log byte " + std::to_string(at) + " flipped", CrashedStore(), saved.walStates};
        c.found.wal = flipped(c.found.wal, at);
        cases.push_back(c);
    }
    RunAll(cases, "bytes flipped");
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Runs SQL on a new database at file through its own connection, as another program would.
void MakeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store of ours, changed afterwards by another program.
std::function<void(const fs::path&)> OursThen(const std::string& sql) {
    return [sql](const fs::path& file) {
        WriteBytes(file, SavedGame().main);
        MakeDatabase(file, sql);
    };
}

TEST(DamagedStores, GarbageAndThingsThatAreNotStores) {
    std::vector<Case> cases;
    const Saved& saved = SavedGame();
    auto moved = [&](std::string name, std::string main) {
        Case c{std::move(name), {}, {}, Expect::Moved};
        c.found.main = std::move(main);
        cases.push_back(c);
    };
    moved("one byte", "x");
    moved("one zero byte", std::string(1, '\0'));
    moved("two bytes", "SQ");
    moved("the header's first 16 bytes", saved.main.substr(0, 16));
    moved("the header alone", saved.main.substr(0, 100));
    moved("a page of zeros", std::string(4096, '\0'));
    moved("a text file", "stars=12\nbestScore=400\n");
    for (std::size_t size :
         {std::size_t{3}, std::size_t{512}, std::size_t{4096}, std::size_t{50000}}) {
        moved(std::to_string(size) + " random bytes",
              RandomBytes(size, static_cast<unsigned>(size)));
    }
    moved("our header, random pages",
          saved.main.substr(0, 100) + RandomBytes(saved.main.size() - 100, 9));
    {
        Case c{"zero-length file next to the log of a run", {}, {}, Expect::Moved};
        c.found.wal = saved.wal;
        c.found.hasWal = true;
        cases.push_back(c);
    }
    {
        Case c{"no file, only the log of a run", {}, {}, Expect::Moved};
        c.found.mainIsMissing = true;
        c.found.wal = saved.wal;
        c.found.hasWal = true;
        cases.push_back(c);
    }
    auto made = [&](std::string name, std::function<void(const fs::path&)> make, Expect expect) {
        Case c{std::move(name), {}, {saved.state}, expect};
        c.make = std::move(make);
        cases.push_back(c);
    };
    made(
        "an empty folder in its place", [](const fs::path& f) { fs::create_directory(f); },
        Expect::Moved);
    made(
        "a folder of files in its place",
        [](const fs::path& f) {
            fs::create_directories(f / "inner");
            WriteBytes(f / "inner" / "notes.txt", "not a store");
        },
        Expect::Moved);
    made(
        "another program's database",
        [](const fs::path& f) {
            MakeDatabase(f,
                         "CREATE TABLE scores(name TEXT, points INTEGER);"
                         "INSERT INTO scores VALUES('ann', 3);");
        },
        Expect::Moved);
    made(
        "another program's database in log mode, killed",
        [](const fs::path& f) {
            MakeDatabase(f, "PRAGMA journal_mode=WAL; CREATE TABLE t(x);");
            // Its log as a killed run of it would leave: frames after its last checkpoint.
            sqlite3* db = nullptr;
            sqlite3_open(f.c_str(), &db);
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO t VALUES(1);", nullptr,
                         nullptr, nullptr);
            const std::string main = ReadBytes(f), wal = ReadBytes(f.string() + "-wal");
            sqlite3_close(db);
            WriteBytes(f, main);
            WriteBytes(f.string() + "-wal", wal);
        },
        Expect::Moved);
    made(
        "another program's empty database with its id",
        [](const fs::path& f) { MakeDatabase(f, "PRAGMA application_id=1234;"); }, Expect::Moved);
    made("our id, format version 0", OursThen("PRAGMA user_version=0;"), Expect::Moved);
    made("our id, no table", OursThen("DROP TABLE entries;"), Expect::Moved);
    made("our id, a table of other columns",
         OursThen("DROP TABLE entries; CREATE TABLE entries(name TEXT, score INTEGER);"),
         Expect::Moved);
    made("our id, in rollback mode", OursThen("PRAGMA journal_mode=DELETE;"), Expect::Adopted);
    {
        Case c{"our store next to another database's log", CleanStore(), {saved.state}};
        StoreScratch other;
        const fs::path f = other.path() / "other.db";
        MakeDatabase(f, "PRAGMA journal_mode=WAL; CREATE TABLE t(x);");
        sqlite3* db = nullptr;
        sqlite3_open(f.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT INTO t VALUES(1);", nullptr, nullptr,
                     nullptr);
        c.found.wal = ReadBytes(f.string() + "-wal");
        c.found.hasWal = true;
        sqlite3_close(db);
        cases.push_back(c);
    }
    for (const auto& [name, wal] : std::vector<std::pair<std::string, std::string>>{
             {"a garbage log", RandomBytes(8192, 11)},
             {"a log of zeros", std::string(8192, '\0')},
             {"a log of one byte", "x"},
             {"a log header alone", saved.wal.substr(0, 32)},
             {"a log with its header zeroed", std::string(32, '\0') + saved.wal.substr(32)},
         }) {
        Case c{name, CrashedStore(), saved.walStates};
        c.found.wal = wal;
        cases.push_back(c);
    }
    for (const auto& [name, journal] : std::vector<std::pair<std::string, std::string>>{
             {"a garbage journal", RandomBytes(8192, 12)},
             {"a journal of zeros", std::string(8192, '\0')},
         }) {
        Case c{name, CleanStore(), {saved.state}};
        c.found.journal = journal;
        c.found.hasJournal = true;
        cases.push_back(c);
    }
    RunAll(cases, "not stores");
}

TEST(DamagedStores, WrongKindsAndExtremeValues) {
    // Rows another writer could leave, none of which the game can read; the rest stays intact.
    const char* kBadRows[] = {
        "INSERT INTO entries VALUES(CAST('stars' AS BLOB), 0, 99)",
        "INSERT INTO entries VALUES(x'ff00fe', 2, 'blob key of raw bytes')",
        "INSERT INTO entries VALUES('b.blobvalue', 0, x'0102')",
        "INSERT INTO entries VALUES('b.nullint', 0, NULL)",
        "INSERT INTO entries VALUES('b.kind9', 9, 1)",
        "INSERT INTO entries VALUES('b.kindneg', -1, 1)",
        "INSERT INTO entries VALUES('b.kindtext', 'int', 1)",
        "INSERT INTO entries VALUES('b.kindreal', 0.5, 1)",
        "INSERT INTO entries VALUES('b.kindhuge', 9223372036854775807, 1)",
        "INSERT INTO entries VALUES('b.int40', 0, 1099511627776)",
        "INSERT INTO entries VALUES('b.intmin64', 0, -9223372036854775808)",
        "INSERT INTO entries VALUES('b.intreal', 0, 2.5)",
        "INSERT INTO entries VALUES('b.inttext', 0, '7')",
        "INSERT INTO entries VALUES('b.floattext', 1, '2.5')",
        "INSERT INTO entries VALUES('b.floatint', 1, 3)",
        "INSERT INTO entries VALUES('b.float1e300', 1, 1e300)",
        "INSERT INTO entries VALUES('b.floatneg1e300', 1, -1e300)",
        "INSERT INTO entries VALUES('b.textint', 2, 12)",
        "INSERT INTO entries VALUES('b.textblob', 2, x'41')",
        "INSERT INTO entries VALUES('b.textnull', 2, NULL)",
    };
    // Extreme values the game can read, and must read exactly.
    const std::vector<std::pair<std::string, StoreValue>> kGoodRows = {
        {"g.intmax", std::numeric_limits<int32_t>::max()},
        {"g.intmin", std::numeric_limits<int32_t>::min()},
        {"g.floatmax", FLT_MAX},
        {"g.floatlowest", -FLT_MAX},
        {"g.inf", -std::numeric_limits<float>::infinity()},
        {"g.tiny", -FLT_TRUE_MIN},
        {"g.megabyte", std::string(1 << 20, 'm')},
        {std::string(10000, 'K'), std::string("a long key")},
    };
    std::vector<Case> cases;
    const Saved& saved = SavedGame();
    State good = saved.state;
    for (const auto& [key, value] : kGoodRows) good.push_back({key, value});
    std::sort(good.begin(), good.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    auto withGoodRows = [kGoodRows](const fs::path& f) {
        auto store = SqliteStore::Open(f);
        for (const auto& [key, value] : kGoodRows) {
            if (const auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
            if (const auto* x = std::get_if<float>(&value)) store->SetFloat(key, *x);
            if (const auto* t = std::get_if<std::string>(&value)) store->SetString(key, *t);
        }
    };
    for (const char* bad : kBadRows) {
        Case c{bad, {}, {good}, Expect::Adopted};
        c.make = [withGoodRows, bad](const fs::path& f) {
            WriteBytes(f, SavedGame().main);
            withGoodRows(f);
            MakeDatabase(f, bad);
        };
        cases.push_back(c);
    }
    {
        Case c{"every bad row at once", {}, {good}, Expect::Adopted};
        c.make = [withGoodRows, &kBadRows](const fs::path& f) {
            WriteBytes(f, SavedGame().main);
            withGoodRows(f);
            for (const char* bad : kBadRows) MakeDatabase(f, bad);
        };
        cases.push_back(c);
    }
    RunAll(cases, "wrong kinds and extreme values");
}

}  // namespace
}  // namespace kes
