/*
 * Turns a share into one synchronous SDL clipboard call, whose return code decides the result
 * handed back.
 */
#include "platform/sdl/clipboard_share.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace kes {

ShareResult ClipboardShare::ShareText(std::string_view /*subject*/, std::string_view text,
                                      std::string_view /*chooserTitle*/) {
    // A string_view need not end in a null character, which SDL's C-string parameter relies on.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        LogError("share: the text could not be put on the clipboard: ", SDL_GetError());
        return SettledShare(false);
    }
    LogInfo("share: on the clipboard: ", copy);
    return SettledShare(true);
}

}  // namespace kes
