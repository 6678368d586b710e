#include "platform/sdl/web_share.h"

#include "platform/sdl/browser.h"

namespace kes {

ShareResult WebShare::ShareText(std::string_view subject, std::string_view text,
                                std::string_view /*chooserTitle*/) {
    ShareResult result = std::make_shared<ShareOutcome>(ShareOutcome::Pending);
    // The outcome is shared with the answer, so it may come after the caller let go of it.
    browser::ShareText(subject, text, [result](bool shared) {
        *result = shared ? ShareOutcome::Shared : ShareOutcome::Failed;
    });
    return result;
}

}  // namespace kes
