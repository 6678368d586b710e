// A file system layer for SQLite over the default one that refuses writes on demand, as a full
// disk or a read-only folder would, so the store's tests need no root tricks (and work as root,
// whom file modes do not stop). Open a store on it with SqliteStore::OpenOptions{.vfs =
// FaultyDisk::kName}; files outside SQLite (renames, the store's own reads) are not affected.
#pragma once

#include <cstdint>

namespace kes::test {

class FaultyDisk {
public:
    static constexpr const char* kName = "kestrilo-faulty-disk";

    // Registers the layer (once per process) with every fault off.
    FaultyDisk();
    // Turns every fault off again.
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // As a disk with no room left: a write that would make a file longer writes what fits in the
    // file's present size and fails with SQLITE_FULL; writes over existing bytes still work.
    void Full(bool full);
    // Files may grow by `bytes` more in all; then the disk is full as above (until Full(false)).
    void FullAfter(int64_t bytes);
    // As a folder that cannot be written: no file can be made, files open for reading only, and
    // a log's index file that is not there already cannot be made either.
    void ReadOnlyFolder(bool readOnly);
    // Writes refused so far.
    int RefusedWrites() const;
};

}  // namespace kes::test
