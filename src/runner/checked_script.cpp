#include "runner/checked_script.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kes {
namespace {

// A file of our own in the temporary folder, opened for reading and writing and its name
// removed at once: nobody else can open it, and it goes away with the last handle.
bool OpenUnnamedTemporary(std::fstream& stream) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string name = (folder / "kestrilo-script-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    stream.open(name, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    close(fd);
    std::filesystem::remove(name, ec);
    return stream.is_open();
}

}  // namespace

std::unique_ptr<CheckedScript> CheckedScript::Open(const std::optional<std::string>& path,
                                                   std::istream& standardInput,
                                                   std::string& error) {
    error.clear();
    std::unique_ptr<CheckedScript> script(new CheckedScript());
    if (path) {
        std::error_code ec;
        std::ifstream file;
        if (!std::filesystem::is_directory(*path, ec)) file.open(*path, std::ios::binary);
        if (!file.is_open() || !CheckScript(file, error)) {
            if (error.empty()) error = "cannot read the script '" + *path + "'";
            return nullptr;
        }
        // The second reading, the one that plays.
        script->stream_.open(*path, std::ios::in | std::ios::binary);
        if (!script->stream_.is_open()) {
            error = "cannot read the script '" + *path + "'";
            return nullptr;
        }
    } else {
        if (!OpenUnnamedTemporary(script->stream_)) {
            error = "no room for a copy of the script from standard input";
            return nullptr;
        }
        if (!CheckScript(standardInput, error, &script->stream_)) return nullptr;
        script->stream_.flush();
        if (!script->stream_.good()) {
            error = "no room for a copy of the script from standard input";
            return nullptr;
        }
        script->stream_.seekg(0);
    }
    script->reader_ = std::make_unique<ScriptReader>(script->stream_);
    return script;
}

}  // namespace kes
