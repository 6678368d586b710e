#include "platform/sdl/web_share.h"

#include "platform/sdl/browser.h"

namespace kes {

void WebShare::ShareText(std::string_view subject, std::string_view text,
                         std::string_view /*chooserTitle*/) {
    browser::ShareText(subject, text);
}

}  // namespace kes
