#include "platform/sdl/page_bridge.h"

#include <atomic>

#include "platform/ui/input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define KESTRILO_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KESTRILO_PAGE_EXPORT
#endif

namespace kes {
namespace {

std::atomic<uint32_t> taps{0};

}  // namespace

void CountTapsForPage(Scene& scene) {
    Input::Of(scene).OnRouted([](const RoutedInput& routed) {
        if (routed.kind == RoutedInput::Kind::TouchBegan) taps.fetch_add(1);
    });
}

uint32_t PageTaps() {
    return taps.load();
}

void PageKeepScreenOn(bool on) {
#ifdef __EMSCRIPTEN__
    // The page may have no kestriloPwa (a page of one's own around the game): then nothing.
    // clang-format off
    EM_ASM({ if (window.kestriloPwa) window.kestriloPwa.keepAwake($0 > 0); }, on ? 1 : 0);
    // clang-format on
#else
    (void)on;
#endif
}

}  // namespace kes

extern "C" KESTRILO_PAGE_EXPORT uint32_t kestrilo_page_taps() {
    return kes::PageTaps();
}
