#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace kes {

void detail::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void detail::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

using Database = std::unique_ptr<sqlite3, detail::CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, detail::FinalizeStatement>;

enum class Verdict { Ok, Damaged, Unavailable };

// Kind ids on disk are the StoreValue indices.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// Only these codes say the bytes are wrong; anything else (locked, no permission, I/O error,
// out of memory) says nothing about the file, and moving a good file aside for it would hide
// the player's progress.
Verdict VerdictFor(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
            return Verdict::Damaged;
        default:
            return Verdict::Unavailable;
    }
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// A statement that runs once: prepared, stepped for its first row, finalized on scope exit.
class OneShot {
public:
    OneShot(sqlite3* db, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        rc_ = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        statement_.reset(raw);
        if (rc_ == SQLITE_OK) rc_ = sqlite3_step(raw);
        if (rc_ != SQLITE_ROW && rc_ != SQLITE_DONE) error_ = ErrorText(db, rc_);
    }
    bool Failed() const { return rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
    int Code() const { return rc_; }
    const std::string& Error() const { return error_; }
    bool HasRow() const { return rc_ == SQLITE_ROW; }
    int64_t Int() const { return HasRow() ? sqlite3_column_int64(statement_.get(), 0) : 0; }
    std::string Text() const {
        const unsigned char* text = HasRow() ? sqlite3_column_text(statement_.get(), 0) : nullptr;
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    Statement statement_;
    int rc_ = SQLITE_OK;
    std::string error_;
};

Statement Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// Steps a prepared statement to completion and resets it for the next use.
bool RunToDone(sqlite3* db, sqlite3_stmt* statement, std::string* error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) *error = ErrorText(db, rc);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool NonEmptyFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

// SQLite silently ignores a write-ahead log whose header does not check out, so a garbled log
// would quietly drop the frames it held. Checked by hand before SQLite gets to touch it.
std::optional<std::string> CheckWalHeader(const fs::path& wal) {
    if (!NonEmptyFile(wal)) return std::nullopt;
    std::ifstream in(wal, std::ios::binary);
    if (!in.is_open()) return std::nullopt;  // SQLite will report the access problem itself
    unsigned char header[32] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header)) {
        return "its write-ahead log is cut short";
    }
    auto big = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    auto little = [&](int at) {
        return uint32_t{header[at + 3]} << 24 | uint32_t{header[at + 2]} << 16 |
               uint32_t{header[at + 1]} << 8 | uint32_t{header[at]};
    };
    const uint32_t magic = big(0);
    if ((magic & ~1u) != 0x377F0682u || big(4) != 3007000u) {
        return "its write-ahead log is damaged";
    }
    // The header checksum reads words in the byte order the magic's low bit names.
    const bool bigEndianWords = (magic & 1u) != 0;
    uint32_t s0 = 0, s1 = 0;
    for (int at = 0; at < 24; at += 8) {
        s0 += (bigEndianWords ? big(at) : little(at)) + s1;
        s1 += (bigEndianWords ? big(at + 4) : little(at + 4)) + s0;
    }
    if (s0 != big(24) || s1 != big(28)) return "its write-ahead log is damaged";
    return std::nullopt;
}

struct Checked {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    Database db;
    bool fresh = false;  // an empty database nobody has claimed yet: ours to set up
};

Checked Fail(Verdict verdict, std::string reason) {
    return {verdict, std::move(reason), {}, false};
}

// Opens the file and decides whether it is our store. Nothing is written to it here (SQLite may
// still roll back a hot rollback journal of a foreign database, which is that file's own repair).
Checked CheckFile(const fs::path& path) {
    const std::string base = path.string();
    if (Exists(path)) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec) && !NonEmptyFile(path)) {
            return Fail(Verdict::Damaged, "the file is empty");
        }
        if (auto problem = CheckWalHeader(base + "-wal")) {
            return Fail(Verdict::Damaged, *problem);
        }
    } else if (NonEmptyFile(base + "-wal") || NonEmptyFile(base + "-journal")) {
        // A new file next to an old journal would replay someone else's pages into it.
        return Fail(Verdict::Damaged, "the file is missing but its journal is still there");
    }

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(base.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Checked checked;
    checked.db.reset(raw);
    if (rc != SQLITE_OK) return Fail(Verdict::Unavailable, ErrorText(raw, rc));
    // Until the file is accepted, closing must not fold its log into it: a file we move aside
    // keeps the bytes it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    OneShot check(raw, "PRAGMA quick_check(1)");
    if (check.Failed()) return Fail(VerdictFor(check.Code()), check.Error());
    if (check.Text() != "ok") return Fail(Verdict::Damaged, "integrity check: " + check.Text());

    OneShot appId(raw, "PRAGMA application_id");
    OneShot version(raw, "PRAGMA user_version");
    OneShot tables(raw, "SELECT count(*) FROM sqlite_master");
    for (const OneShot* q : {&appId, &version, &tables}) {
        if (q->Failed()) return Fail(VerdictFor(q->Code()), q->Error());
    }
    if (appId.Int() == SqliteStore::kApplicationId) {
        if (version.Int() > SqliteStore::kFormatVersion) {
            // Left untouched so the newer game still finds it.
            return Fail(Verdict::Unavailable, "it was written by a newer version of the game");
        }
        if (version.Int() != SqliteStore::kFormatVersion) {
            return Fail(Verdict::Damaged, "its format version is unknown");
        }
    } else if (appId.Int() != 0) {
        return Fail(Verdict::Damaged,
                    Concat("it belongs to another program (application id ", appId.Int(), ")"));
    } else if (tables.Int() > 0) {
        return Fail(Verdict::Damaged, "it is a database of another program");
    } else {
        checked.fresh = true;
    }
    return checked;
}

struct Loaded {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    int skipped = 0;
};

// Reads every row into the cache. Rows that do not fit the three kinds are skipped (they read as
// defaults and the next write of the key replaces them).
Loaded LoadEntries(sqlite3* db, MemoryStore* into) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, kind, value FROM entries", &rc);
    if (rc != SQLITE_OK) return {VerdictFor(rc), ErrorText(db, rc)};
    Loaded loaded;
    sqlite3_stmt* s = select.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(s, 0);
        const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
        const int type = sqlite3_column_type(s, 2);
        if (keyText == nullptr || sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            ++loaded.skipped;
            continue;
        }
        const std::string_view key(reinterpret_cast<const char*>(keyText), keyBytes);
        switch (sqlite3_column_int(s, 1)) {
            case kKindInt: {
                const int64_t value = sqlite3_column_int64(s, 2);
                if (type == SQLITE_INTEGER && value >= INT32_MIN && value <= INT32_MAX) {
                    into->PutInt(key, static_cast<int32_t>(value));
                    continue;
                }
                break;
            }
            case kKindFloat: {
                // SQLite stores a NaN as NULL.
                if (type == SQLITE_NULL) {
                    into->PutFloat(key, std::nanf(""));
                    continue;
                }
                const double value = sqlite3_column_double(s, 2);
                if (type == SQLITE_FLOAT && !(std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                    into->PutFloat(key, static_cast<float>(value));
                    continue;
                }
                break;
            }
            case kKindText:
                if (type == SQLITE_TEXT) {
                    const unsigned char* text = sqlite3_column_text(s, 2);
                    const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(s, 2));
                    into->PutString(key, {reinterpret_cast<const char*>(text), bytes});
                    continue;
                }
                break;
            default:
                break;
        }
        ++loaded.skipped;
    }
    if (rc != SQLITE_DONE) return {VerdictFor(rc), ErrorText(db, rc)};
    return loaded;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Renames the file and its side files to "<file>.damaged-<time>[-n]<side>", never over an
// existing file.
bool MoveAside(const fs::path& path, fs::path* moved, std::string* error) {
    const std::string base = path.string();
    const std::string stem = base + ".damaged-" + Timestamp();
    std::string target;
    for (int n = 1;; ++n) {
        target = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = Exists(target);
        for (const char* side : kSideFiles) taken = taken || Exists(target + side);
        if (!taken) break;
        if (n == 1000) {
            *error = "no free name next to it";
            return false;
        }
    }
    std::error_code ec;
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            *error = ec.message();
            return false;
        }
    }
    *moved = target;
    for (const char* side : kSideFiles) {
        if (!Exists(base + side)) continue;
        fs::rename(base + side, target + side, ec);
        if (ec) {
            *error = Concat("moved the file to '", target, "' but not its '", side, "' file (",
                            ec.message(), ")");
            return false;
        }
    }
    return true;
}

std::string SetupSql() {
    // Built from compile-time constants only: outside input (keys, texts) is only ever bound.
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS entries("
           "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id=" +
           std::to_string(SqliteStore::kApplicationId) +
           ";"
           "PRAGMA user_version=" +
           std::to_string(SqliteStore::kFormatVersion) +
           ";"
           "COMMIT;";
}

}  // namespace

struct SqliteStore::Outcome {
    Verdict verdict = Verdict::Ok;
    std::string reason;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    try {
        store->OpenFile(file);
    } catch (const std::exception& e) {
        LogError("saved data at '", file.string(), "' could not be opened (", e.what(),
                 "); progress will only be kept until exit");
        store->UseMemory();
    }
    return store;
}

void SqliteStore::OpenFile(const fs::path& file) {
    std::error_code ec;
    // Absolute, so SQLite can never take the name for a "file:" URI.
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    const std::string name = path.string();

    Outcome first = TryOpen(path);
    if (first.verdict == Verdict::Ok) return;
    if (first.verdict == Verdict::Unavailable) {
        LogError("saved data at '", name, "' could not be opened (", first.reason,
                 "); progress will only be kept until exit");
        UseMemory();
        return;
    }
    fs::path moved;
    std::string moveError;
    if (!MoveAside(path, &moved, &moveError)) {
        LogError("saved data at '", name, "' could not be read (", first.reason,
                 ") and could not be moved aside (", moveError,
                 "); progress will only be kept until exit");
        UseMemory();
        return;
    }
    movedAside_ = moved;
    Outcome fresh = TryOpen(path);
    if (fresh.verdict == Verdict::Ok) {
        LogWarning("saved data at '", name, "' could not be read (", first.reason,
                   "); moved it to '", moved.string(), "' and started fresh");
        return;
    }
    LogError("saved data at '", name, "' could not be read (", first.reason, "); moved it to '",
             moved.string(), "' but could not start a fresh store there (", fresh.reason,
             "); progress will only be kept until exit");
    UseMemory();
}

SqliteStore::Outcome SqliteStore::TryOpen(const fs::path& path) {
    Checked checked = CheckFile(path);
    if (checked.verdict != Verdict::Ok) return {checked.verdict, checked.reason};
    return Adopt(std::move(checked.db), checked.fresh, path);
}

void SqliteStore::UseMemory() {
    begin_.reset();
    upsert_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    dirty_.clear();
    cache_ = MemoryStore();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    Outcome outcome{Verdict::Unavailable, ErrorText(raw, rc)};
    if (rc == SQLITE_OK) outcome = Adopt(std::move(db), true, {});
    // Without even a memory database the cache alone still serves the game.
    if (outcome.verdict != Verdict::Ok) {
        LogError("could not open an in-memory database (", outcome.reason, ")");
    }
}

SqliteStore::Outcome SqliteStore::Adopt(std::unique_ptr<sqlite3, detail::CloseDatabase> db,
                                        bool fresh, const fs::path& path) {
    sqlite3* raw = db.get();
    const bool onDisk = !path.empty();
    {
        // Commits then only append to the log and never fsync; the log moves into the main file
        // when the engine asks (Checkpoint), never inside a frame.
        OneShot mode(raw, "PRAGMA journal_mode=WAL");
        if (mode.Failed()) return {VerdictFor(mode.Code()), mode.Error()};
        if (onDisk && mode.Text() != "wal") {
            LogWarning("saved data at '", path.string(), "' stays in '", mode.Text(),
                       "' journal mode; commits will be slower");
        }
    }
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"}) {
        OneShot pragma(raw, sql);
        if (pragma.Failed()) return {VerdictFor(pragma.Code()), pragma.Error()};
    }
    if (fresh) {
        const int rc = sqlite3_exec(raw, SetupSql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Outcome failed{VerdictFor(rc), ErrorText(raw, rc)};
            if (!sqlite3_get_autocommit(raw))
                sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }

    MemoryStore loaded;
    Loaded result = LoadEntries(raw, &loaded);
    if (result.verdict != Verdict::Ok) return {result.verdict, result.reason};

    int rc = SQLITE_OK;
    Statement begin = Prepare(raw, "BEGIN IMMEDIATE", &rc);
    Statement upsert;
    Statement commit;
    Statement rollback;
    if (rc == SQLITE_OK) {
        upsert = Prepare(raw, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)",
                         &rc);
    }
    if (rc == SQLITE_OK) commit = Prepare(raw, "COMMIT", &rc);
    if (rc == SQLITE_OK) rollback = Prepare(raw, "ROLLBACK", &rc);
    if (rc != SQLITE_OK) return {VerdictFor(rc), ErrorText(raw, rc)};

    if (result.skipped > 0) {
        LogWarning("skipped ", result.skipped, " unreadable entries in saved data at '",
                   path.string(), "'; they read as defaults");
    }
    // Accepted: a clean close may now fold the log in and remove it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    begin_ = std::move(begin);
    upsert_ = std::move(upsert);
    commit_ = std::move(commit);
    rollback_ = std::move(rollback);
    db_ = std::move(db);
    cache_ = std::move(loaded);
    file_ = path;
    persistent_ = onDisk;
    return {};
}

SqliteStore::~SqliteStore() {
    Checkpoint();
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    MarkDirty(cache_.PutInt(key, value));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    MarkDirty(cache_.PutFloat(key, value));
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    MarkDirty(cache_.PutString(key, value));
}

void SqliteStore::Commit() {
    if (dirty_.empty()) return;
    if (!db_) {
        dirty_.clear();  // nowhere to write; the cache keeps the values until exit
        return;
    }
    std::string error;
    if (WriteDirty(&error)) {
        dirty_.clear();
        if (commitFailing_) LogInfo("saving to '", file_.string(), "' works again");
        commitFailing_ = false;
        return;
    }
    if (!commitFailing_) {
        LogError("could not save progress to '", file_.string(), "' (", error,
                 "); will keep trying");
    }
    commitFailing_ = true;
}

bool SqliteStore::WriteDirty(std::string* error) {
    sqlite3* db = db_.get();
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            RunToDone(db, rollback_.get(), &ignored);
        }
        return false;
    };
    if (!RunToDone(db, begin_.get(), error)) return fail();
    sqlite3_stmt* upsert = upsert_.get();
    for (const std::string* key : dirty_) {
        const StoreValue* value = cache_.Find(*key);
        KES_ASSERT(value != nullptr, "a dirty key is always in the cache");
        sqlite3_bind_text64(upsert, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value->index()));
        if (const auto* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            // Every float is exactly a double, so REAL gives the same bits back.
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const bool ok = RunToDone(db, upsert, error);
        sqlite3_clear_bindings(upsert);
        if (!ok) return fail();
    }
    if (!RunToDone(db, commit_.get(), error)) return fail();
    return true;
}

void SqliteStore::Checkpoint() {
    Commit();
    if (!db_ || !persistent_) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        checkpointFailing_ = false;
        return;
    }
    if (!checkpointFailing_) {
        LogWarning("could not fold the write-ahead log of '", file_.string(), "' into it (",
                   ErrorText(db_.get(), rc), "); will try again later");
    }
    checkpointFailing_ = true;
}

}  // namespace kes
