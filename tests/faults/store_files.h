// Helpers of the store fault tests: the bytes of what lies in a data folder, and a look at a
// store file through a separate read-only connection, as another program would take it.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/store.h"

namespace kes::test {

// A fresh folder for the fault tests' stores, removed with its contents at the end. They are
// about what the store decides and what a killed process leaves, not about the disk, so it lies
// in memory where the system offers it: thousands of opens then do not wait on syncs.
class StoreScratch {
public:
    StoreScratch() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kestrilo-faults-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~StoreScratch() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    StoreScratch(const StoreScratch&) = delete;
    StoreScratch& operator=(const StoreScratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What is at path: a file's bytes, or a folder's names and bytes.
inline std::string Contents(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(path)) return ReadBytes(path);
    std::vector<std::string> parts;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        const std::string name = fs::relative(entry.path(), path).string();
        parts.push_back(entry.is_directory() ? name + "/" : name + "=" + ReadBytes(entry.path()));
    }
    std::sort(parts.begin(), parts.end());
    std::string all = "folder:";
    for (const std::string& part : parts) all += part + ";";
    return all;
}

// Every name in a folder with its contents, leaving out SQLite's shared-memory index (rebuilt
// by whoever opens the file next, never data).
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
        all[name] = Contents(entry.path());
    }
    return all;
}

// Same entries, floats compared by their bits (a NaN equals itself, 0.0 differs from -0.0).
inline bool SameEntries(const std::vector<StoreEntry>& a, const std::vector<StoreEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StoreEntry& x, const StoreEntry& y) {
                          if (x.key != y.key || x.value.index() != y.value.index()) return false;
                          if (const auto* f = std::get_if<float>(&x.value)) {
                              return std::bit_cast<uint32_t>(*f) ==
                                     std::bit_cast<uint32_t>(std::get<float>(y.value));
                          }
                          return x.value == y.value;
                      });
}

// What a separate read-only connection makes of a store file.
struct RawLook {
    bool opened = false;
    std::string integrity;  // "ok" or the first problem
    int64_t applicationId = 0;
    int64_t userVersion = 0;
};

inline RawLook LookAt(const std::filesystem::path& file) {
    RawLook look;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return look;
    }
    look.opened = true;
    auto first = [&](const char* sql, std::string* text, int64_t* number) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            if (text) {
                const unsigned char* value = sqlite3_column_text(statement, 0);
                *text = value ? reinterpret_cast<const char*>(value) : "";
            }
            if (number) *number = sqlite3_column_int64(statement, 0);
        } else if (text) {
            *text = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    };
    first("PRAGMA integrity_check(1)", &look.integrity, nullptr);
    first("PRAGMA application_id", nullptr, &look.applicationId);
    first("PRAGMA user_version", nullptr, &look.userVersion);
    sqlite3_close(db);
    return look;
}

}  // namespace kes::test
