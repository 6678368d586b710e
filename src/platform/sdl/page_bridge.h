// What the web build tells the page around it and lets the page read, beyond drawing: the
// screen wake lock (the page's kestriloPwa.keepAwake) and the count of touches the game's input
// took, which the page reads as Module._kestrilo_page_taps() (the browser tests hold it beside
// the taps they made, so a tap the browser's gestures ate or doubled shows). Natively the
// count works the same and the wake lock is nothing.
#pragma once

#include <cstdint>

namespace kes {

class Scene;

// Counts every touch the scene's input routes as begun, from now on, for kestrilo_page_taps.
void CountTapsForPage(Scene& scene);
// The touches counted so far.
uint32_t PageTaps();
// Asks the page to keep the screen on or to let it dim (a web device's KeepScreenOn).
void PageKeepScreenOn(bool on);

}  // namespace kes

// The page's reading of PageTaps().
extern "C" uint32_t kestrilo_page_taps();
