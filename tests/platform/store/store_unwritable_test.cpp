// SqliteStore where its files cannot be written: a read-only folder at start and a disk that fills
// up in mid-play, on a file system layer that refuses writes the way those would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "support/faulty_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using Saving = StoreHealth::Saving;
using test::FaultyDisk;
using test::TempDir;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes, to compare before and after; a log's index (-shm) is
// left out: readers of the log mark their place in it, and it holds nothing of the saved game.
std::string Contents(const fs::path& dir) {
    std::vector<std::string> parts;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".db-shm") continue;
        parts.push_back(entry.path().filename().string() + "=" + ReadBytes(entry.path()));
    }
    std::sort(parts.begin(), parts.end());
    std::string all;
    for (const std::string& part : parts) all += part + ";";
    return all;
}

SqliteStore::OpenOptions OnFaultyDisk(std::chrono::milliseconds retry = {}) {
    SqliteStore::OpenOptions options;
    options.vfs = FaultyDisk::kName;
    options.retryInterval = retry;
    return options;
}

// How a saved game may lie in the folder when the game finds it cannot write there.
struct Leftover {
    const char* name;
    // Builds the saved game at file: stars 120, level 7, and the name "Ada".
    std::function<void(const fs::path& file)> make;
};

void SaveGame(SqliteStore& store) {
    store.SetInt("stars", 120);
    store.SetInt("level", 7);
    store.SetString("name", "Ada");
    store.Commit();
}

// What a run killed after its commits leaves: the commits only in the log, with or without the
// log's index. The files are copied while the store is open, as they were at the kill.
void LeaveLog(const fs::path& file, bool withIndex) {
    TempDir scratch;
    const fs::path live = scratch.path() / file.filename();
    auto store = SqliteStore::Open(live);
    store->SetInt("stars", 5);
    store->Checkpoint();
    SaveGame(*store);
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
    if (withIndex) fs::copy_file(live.string() + "-shm", file.string() + "-shm");
}

TEST(SqliteStoreUnwritable, ASavedGameInAReadOnlyFolderIsPlayedInMemoryAndLeftAsItWas) {
    const Leftover cases[] = {
        {"a closed store", [](const fs::path& f) { SaveGame(*SqliteStore::Open(f)); }},
        {"a log with its index", [](const fs::path& f) { LeaveLog(f, true); }},
        {"a log without its index", [](const fs::path& f) { LeaveLog(f, false); }},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "kestrilo.db";
        c.make(file);
        const std::string before = Contents(dir.path());
        FaultyDisk disk;
        disk.ReadOnlyFolder(true);
        test::LogCapture log(LogLevel::Warning);
        {
            auto store = SqliteStore::Open(file, OnFaultyDisk());
            EXPECT_EQ(store->GetInt("stars"), 120);
            EXPECT_EQ(store->GetInt("level"), 7);
            EXPECT_EQ(store->GetString("name"), "Ada");
            EXPECT_FALSE(store->Persistent());
            const StoreHealth health = store->Health();
            EXPECT_EQ(health.saving, Saving::ReadOnly);
            EXPECT_EQ(health.file, file.string());
            EXPECT_TRUE(health.movedAside.empty());
            EXPECT_GT(health.changes, 0u);
            // Played on: the writes are there for the session.
            store->SetInt("stars", 130);
            store->Commit();
            store->Checkpoint();
            EXPECT_EQ(store->GetInt("stars"), 130);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("can be read but not written"), std::string::npos)
            << log.lines[0];
        EXPECT_TRUE(Contents(dir.path()) == before);
        disk.ReadOnlyFolder(false);
        EXPECT_EQ(SqliteStore::Open(file)->GetInt("stars"), 120);
    }
}

TEST(SqliteStoreUnwritable, ANewGameInAReadOnlyFolderSaysSavingIsOff) {
    TempDir dir;
    const fs::path file = dir.path() / "kestrilo.db";
    FaultyDisk disk;
    disk.ReadOnlyFolder(true);
    test::LogCapture log(LogLevel::Warning);
    auto store = SqliteStore::Open(file, OnFaultyDisk());
    EXPECT_EQ(store->Health().saving, Saving::Off);
    store->SetInt("stars", 3);
    store->Commit();
    EXPECT_EQ(store->GetInt("stars"), 3);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SqliteStoreUnwritable, ADiskThatFillsUpKeepsTheWritesAndSavesThemAllWhenItHasRoomAgain) {
    TempDir dir;
    const fs::path file = dir.path() / "kestrilo.db";
    FaultyDisk disk;
    test::LogCapture log(LogLevel::Info);
    {
        // Retries wait a long while here: only the checkpoint's forced try gets through.
        auto store = SqliteStore::Open(file, OnFaultyDisk(std::chrono::hours(1)));
        store->SetInt("stars", 1);
        store->Commit();
        const uint32_t saving = store->Health().changes;

        disk.Full(true);
        store->SetInt("stars", 2);
        store->SetString("ship", "d2");
        store->Commit();
        EXPECT_EQ(store->Health().saving, Saving::Stalled);
        EXPECT_EQ(store->Health().cause, StoreHealth::Cause::DiskFull);
        EXPECT_EQ(store->Health().changes, saving + 1);
        const int refused = disk.RefusedWrites();
        EXPECT_GT(refused, 0);
        for (int frame = 0; frame < 100; ++frame) {
            store->SetInt("frame", frame);
            store->Commit();
        }
        EXPECT_EQ(disk.RefusedWrites(), refused) << "a commit a frame while the disk is full";
        EXPECT_EQ(store->GetInt("stars"), 2);

        disk.Full(false);
        store->Commit();
        EXPECT_EQ(store->Health().saving, Saving::Stalled) << "retried before its interval";
        store->Checkpoint();
        EXPECT_EQ(store->Health().saving, Saving::On);
        EXPECT_EQ(store->Health().changes, saving + 2);
    }
    auto reopened = SqliteStore::Open(file);
    EXPECT_EQ(reopened->GetInt("stars"), 2);
    EXPECT_EQ(reopened->GetString("ship"), "d2");
    EXPECT_EQ(reopened->GetInt("frame"), 99);
    const auto mentions = [&](const char* what) {
        return std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
            return line.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(mentions("could not save progress"), 1);
    EXPECT_EQ(mentions("works again"), 1);
}

TEST(SqliteStoreUnwritable, AWriteCutShortByAFullDiskIsReportedAsAFailedWriteNotADamagedLog) {
    TempDir dir;
    const fs::path file = dir.path() / "kestrilo.db";
    FaultyDisk disk;
    test::LogCapture log(LogLevel::Warning);
    {
        auto store = SqliteStore::Open(file, OnFaultyDisk());
        store->SetInt("small", 1);
        store->Commit();
        // A frame of many pages: the disk fills up after the first few reached the log.
        for (int i = 0; i < 40; ++i) {
            store->SetString("big" + std::to_string(i), std::string(1000, 'a' + i % 26));
        }
        disk.FullAfter(3 * 4096);
        store->Commit();
        ASSERT_EQ(store->Health().saving, Saving::Stalled);
        // Leaving a round while the disk is still full: the committed part of the log fits
        // into the file, the failed write's pages trail behind it.
        store->Checkpoint();
        EXPECT_EQ(store->GetString("big3"), std::string(1000, 'd'));
    }
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("could not save progress"), std::string::npos) << log.lines[0];
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
    }
    disk.Full(false);
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("small"), 1);
}

// The browser's storage holds the copy that outlives the page: its failed writes stall saving as a
// full disk does, and saving only works again once both the copy and the file are written.
TEST(SqliteStoreUnwritable, AFailingKeptCopyStallsSavingUntilItAndTheFileAreWrittenAgain) {
    TempDir dir;
    FaultyDisk disk;
    auto store = SqliteStore::Open(dir.path() / "kestrilo.db", OnFaultyDisk());
    const uint32_t start = store->Health().changes;
    store->ReportCopy(true, StoreHealth::Cause::None);
    EXPECT_EQ(store->Health().changes, start) << "a working copy changes nothing";

    store->ReportCopy(false, StoreHealth::Cause::DiskFull);
    store->ReportCopy(false, StoreHealth::Cause::DiskFull);
    EXPECT_EQ(store->Health().saving, Saving::Stalled);
    EXPECT_EQ(store->Health().cause, StoreHealth::Cause::DiskFull);
    EXPECT_EQ(store->Health().changes, start + 1) << "told once";

    // The file fails and recovers while the copy still fails: still stalled.
    disk.Full(true);
    store->SetInt("stars", 3);
    store->Commit();
    disk.Full(false);
    store->Commit();
    EXPECT_EQ(store->Health().saving, Saving::Stalled);
    store->ReportCopy(true, StoreHealth::Cause::None);
    EXPECT_EQ(store->Health().saving, Saving::On);
    EXPECT_EQ(store->GetInt("stars"), 3);
}

}  // namespace
}  // namespace kes
