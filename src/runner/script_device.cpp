/*
 * Answers a game's request to open a web page by IsOpenableUrl alone, so the caller gets a normal
 * answer without a browser.
 */
#include "runner/script_device.h"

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

void ScriptDevice::DebugLog(std::string_view message) {
    LogInfo(message);
}

}  // namespace kes
