/*
 * Checks and logs the game's requests to open pages and opens none of them, returning false for a
 * refused one.
 */
#include "runner/script_device.h"

#include <filesystem>

#include "platform/core/log.h"

namespace kes {

bool ScriptDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("refused to open a URL that is not a plain http(s) address");
        return false;
    }
    LogInfo("scripted run: not opening ", url);
    return true;
}

// Judges the form of the path only: a page that does not exist still counts as one that would
// open.
bool ScriptDevice::WouldOpenLocalPage(std::string_view path) {
    return std::filesystem::path(path).is_absolute();
}

bool ScriptDevice::OpenLocalPage(std::string_view path) {
    if (!WouldOpenLocalPage(path)) {
        LogWarning("refused to open a local page that is not an absolute path");
        return false;
    }
    LogInfo("scripted run: not opening ", path);
    return true;
}

void ScriptDevice::DebugLog(std::string_view message) {
    LogInfo(message);
}

}  // namespace kes
