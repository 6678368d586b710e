/*
 * Carries the desktop window's size and position between runs through four integer keys. Restore
 * fills in the options for opening a window, Remember writes the live window's values back. Both
 * pass sizes through SizeOk, so neither applies nor stores one out of range.
 */
#include "platform/sdl/window_placement.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace kes {

void WindowPlacement::Restore(const Store& store, WindowOptions& window, bool sizeGiven) {
    const int w = store.GetInt(kWidthKey), h = store.GetInt(kHeightKey);
    if (!sizeGiven && (w != 0 || h != 0)) {
        // A rejected size leaves the defaults in place, but the position further down is still
        // applied.
        if (SizeOk(w, h)) {
            window.width = w, window.height = h;
        } else {
            LogWarning("saved window size ", w, "x", h, " is not a window size; using ",
                       window.width, "x", window.height);
        }
    }
    // The four are written together; with no size stored there is no position either (and
    // 0, 0 is a real position, so it cannot tell by itself).
    if (w == 0 && h == 0) return;
    const int x = store.GetInt(kXKey), y = store.GetInt(kYKey);
    if (std::abs(x) > kMaxOffset || std::abs(y) > kMaxOffset) {
        LogWarning("saved window position ", x, ",", y, " is off any screen; centring it");
        return;
    }
    window.x = x, window.y = y;
}

bool WindowPlacement::PlacedByFrame(const char* videoDriver) {
    return videoDriver && std::string_view(videoDriver) == "x11";
}

void WindowPlacement::Remember(Store& store, const SdlWindow& window) {
    std::optional<SDL_Rect> r = window.WindowedRect();
    // Nothing is written here, so the values saved earlier stay.
    if (!r || !SizeOk(r->w, r->h)) return;
    // On x11, an inside at 100,130 with borders of left 2 and top 30 is stored as 98,100.
    const SDL_Point at =
        AskFor({r->x, r->y}, window.WindowedBorders(), PlacedByFrame(SDL_GetCurrentVideoDriver()));
    store.SetInt(kWidthKey, r->w);
    store.SetInt(kHeightKey, r->h);
    store.SetInt(kXKey, at.x);
    store.SetInt(kYKey, at.y);
}

}  // namespace kes
