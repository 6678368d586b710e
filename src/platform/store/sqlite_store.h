// The store on disk: an SQLite 3 file in WAL mode behind the Store interface. Reads are served
// from an in-memory copy loaded at open, so the game never waits on the disk to read a setting;
// writes are collected and go to the file in one transaction per Commit. Used from the game
// thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/store/memory_store.h"
#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace kes {

namespace detail {
struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
};
struct FreeValue {
    void operator()(sqlite3_value* value) const;
};
struct CheckedFile;
}  // namespace detail

class SqliteStore final : public Store {
public:
    // PRAGMA application_id of our files: 'KSTR'.
    static constexpr int32_t kApplicationId = 0x4B535452;
    static constexpr int32_t kFormatVersion = 1;
    // A new store is built under "<file><kScratchSuffix>" in the same folder and then renamed
    // into place, so the file only ever appears complete.
    static constexpr const char* kScratchSuffix = ".creating";

    struct OpenOptions {
        // The SQLite file system layer by name; null is the default one. Tests name a layer of
        // their own that can refuse writes as a full disk or a read-only folder would.
        const char* vfs = nullptr;
        // While commits fail, the next frame's commit tries again only after this long;
        // Checkpoint always tries.
        std::chrono::milliseconds retryInterval{1000};
    };

    // Opens or creates the store at file. A missing file, or the empty one a first start that was
    // cut short leaves, becomes a new store. Anything else that is not our store (damaged, not a
    // database, another program's, a folder) is moved aside as found (renamed with its side
    // files, never written to or deleted) and a fresh one started. A store that can be read but
    // not written (a read-only folder or file, a full disk) is read and played on in memory,
    // the file untouched; if no file can be used at all the store lives in memory for this run.
    // Never returns null, never throws.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                             const OpenOptions& options);

    // Commits, checkpoints and closes.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key) const override { return cache_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return cache_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return cache_.GetString(key); }

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Its own count: the cache is only replaced while the store opens, before anyone reads.
    uint64_t Changes() const override { return changes_; }

    // Writes every key set since the last successful Commit in one transaction. A failure is
    // logged once and the writes are kept for the next try (at most one a retry interval).
    void Commit() override;
    // Commits, then moves the write-ahead log into the main file and truncates it. A log that
    // ends in frames no commit completed (an unfinished or damaged write) is logged.
    void Checkpoint() override;
    std::vector<StoreEntry> Entries() const override { return cache_.Entries(); }
    const StoreHealth& Health() const override { return health_; }
    // Where the file is a working copy and another copy is what outlives the process (the
    // browser's storage): whether the last write of that copy worked. A failed one stalls saving
    // as a failed commit does, with `cause`; a written one ends that stall.
    void ReportCopy(bool written, StoreHealth::Cause cause);

    // True if the file found at open was unreadable and moved aside.
    bool RecoveredFromDamage() const { return !movedAside_.empty(); }
    // Where the unreadable file went (empty if none was moved).
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
    // False when no file could be used and writes only live until exit.
    bool Persistent() const { return persistent_; }
    // The file in use, or the one the saved game was read from when it cannot be written (empty
    // when in memory).
    const std::filesystem::path& File() const { return file_; }

private:
    struct Outcome;
    SqliteStore() = default;

    void OpenFile(const std::filesystem::path& file);
    // Checks the file and, if it is ours, adopts it; where there is nothing worth keeping,
    // builds a new store first.
    Outcome TryOpen(const std::filesystem::path& path);
    // Takes over a checked connection: per-connection settings, schema if fresh, unreadable rows
    // dropped, statements. Leaves the store untouched on failure. An empty path means in memory.
    Outcome Adopt(detail::CheckedFile&& checked, const std::filesystem::path& path);
    // The saved game read without writing anything beside it: into the cache, true on success.
    bool ReadOnlyCopy(const std::filesystem::path& path, std::string* error);
    // The last resort: an in-memory database over `loaded`, so the game runs on without saving.
    void UseMemory(MemoryStore loaded = {});
    // Records how saving stands; a change counts for the notice.
    void SetHealth(StoreHealth::Saving saving, StoreHealth::Cause cause);
    bool WriteDirty(std::string* error, int* code);
    void TryCommit(bool force);
    // Rewriting a key with the value it already holds costs the disk nothing.
    void MarkDirty(const std::string* changedKey) {
        if (!changedKey) return;
        dirty_.insert(changedKey);
        ++changes_;
    }

    std::unique_ptr<sqlite3, detail::CloseDatabase> db_;
    // Declared after db_ so they are finalized before it closes.
    std::unique_ptr<sqlite3_stmt, detail::FinalizeStatement> begin_, upsert_, commit_, rollback_;

    MemoryStore cache_;
    uint64_t changes_ = 0;
    // Keys written since the last successful commit; they point at the cache's own keys.
    std::unordered_set<const std::string*> dirty_;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::string vfs_;  // empty: the default file system layer
    std::chrono::milliseconds retryInterval_{1000};
    std::chrono::steady_clock::time_point lastAttempt_{};
    StoreHealth health_;
    int pageSize_ = 4096;
    bool persistent_ = false;
    bool commitFailing_ = false;
    bool copyFailing_ = false;  // the last write of the outliving copy failed (ReportCopy)
    bool checkpointFailing_ = false;
    // A commit failed since the last checkpoint: frames it left at the end of the log are its
    // own, not damage.
    bool writeFailedSinceCheckpoint_ = false;
};

}  // namespace kes
