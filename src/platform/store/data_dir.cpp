/*
 * Picks the settings file's path by listing candidate folders in order of precedence and taking
 * the first that exists or can be created. Candidates after that one are not touched, so no stray
 * folders appear. If all of them fail, the current directory is used without a check.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset and adds no candidate.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Makes sure the folder exists; the value is only ever used as a path, never given to a shell.
bool EnsureFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code decides, because create_directories() also returns false for a folder that
    // already exists.
    if (!ec && fs::is_directory(folder, ec)) return true;
    *error = ec ? ec.message() : "it is not a folder";
    return false;
}

}  // namespace

fs::path ResolveStorePath(const std::optional<std::string>& cliDataDir) {
    std::vector<std::pair<fs::path, std::string_view>> candidates;
    if (cliDataDir && !cliDataDir->empty()) candidates.emplace_back(*cliDataDir, "--data-dir");
    if (auto dir = Env("KESTRILO_DATA_DIR")) candidates.emplace_back(*dir, "KESTRILO_DATA_DIR");
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        candidates.emplace_back(fs::path(*xdg) / "kestrilo", "XDG_DATA_HOME");
    } else if (auto home = Env("HOME")) {
        // HOME is considered only when XDG_DATA_HOME is unset, empty or relative.
        candidates.emplace_back(fs::path(*home) / ".local" / "share" / "kestrilo", "HOME");
    }

    for (const auto& [folder, source] : candidates) {
        std::string error;
        if (EnsureFolder(folder, &error)) return folder / kStoreFileName;
        LogWarning("cannot use the data folder '", folder.string(), "' (from ", source,
                   "): ", error, "; trying the next place");
    }
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    // current_path() can fail, for instance when the working directory has been deleted; "." still
    // gives a usable relative path.
    if (ec) current = ".";
    return current / kStoreFileName;
}

}  // namespace kes
