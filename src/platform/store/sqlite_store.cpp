#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace kes {

void detail::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void detail::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace detail {

// Refused: our own store, but not one this game may read (written by a newer version).
enum class Verdict { Ok, Damaged, Unavailable, Refused };

void FreeValue::operator()(sqlite3_value* value) const {
    sqlite3_value_free(value);
}

// What the check of a file found, and for a file to adopt, its connection and contents.
struct CheckedFile {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    std::unique_ptr<sqlite3, CloseDatabase> db;
    bool absent = false;  // nothing there worth keeping: a new store is to be built
    bool fresh = false;   // an empty database nobody has claimed yet: ours to set up
    MemoryStore loaded;
    // Rows that cannot be read as one of the three kinds, by their exact key, so that adoption
    // can drop them (a key that is not text never matches the text key the game writes).
    std::vector<std::unique_ptr<sqlite3_value, FreeValue>> unreadable;
    std::string unreadableKeys;  // the first few of them, printable, for the log
};

}  // namespace detail

namespace {

using Database = std::unique_ptr<sqlite3, detail::CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, detail::FinalizeStatement>;
using detail::Verdict;
using Checked = detail::CheckedFile;
using KeyCopy = std::unique_ptr<sqlite3_value, detail::FreeValue>;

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

// Steps a prepared statement to completion and resets it for the next use; a failure's code goes
// to code when given.
bool RunToDone(sqlite3* db, sqlite3_stmt* statement, std::string* error, int* code = nullptr) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        *error = ErrorText(db, rc);
        if (code != nullptr) *code = rc;
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::uintmax_t FileSize(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

bool NonEmptyFile(const fs::path& path) {
    return FileSize(path) > 0;
}

// A rollback journal longer than its one header sector records pages of the file it belongs to;
// the one SQLite leaves while it sets up a brand-new file holds none.
bool JournalHoldsPages(const fs::path& journal) {
    return FileSize(journal) > 512;
}

// What SQLite would not say about the file's header: a one-byte file it takes for an empty
// database and writes over; a header whose format versions make the file read-only to it; a
// file shorter than its header says (it reads the missing pages as zeros, which no check sees).
// The size is only compared while no log holds frames: a checkpoint cut short can leave the
// main file short of pages the log still holds.
std::optional<std::string> CheckHeader(const fs::path& path, bool logHoldsFrames) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;  // SQLite will report the access problem itself
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static constexpr char kMagic[] = "SQLite format 3";
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        !std::equal(kMagic, kMagic + sizeof kMagic, header)) {
        return "it is not a database";
    }
    auto big = [&](int at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | header[at + i];
        return value;
    };
    // 1: rollback journal, 2: write-ahead log; SQLite will not write a file with anything else.
    for (int at : {18, 19}) {
        if (header[at] != 1 && header[at] != 2) return "its header is damaged";
    }
    const uint32_t pageSize = big(16, 2) == 1 ? 65536u : big(16, 2);
    const uint32_t pages = big(28, 4);
    // The page count is only kept up to date while it was written with the change counter.
    const bool countValid = pages > 0 && big(92, 4) == big(24, 4);
    if (!logHoldsFrames && countValid &&
        FileSize(path) < static_cast<std::uintmax_t>(pages) * pageSize) {
        return "it is cut short";
    }
    return std::nullopt;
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

Checked Fail(Verdict verdict, std::string reason) {
    Checked failed;
    failed.verdict = verdict;
    failed.reason = std::move(reason);
    return failed;
}

// Shows a key in a log line: printable ASCII as is, every other byte as \xNN.
void AppendPrintable(std::string& out, const unsigned char* bytes, int count) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '\'';
    for (int i = 0; i < count && i < 40; ++i) {
        const unsigned char c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    if (count > 40) out += "...";
    out += '\'';
}

// Reads every row into into. Each column's type is read before its value, since reading a value
// converts it (a blob key read as text would pass for the text key). Rows that do not fit the
// three kinds are listed in unreadable; they read as defaults.
Verdict LoadEntries(sqlite3* db, Checked* checked) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, kind, value FROM entries", &rc);
    if (rc != SQLITE_OK) {
        checked->reason = ErrorText(db, rc);
        return VerdictFor(rc);
    }
    MemoryStore* into = &checked->loaded;
    sqlite3_stmt* s = select.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const int keyType = sqlite3_column_type(s, 0);
        const int kindType = sqlite3_column_type(s, 1);
        const int type = sqlite3_column_type(s, 2);
        const int64_t kind = kindType == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
        if (keyType == SQLITE_TEXT) {
            const unsigned char* keyText = sqlite3_column_text(s, 0);
            const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
            const std::string_view key(reinterpret_cast<const char*>(keyText), keyBytes);
            if (kind == kKindInt && type == SQLITE_INTEGER) {
                const int64_t value = sqlite3_column_int64(s, 2);
                if (value >= INT32_MIN && value <= INT32_MAX) {
                    into->PutInt(key, static_cast<int32_t>(value));
                    continue;
                }
            } else if (kind == kKindFloat && type == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                into->PutFloat(key, std::nanf(""));
                continue;
            } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(s, 2);
                if (!(std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                    into->PutFloat(key, static_cast<float>(value));
                    continue;
                }
            } else if (kind == kKindText && type == SQLITE_TEXT) {
                const unsigned char* text = sqlite3_column_text(s, 2);
                const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(s, 2));
                into->PutString(key, {reinterpret_cast<const char*>(text), bytes});
                continue;
            }
        }
        KeyCopy copy(sqlite3_value_dup(sqlite3_column_value(s, 0)));
        if (!copy) {
            checked->reason = "out of memory";
            return Verdict::Unavailable;
        }
        if (checked->unreadable.size() < 5) {
            if (!checked->unreadable.empty()) checked->unreadableKeys += ", ";
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(copy.get()));
            AppendPrintable(checked->unreadableKeys, bytes, sqlite3_value_bytes(copy.get()));
        }
        checked->unreadable.push_back(std::move(copy));
    }
    if (rc != SQLITE_DONE) {
        checked->reason = ErrorText(db, rc);
        return VerdictFor(rc);
    }
    return Verdict::Ok;
}

// How CheckFile opens a file: for writing (SQLite falls back to reading by itself when the file
// cannot be written), for reading only, or as a file nothing else will change, which SQLite then
// reads without the index file a log needs (it cannot be made in a read-only folder) and without
// the log itself.
enum class Access { Write, Read, Immutable };

// The file's name as a "file:" URI path: every byte outside the unreserved ones percent-encoded,
// so that no '?', '#' or '%' in a folder's name can add a parameter.
std::string UriPath(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// Decides whether the file is our store, reading it fully, before anything is written to it: a
// file moved aside keeps the bytes it had. (SQLite still rolls back a hot rollback journal as it
// opens a file: that is the file's own crash recovery.) vfs is the file system layer's name, or
// empty for the default one.
Checked CheckFile(const fs::path& path, const std::string& vfs, Access access = Access::Write) {
    const std::string base = path.string();
    std::error_code ec;
    if (!Exists(path) || (fs::is_regular_file(path, ec) && !NonEmptyFile(path))) {
        // Absent, or the empty file a first start that was cut short leaves: a new store, unless
        // a side file still holds something (then it is not ours to clear).
        if (NonEmptyFile(base + "-wal") || JournalHoldsPages(base + "-journal")) {
            return Fail(Verdict::Damaged,
                        Exists(path) ? "the file is empty but its journal is not"
                                     : "the file is missing but its journal is still there");
        }
        Checked absent;
        absent.absent = true;
        return absent;
    }
    if (!fs::is_regular_file(path, ec)) return Fail(Verdict::Damaged, "it is not a file");
    if (auto problem = CheckHeader(path, FileSize(base + "-wal") > 32)) {
        return Fail(Verdict::Damaged, *problem);
    }
    if (auto problem = CheckWalHeader(base + "-wal")) return Fail(Verdict::Damaged, *problem);

    sqlite3* raw = nullptr;
    const char* layer = vfs.empty() ? nullptr : vfs.c_str();
    int rc = SQLITE_OK;
    if (access == Access::Immutable) {
        const std::string uri = UriPath(path) + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, layer);
    } else {
        const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        rc = sqlite3_open_v2(base.c_str(), &raw, flags, layer);
    }
    Checked checked;
    checked.db.reset(raw);
    if (rc != SQLITE_OK) return Fail(Verdict::Unavailable, ErrorText(raw, rc));
    // Until the file is accepted, closing must not fold its log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The full check: quick_check misses keys out of order, which SQLite then writes on from.
    OneShot check(raw, "PRAGMA integrity_check(1)");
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
            return Fail(Verdict::Refused, "it was written by a newer version of the game");
        }
        if (version.Int() != SqliteStore::kFormatVersion) {
            return Fail(Verdict::Damaged, "its format version is unknown");
        }
        const Verdict read = LoadEntries(raw, &checked);
        if (read != Verdict::Ok) return Fail(read, checked.reason);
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

// Runs inside a transaction of the caller's.
std::string SetupSql() {
    // Built from compile-time constants only: outside input (keys, texts) is only ever bound.
    return "CREATE TABLE IF NOT EXISTS entries("
           "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id=" +
           std::to_string(SqliteStore::kApplicationId) +
           ";"
           "PRAGMA user_version=" +
           std::to_string(SqliteStore::kFormatVersion) + ";";
}

bool Exec(sqlite3* db, const std::string& sql, std::string* error) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) *error = ErrorText(db, rc);
    return rc == SQLITE_OK;
}

bool RemoveIfThere(const fs::path& path) {
    std::error_code ec;
    return !Exists(path) || fs::remove(path, ec);
}

// Removes a file's side files; false if one of them is still there.
bool RemoveSideFiles(const std::string& file) {
    bool removed = true;
    for (const char* side : kSideFiles) removed = RemoveIfThere(file + side) && removed;
    return removed;
}

bool RemoveWithSideFiles(const std::string& file) {
    return RemoveSideFiles(file) && RemoveIfThere(file);
}

bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A rename is durable only once its folder is written out.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Builds an empty store under the scratch name and renames it over path, which holds nothing
// worth keeping (it is absent or an empty file whose side files hold nothing): the file appears
// complete or not at all, so a kill during a first start leaves nothing half made.
bool CreateStore(const fs::path& path, const std::string& vfs, std::string* error) {
    const std::string base = path.string();
    const std::string scratch = base + SqliteStore::kScratchSuffix;
    // Left by a creation that was cut short: the game's own scratch, none of the player's data.
    if (!RemoveWithSideFiles(scratch)) {
        *error = "cannot clear '" + scratch + "'";
        return false;
    }
    auto fail = [&](std::string reason) {
        *error = std::move(reason);
        RemoveWithSideFiles(scratch);
        return false;
    };
    {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(scratch.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            vfs.empty() ? nullptr : vfs.c_str());
        Database db(raw);
        if (rc != SQLITE_OK) return fail(ErrorText(raw, rc));
        // Nobody sees the scratch file before it is complete, so it needs no journal and no
        // syncs of its own: one sync of the finished file before the rename does. It is switched
        // to the log last, so the finished file holds everything on its own.
        std::string failure;
        if (!Exec(raw,
                  "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; BEGIN IMMEDIATE;" +
                      SetupSql() + "COMMIT;",
                  &failure) ||
            !Exec(raw, "PRAGMA journal_mode=WAL", &failure)) {
            db.reset();
            return fail(failure);
        }
    }
    if (NonEmptyFile(scratch + "-wal")) return fail("the new store kept a write-ahead log");
    if (!SyncFile(scratch)) return fail("cannot write '" + scratch + "' out");
    // Not one of the old side files may be taken for the new file's journal.
    std::error_code ec;
    if (!RemoveSideFiles(scratch) || !RemoveSideFiles(base)) {
        return fail("cannot clear the side files of '" + base + "'");
    }
    fs::rename(scratch, path, ec);
    if (ec) return fail(ec.message());
    SyncFolder(path.parent_path());
    return true;
}

// Why a store cannot write to its folder at start, as far as the folder tells: a file system
// mounted read-only or a folder without the right to write says "not writable", no free blocks
// says "full". (Root may write to folders without that right, so the mode alone says nothing.)
StoreHealth::Cause ProbeFolder(const fs::path& folder) {
    struct statvfs fs {};
    const std::string name = folder.empty() ? "." : folder.string();
    if (::statvfs(name.c_str(), &fs) == 0) {
        if ((fs.f_flag & ST_RDONLY) != 0) return StoreHealth::Cause::NotWritable;
        if (fs.f_bavail == 0) return StoreHealth::Cause::DiskFull;
    }
    if (::access(name.c_str(), W_OK) != 0) return StoreHealth::Cause::NotWritable;
    return StoreHealth::Cause::Unknown;
}

// Why a commit failed, from SQLite's code.
StoreHealth::Cause CauseOf(int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return StoreHealth::Cause::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreHealth::Cause::NotWritable;
        default:
            return StoreHealth::Cause::Unknown;
    }
}

// A private copy of the file and its log in a folder of the system's temporary files, for a
// saved game whose log cannot be read where it lies. Removed with everything in it on scope exit.
class ScratchCopy {
public:
    explicit ScratchCopy(const fs::path& file) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "kestrilo-read-XXXXXX").string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const fs::path copy = folder_ / file.filename();
        for (const char* side : {"", "-wal"}) {
            fs::copy_file(file.string() + side, copy.string() + side, ec);
            if (ec) return;
        }
        file_ = copy;
    }
    ~ScratchCopy() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    // The copy, or empty when it could not be made.
    const fs::path& File() const { return file_; }

private:
    fs::path folder_;
    fs::path file_;
};

}  // namespace

struct SqliteStore::Outcome {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    // Set when the file is ours and was read, but the connection cannot write to it.
    std::optional<MemoryStore> readOnly;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    return Open(file, OpenOptions{});
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, const OpenOptions& options) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    if (options.vfs != nullptr) store->vfs_ = options.vfs;
    store->retryInterval_ = options.retryInterval;
    try {
        store->OpenFile(file);
    } catch (const std::exception& e) {
        LogError("saved data at '", file.string(), "' could not be opened (", e.what(),
                 "); progress will only be kept until exit");
        store->UseMemory();
        store->SetHealth(StoreHealth::Saving::Off, StoreHealth::Cause::Unknown);
    }
    return store;
}

void SqliteStore::SetHealth(StoreHealth::Saving saving, StoreHealth::Cause cause) {
    const std::string moved = movedAside_.string();
    if (health_.saving == saving && health_.cause == cause && health_.movedAside == moved) return;
    health_.saving = saving;
    health_.cause = cause;
    health_.movedAside = moved;
    ++health_.changes;
}

void SqliteStore::ReportCopy(bool written, StoreHealth::Cause cause) {
    if (!persistent_ || copyFailing_ == !written) return;
    copyFailing_ = !written;
    if (commitFailing_) return;  // the failing commit's own stall stands until it works
    if (written) {
        LogInfo("saving the copy of '", file_.string(), "' works again");
        SetHealth(StoreHealth::Saving::On, StoreHealth::Cause::None);
    } else {
        LogError("the copy of '", file_.string(), "' that is kept could not be written; ",
                 "keeping progress in memory and trying again");
        SetHealth(StoreHealth::Saving::Stalled, cause);
    }
}

void SqliteStore::OpenFile(const fs::path& file) {
    std::error_code ec;
    // Absolute, so SQLite can never take the name for a "file:" URI.
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    const std::string name = path.string();
    health_.file = name;
    using Saving = StoreHealth::Saving;

    // A saved game that can be read but not written is played on in memory: nothing beside it
    // is written, so it is still all there once the folder can be written again.
    auto playReadOnly = [&](MemoryStore loaded, const std::string& reason) {
        UseMemory(std::move(loaded));
        file_ = path;
        SetHealth(Saving::ReadOnly, ProbeFolder(path.parent_path()));
        LogError("saved data at '", name, "' can be read but not written (", reason,
                 "); playing on from it, progress will only be kept until exit");
    };

    Outcome first = TryOpen(path);
    if (first.verdict == Verdict::Ok) return;
    if (first.readOnly) {
        playReadOnly(std::move(*first.readOnly), first.reason);
        return;
    }
    if (first.verdict == Verdict::Unavailable) {
        std::string readError;
        if (ReadOnlyCopy(path, &readError)) {
            MemoryStore loaded = std::move(cache_);
            playReadOnly(std::move(loaded), first.reason);
            return;
        }
        LogError("saved data at '", name, "' could not be opened (", first.reason, "; ", readError,
                 "); progress will only be kept until exit");
        UseMemory();
        SetHealth(Saving::Off, ProbeFolder(path.parent_path()));
        return;
    }
    if (first.verdict == Verdict::Refused) {
        LogError("saved data at '", name, "' could not be opened (", first.reason,
                 "); progress will only be kept until exit");
        UseMemory();
        SetHealth(Saving::Off, StoreHealth::Cause::NewerGame);
        return;
    }
    fs::path moved;
    std::string moveError;
    if (!MoveAside(path, &moved, &moveError)) {
        LogError("saved data at '", name, "' could not be read (", first.reason,
                 ") and could not be moved aside (", moveError,
                 "); progress will only be kept until exit");
        UseMemory();
        SetHealth(Saving::Off, ProbeFolder(path.parent_path()));
        return;
    }
    movedAside_ = moved;
    Outcome fresh = TryOpen(path);
    if (fresh.verdict == Verdict::Ok) {
        SetHealth(Saving::On, StoreHealth::Cause::None);
        LogWarning("saved data at '", name, "' could not be read (", first.reason,
                   "); moved it to '", moved.string(), "' and started fresh");
        return;
    }
    LogError("saved data at '", name, "' could not be read (", first.reason, "); moved it to '",
             moved.string(), "' but could not start a fresh store there (", fresh.reason,
             "); progress will only be kept until exit");
    UseMemory();
    SetHealth(Saving::Off, ProbeFolder(path.parent_path()));
}

bool SqliteStore::ReadOnlyCopy(const fs::path& path, std::string* error) {
    const std::string wal = path.string() + "-wal", shm = path.string() + "-shm";
    const bool hadWal = Exists(wal), hadShm = Exists(shm);
    auto leaveAsFound = [&] {
        if (!hadWal && !NonEmptyFile(wal)) RemoveIfThere(wal);
        if (!hadShm) RemoveIfThere(shm);
    };
    auto take = [&](Checked& checked) {
        if (checked.absent || checked.fresh) {
            *error = "there is no saved game in it to read";
            return false;
        }
        cache_ = std::move(checked.loaded);
        return true;
    };
    Checked read = CheckFile(path, vfs_, Access::Read);
    read.db.reset();
    leaveAsFound();
    if (read.verdict == Verdict::Ok) return take(read);
    if (read.verdict != Verdict::Unavailable) {
        *error = read.reason;
        return false;
    }
    // SQLite cannot read a file in WAL mode where it can make neither the log's index nor find
    // one. Without a log worth reading, the file alone is the whole saved game.
    if (FileSize(wal) <= 32) {
        Checked immutable = CheckFile(path, vfs_, Access::Immutable);
        if (immutable.verdict == Verdict::Ok) return take(immutable);
        *error = immutable.reason;
        return false;
    }
    // A log that holds commits is read from a private copy, where SQLite may make its index.
    ScratchCopy copy(path);
    if (!copy.File().empty()) {
        Checked copied = CheckFile(copy.File(), {}, Access::Write);
        copied.db.reset();
        if (copied.verdict == Verdict::Ok) return take(copied);
    }
    // Without a copy the file alone still holds everything up to the last checkpoint.
    Checked immutable = CheckFile(path, vfs_, Access::Immutable);
    if (immutable.verdict == Verdict::Ok) {
        LogWarning("could not read the write-ahead log of '", path.string(),
                   "'; its latest changes are missing from this session (they stay on disk)");
        return take(immutable);
    }
    *error = immutable.reason;
    return false;
}

SqliteStore::Outcome SqliteStore::TryOpen(const fs::path& path) {
    const std::string wal = path.string() + "-wal", shm = path.string() + "-shm";
    const bool hadWal = Exists(wal), hadShm = Exists(shm);
    Checked checked = CheckFile(path, vfs_);
    // A file SQLite could only open for reading: ours to read, not to write to.
    if (checked.verdict == Verdict::Ok && checked.db && !checked.absent &&
        sqlite3_db_readonly(checked.db.get(), "main") == 1) {
        checked.db.reset();
        if (!hadWal && !NonEmptyFile(wal)) RemoveIfThere(wal);
        if (!hadShm) RemoveIfThere(shm);
        if (checked.fresh) return {Verdict::Unavailable, "it cannot be written", std::nullopt};
        return {Verdict::Unavailable, "it cannot be written", std::move(checked.loaded)};
    }
    if (checked.verdict != Verdict::Ok) {
        // A file that is not adopted is left as it was found: without the empty log and the
        // index SQLite made beside it while reading it.
        if (!hadWal && !NonEmptyFile(wal)) RemoveIfThere(wal);
        if (!hadShm) RemoveIfThere(shm);
    }
    if (checked.absent) {
        std::string error;
        if (!CreateStore(path, vfs_, &error)) return {Verdict::Unavailable, error, std::nullopt};
        checked = CheckFile(path, vfs_);
        if (checked.absent) {
            return {Verdict::Unavailable, "the new store did not appear", std::nullopt};
        }
    }
    if (checked.verdict != Verdict::Ok) return {checked.verdict, checked.reason, std::nullopt};
    return Adopt(std::move(checked), path);
}

void SqliteStore::UseMemory(MemoryStore loaded) {
    begin_.reset();
    upsert_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    dirty_.clear();
    cache_ = MemoryStore();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Checked memory;
    memory.db.reset(raw);
    memory.fresh = true;
    Outcome outcome{Verdict::Unavailable, ErrorText(raw, rc)};
    if (rc == SQLITE_OK) outcome = Adopt(std::move(memory), {});
    // The saved game read without writing serves the reads; nothing of it needs writing to the
    // memory database, which only takes this session's commits. Without even a memory database
    // the cache alone still serves the game.
    cache_ = std::move(loaded);
    if (outcome.verdict != Verdict::Ok) {
        LogError("could not open an in-memory database (", outcome.reason, ")");
    }
}

SqliteStore::Outcome SqliteStore::Adopt(detail::CheckedFile&& checked, const fs::path& path) {
    Database db = std::move(checked.db);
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
    int64_t pageSize = 0;
    {
        OneShot size(raw, "PRAGMA page_size");
        if (size.Failed()) return {VerdictFor(size.Code()), size.Error()};
        pageSize = size.Int();
    }

    // The schema of a fresh database and the removal of unreadable rows: one transaction, so the
    // file matches what the cache now holds or stays as it was.
    if (checked.fresh || !checked.unreadable.empty()) {
        std::string error;
        bool ok = Exec(raw, "BEGIN IMMEDIATE", &error);
        if (ok && checked.fresh) ok = Exec(raw, SetupSql(), &error);
        if (ok && !checked.unreadable.empty()) {
            int rc = SQLITE_OK;
            Statement drop = Prepare(raw, "DELETE FROM entries WHERE key IS ?1", &rc);
            ok = rc == SQLITE_OK;
            if (!ok) error = ErrorText(raw, rc);
            for (const KeyCopy& key : checked.unreadable) {
                if (!ok) break;
                sqlite3_bind_value(drop.get(), 1, key.get());
                ok = RunToDone(raw, drop.get(), &error);
            }
        }
        if (ok) ok = Exec(raw, "COMMIT", &error);
        if (!ok) {
            std::string ignored;
            if (!sqlite3_get_autocommit(raw)) Exec(raw, "ROLLBACK", &ignored);
            return {Verdict::Unavailable, error};
        }
    }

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

    if (!checked.unreadable.empty()) {
        LogWarning("dropped ", checked.unreadable.size(), " unreadable entries (",
                   checked.unreadableKeys, checked.unreadable.size() > 5 ? ", ..." : "",
                   ") from saved data at '", path.string(), "'; they read as defaults");
    }
    // Accepted: a clean close may now fold the log in and remove it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    begin_ = std::move(begin);
    upsert_ = std::move(upsert);
    commit_ = std::move(commit);
    rollback_ = std::move(rollback);
    db_ = std::move(db);
    cache_ = std::move(checked.loaded);
    file_ = path;
    persistent_ = onDisk;
    pageSize_ = static_cast<int>(pageSize);
    // A log left by a run that ended without closing is folded in now, before the first frame,
    // so a damaged end of it is reported before any commit writes over it.
    if (onDisk && NonEmptyFile(path.string() + "-wal")) Checkpoint();
    return {};
}

SqliteStore::~SqliteStore() {
    // The last checkpoint folds the log into the file. Should it throw (out of memory while it
    // logs), the log stays beside the file and the next open folds it in, so nothing is lost by
    // swallowing it here; letting it out of a destructor would end the process.
    try {
        Checkpoint();
    } catch (...) {
    }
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
    TryCommit(false);
}

void SqliteStore::TryCommit(bool force) {
    if (dirty_.empty()) return;
    if (!db_) {
        dirty_.clear();  // nowhere to write; the cache keeps the values until exit
        return;
    }
    // A full disk fails every try: one a retry interval is enough to notice that it has room
    // again, and spares the frames in between the failing write.
    const auto now =
        commitFailing_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (commitFailing_ && !force && now - lastAttempt_ < retryInterval_) return;
    std::string error;
    int code = SQLITE_OK;
    if (WriteDirty(&error, &code)) {
        dirty_.clear();
        if (commitFailing_) {
            LogInfo("saving to '", file_.string(), "' works again");
            if (persistent_ && !copyFailing_)
                SetHealth(StoreHealth::Saving::On, StoreHealth::Cause::None);
        }
        commitFailing_ = false;
        return;
    }
    writeFailedSinceCheckpoint_ = true;
    lastAttempt_ = std::chrono::steady_clock::now();
    if (!commitFailing_) {
        LogError("could not save progress to '", file_.string(), "' (", error,
                 "); keeping it in memory and trying again");
        if (persistent_) SetHealth(StoreHealth::Saving::Stalled, CauseOf(code));
    }
    commitFailing_ = true;
}

bool SqliteStore::WriteDirty(std::string* error, int* code) {
    sqlite3* db = db_.get();
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            RunToDone(db, rollback_.get(), &ignored);
        }
        return false;
    };
    if (!RunToDone(db, begin_.get(), error, code)) return fail();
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
        const bool ok = RunToDone(db, upsert, error, code);
        sqlite3_clear_bindings(upsert);
        if (!ok) return fail();
    }
    if (!RunToDone(db, commit_.get(), error, code)) return fail();
    return true;
}

void SqliteStore::Checkpoint() {
    TryCommit(true);
    if (!db_ || !persistent_) return;
    sqlite3* db = db_.get();
    const std::uintmax_t logBytes = FileSize(file_.string() + "-wal");
    int rc = SQLITE_OK;
    if (logBytes > 0) {
        // A passive pass first: it tells how many frames end in a completed commit, which the
        // truncating pass no longer can.
        int frames = 0;
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr);
        const std::uintmax_t frameBytes = static_cast<std::uintmax_t>(pageSize_) + 24;
        const std::uintmax_t implied =
            logBytes <= 32 ? 0 : (logBytes - 32 + frameBytes - 1) / frameBytes;
        // After a failed truncation SQLite may restart the log from its start, leaving the
        // file longer than its frames for good reason.
        const bool tail = rc == SQLITE_OK && !checkpointFailing_ && frames >= 0 &&
                          static_cast<std::uintmax_t>(frames) < implied;
        if (tail && writeFailedSinceCheckpoint_) {
            // What a write that failed (a full disk) left behind: never part of the saved game.
            LogDebug("the write-ahead log of '", file_.string(), "' ends in ",
                     implied - static_cast<std::uintmax_t>(frames),
                     " frames of a write that failed; kept the ", frames, " frames before them");
        } else if (tail) {
            LogWarning("the write-ahead log of '", file_.string(), "' ends in ",
                       implied - static_cast<std::uintmax_t>(frames),
                       " frames that no commit completed (a write cut short: the game stopped or "
                       "the disk filled up mid-write, or the log is damaged); kept the ",
                       frames, " frames before them");
        }
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        checkpointFailing_ = false;
        if (!commitFailing_) writeFailedSinceCheckpoint_ = false;
        return;
    }
    if (!checkpointFailing_) {
        LogWarning("could not fold the write-ahead log of '", file_.string(), "' into it (",
                   ErrorText(db, rc), "); will try again later");
    }
    checkpointFailing_ = true;
}

}  // namespace kes
