/*
 * Wraps SQLite's default file system in another that forwards calls and steps in where a fault is
 * set. Open opens the real file in the memory behind ours and gives ours kMethods; later file
 * calls then reach the real file through RealOf. The faults are one set for the whole process,
 * which FaultyDisk's methods change and read. Two FaultyDisk objects alive together would
 * therefore share them, and making or destroying either clears them for both.
 */
#include "support/faulty_disk.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kes::test {
namespace {

// full means growth is refused now, while budget counts down to that point. A write that needs
// more than the budget sets full.
struct Faults {
    bool full = false;
    int64_t budget = -1;  // bytes left before the disk is full; negative: no limit
    bool readOnly = false;
    int refused = 0;
};

Faults& State() {
    static Faults faults;
    return faults;
}

// A null name asks SQLite for its default file system.
sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Our file: the real one follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite passes a pointer to this base, and the casts back to File
    // need both to have the same address.
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // valid for the file's life (SQLite's promise)
};

sqlite3_file* RealOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

bool Exists(const std::string& name) {
    return ::access(name.c_str(), F_OK) == 0;
}

// The real methods are handed the real file, never ours, because they expect their own struct
// behind the pointer. The other forwarders do the same.
int Close(sqlite3_file* f) {
    return RealOf(f)->pMethods->xClose(RealOf(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xRead(RealOf(f), out, amount, offset);
}
// A full disk still lets a file's existing blocks be written over; only growing a file fails,
// after writing what fits.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    Faults& faults = State();
    sqlite3_file* real = RealOf(f);
    sqlite3_int64 size = 0;
    // When the size cannot be read the file counts as empty, so the whole write is growth.
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) size = 0;
    // Only bytes past the present end count. Writing 4096 bytes at offset 8192 to a file of 10240
    // grows it by 2048.
    const int64_t growth = std::max<int64_t>(0, offset + amount - size);
    if (faults.budget >= 0 && !faults.full && growth > faults.budget) faults.full = true;
    if (faults.full && growth > 0) {
        // The part inside the file plus what is left of the budget. In the same example with a
        // budget of 1000, that is 2048 + 1000, so 3048 of the 4096 bytes are written before the
        // failure.
        const int64_t room =
            std::max<int64_t>(size - offset, 0) + std::max<int64_t>(faults.budget, 0);
        const int fits = static_cast<int>(std::min<int64_t>(room, amount));
        if (fits > 0) real->pMethods->xWrite(real, data, fits, offset);
        // The budget is spent; later writes that would grow a file get only the part inside it.
        faults.budget = 0;
        ++faults.refused;
        return SQLITE_FULL;
    }
    // A negative budget means no limit and must not be counted down.
    if (faults.budget >= 0) faults.budget -= growth;
    return real->pMethods->xWrite(real, data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealOf(f)->pMethods->xUnlock(RealOf(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealOf(f)->pMethods->xSectorSize(RealOf(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    const File* file = reinterpret_cast<File*>(f);
    // The index lives beside the file; in a folder that cannot be written it cannot be made.
    if (State().readOnly && file->name != nullptr && !Exists(std::string(file->name) + "-shm")) {
        return SQLITE_CANTOPEN;
    }
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    RealOf(f)->pMethods->xShmBarrier(RealOf(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read and write passes through here.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Null methods tell SQLite there is nothing to close, so this has to be set before the first
    // return below.
    file->base.pMethods = nullptr;
    // The real file's struct starts right after ours; szOsFile in MakeVfs asks for room for both.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    // Temporary files come without a name and are left alone by this fault.
    if (State().readOnly && name != nullptr) {
        if (!Exists(name)) return SQLITE_CANTOPEN;
        // Create goes together with read-write, since SQLite allows it only in that combination.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && outFlags != nullptr && State().readOnly && name != nullptr) {
        *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    }
    // Decided by the real methods and not by rc: a failed open may still leave a file that needs
    // closing, and SQLite reaches its xClose only through ours.
    if (file->real->pMethods != nullptr) file->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // Refused whatever the name, since removing a file changes the folder.
    if (State().readOnly) return SQLITE_IOERR_DELETE;
    return Real()->xDelete(Real(), name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = Real()->xAccess(Real(), name, flags, out);
    // Only the question whether the file can be written gets another answer; a test for existence
    // keeps the real one.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && State().readOnly) *out = 0;
    return rc;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Real()->xDlOpen(Real(), name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    Real()->xDlError(Real(), size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return Real()->xDlSym(Real(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    Real()->xDlClose(Real(), handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return Real()->xRandomness(Real(), size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return Real()->xSleep(Real(), micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return Real()->xCurrentTime(Real(), out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return Real()->xCurrentTimeInt64(Real(), out);
}

sqlite3_vfs MakeVfs() {
    sqlite3_vfs v{};
    v.iVersion = 2;
    v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
    v.mxPathname = Real()->mxPathname;
    v.zName = FaultyDisk::kName;
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = GetLastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    return v;
}

void Register() {
    // Static because SQLite keeps the pointer it is given.
    static sqlite3_vfs vfs = MakeVfs();
    // The 0 keeps this layer from becoming the default, so only connections that name it meet the
    // faults.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    Register();
    State() = Faults{};
}

FaultyDisk::~FaultyDisk() {
    State() = Faults{};
}

void FaultyDisk::Full(bool full) {
    State().full = full;
    // Without this, the budget of 0 left by a refused write would make the disk full again at the
    // next growth.
    if (!full) State().budget = -1;
}

void FaultyDisk::FullAfter(int64_t bytes) {
    // Raised to at least 0 because a negative budget would mean no limit. With 0, the first write
    // that grows a file fails. It does not lift a full already set.
    State().budget = std::max<int64_t>(bytes, 0);
}

void FaultyDisk::ReadOnlyFolder(bool readOnly) {
    State().readOnly = readOnly;
}

int FaultyDisk::RefusedWrites() const {
    // Counts what Write refused since the faults were last reset; refused opens and deletes are
    // not included.
    return State().refused;
}

}  // namespace kes::test
