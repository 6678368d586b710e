// The saved-settings store's frame cost: one Commit of a frame's writes must stay far below a
// frame budget, and checkpoints (which fsync) must only happen when the engine asks.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/sqlite_store.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "kestrilo-bench-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "kestrilo.db"; }

private:
    fs::path path_;
};

// A busy frame: ten keys of all three kinds, every one changed (unchanged ones cost nothing).
void WriteFrame(Store& store, int frame) {
    store.SetInt("coins", frame);
    store.SetInt("gems", frame / 7);
    store.SetInt("best_score", frame * 3);
    store.SetInt("runs", frame / 60);
    store.SetInt("last_level", frame % 12);
    store.SetInt("streak", frame % 5);
    store.SetFloat("volume_music", 0.01f * static_cast<float>(frame % 100));
    store.SetFloat("volume_fx", (frame & 1) ? 0.8f : 0.7f);
    store.SetFloat("best_time", 36.0f + static_cast<float>(frame) * 0.001f);
    store.SetString("skin", (frame & 1) ? "kestrel" : "falcon");
}

std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_CommitTenKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = SqliteStore::Open(dir.File());
    if (!store->Persistent()) {
        state.SkipWithError("no file store");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        WriteFrame(*store, ++frame);
        store->Commit();
    }
    state.counters["wal_KiB"] = static_cast<double>(SizeOf(dir.File().string() + "-wal")) / 1024;
}
// 2000 frames is about half a minute of play between two checkpoints.
BENCHMARK(BM_CommitTenKeys)
    ->Iterations(2000)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_CheckpointAfterFrames(benchmark::State& state) {
    BenchDir dir;
    auto store = SqliteStore::Open(dir.File());
    const auto frames = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            WriteFrame(*store, ++frame);
            store->Commit();
        }
        const auto start = std::chrono::steady_clock::now();
        store->Checkpoint();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// 600 frames: ten seconds of play; 10800: a three-minute round.
BENCHMARK(BM_CheckpointAfterFrames)
    ->Arg(600)
    ->Arg(10800)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Not a speed figure: proves that 10000 commits never trigger SQLite's own checkpoint. Such a
// checkpoint would rewrite the main file and let the log wrap around instead of growing.
void BM_LogOnlyGrowsUntilCheckpoint(benchmark::State& state) {
    BenchDir dir;
    const fs::path wal = dir.File().string() + "-wal";
    auto store = SqliteStore::Open(dir.File());
    WriteFrame(*store, 0);
    store->Checkpoint();
    const std::string mainBefore = ReadBytes(dir.File());
    int shrinks = 0;
    std::uintmax_t walBytes = 0;
    for (auto _ : state) {
        for (int frame = 1; frame <= 10000; ++frame) {
            WriteFrame(*store, frame);
            store->Commit();
            const std::uintmax_t size = SizeOf(wal);
            if (size <= walBytes) ++shrinks;
            walBytes = size;
        }
    }
    const bool mainChanged = ReadBytes(dir.File()) != mainBefore;
    store->Checkpoint();
    const std::uintmax_t walAfter = SizeOf(wal);
    state.counters["wal_MiB_before_checkpoint"] = static_cast<double>(walBytes) / (1 << 20);
    state.counters["commits_without_growth"] = shrinks;
    state.counters["main_file_changed"] = mainChanged;
    state.counters["wal_bytes_after_checkpoint"] = static_cast<double>(walAfter);
    if (shrinks > 0 || mainChanged || walAfter != 0) {
        state.SkipWithError("the write-ahead log was checkpointed during commits");
    }
}
BENCHMARK(BM_LogOnlyGrowsUntilCheckpoint)->Iterations(1)->Unit(benchmark::kMillisecond);

// A saved game of count keys, all three kinds, closed cleanly (the log folded in).
void MakeSavedGame(const fs::path& file, int count) {
    auto store = SqliteStore::Open(file);
    for (int i = 0; i < count; ++i) {
        const std::string key = "key." + std::to_string(i);
        if (i % 3 == 0) store->SetInt(key, i);
        if (i % 3 == 1) store->SetFloat(key, static_cast<float>(i) * 0.5f);
        if (i % 3 == 2) store->SetString(key, "value number " + std::to_string(i));
    }
}

// The start-up cost of the store: the full integrity check, the checks of the file and the load
// of every entry. The game's key space is about 80 keys plus a few per planet.
void BM_OpenStore(benchmark::State& state) {
    BenchDir dir;
    MakeSavedGame(dir.File(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto store = SqliteStore::Open(dir.File());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (store->RecoveredFromDamage() || !store->Persistent()) {
            state.SkipWithError("the saved game was not adopted");
            return;
        }
    }
    state.counters["file_KiB"] = static_cast<double>(SizeOf(dir.File())) / 1024;
}
BENCHMARK(BM_OpenStore)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The check alone, full and quick, on the same saved game: what the full check adds to a start.
void BM_CheckAtOpen(benchmark::State& state, const char* pragma) {
    BenchDir dir;
    MakeSavedGame(dir.File(), static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dir.File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the saved game");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        // Each start reads the file afresh.
        sqlite3_db_release_memory(db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
        const bool ok =
            sqlite3_step(statement) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
        if (!ok) {
            state.SkipWithError("the check failed");
            break;
        }
    }
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_CheckAtOpen, integrity, "PRAGMA integrity_check(1)")
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckAtOpen, quick, "PRAGMA quick_check(1)")
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kes
